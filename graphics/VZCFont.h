// Fonts of the canvas drawing path: described by value, shared through one
// registry that keeps a GDI font for every distinct description until the
// program ends. Every new canvas draws in the registry's default entry.
//
// FIXME: only the names that the canvases use; the descriptor's setters and
// equality, the registry's list and the GDI fonts come with text drawing.
// Until then every description yields the default entry, which has no font.
#pragma once

#include "foundation/VZCObject.h"
#include "platform/gdi.h"

#include <cstdint>

class VZCFontDescriptor {
public:
    // Kind 0 a named face, 1 "Times New Roman", 2 "Arial", 3 "Symbol", 4 "System".
    VZCFontDescriptor(int32_t kind, int16_t height, int16_t weight, int32_t italic);

    int32_t m_Kind = 1;
    char m_FaceName[32] = {};
    int16_t m_Height = 12;
    int16_t m_Width = 0;
    int16_t m_Weight = 400;
    int32_t m_Flags = 0;
    int32_t m_Symbol = 0;
};

class VZCFontEntry {
public:
    explicit VZCFontEntry(const VZCFontDescriptor& descriptor) : m_Descriptor(descriptor) {}

    VZCFontDescriptor m_Descriptor;
    HFONT m_Font = nullptr;
};

class VZCFontRegistry {
public:
    VZCFontRegistry();
    // The entry for the description, made on first request.
    VZCFontEntry* Acquire(const VZCFontDescriptor& descriptor);
    // Times New Roman, 12, normal.
    VZCFontEntry* GetDefault() { return m_Default; }

private:
    VZCFontEntry* m_Default = nullptr;
};

// The one registry, made on first use.
VZCFontRegistry& GetFontRegistry();

// The registry's entry for a description, held for its owner.
class FontRef {
public:
    explicit FontRef(const VZCFontDescriptor& descriptor) : m_Entry(GetFontRegistry().Acquire(descriptor)) {}
    VZCFontEntry* Entry() const { return m_Entry; }

private:
    VZCFontEntry* m_Entry;
};
