// Fonts of the canvas drawing path: described by value, shared through one
// registry that keeps a GDI font for every distinct description until the
// program ends. Every new canvas draws in the registry's default entry.
//
// The registry is made on first use, so no font is asked of the platform
// before the program runs.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCTypes.h"
#include "platform/gdi.h"

#include <cstdint>

class VZCFontDescriptor {
public:
    // Kinds of face.
    static constexpr int32_t kNamedFace = 0;
    static constexpr int32_t kTimesNewRoman = 1;
    static constexpr int32_t kArial = 2;
    static constexpr int32_t kSymbol = 3;
    static constexpr int32_t kSystem = 4;

    // A height or weight of 0 or less takes the default (12, 400); bit 0 of
    // italic asks for italics.
    VZCFontDescriptor(int32_t kind, int16_t height, int16_t weight, int32_t italic);

    // Kind 0 becomes 1; the face name is cleared.
    void SetKind(int32_t kind);
    void SetHeight(int16_t height);
    void SetWeight(int16_t weight);
    void SetWidth(int16_t width);
    // A named face (kind 0); at most 31 characters are kept.
    void SetFaceName(const char* name);

    // Equal descriptors share one registry entry: kind (unless the symbol flag
    // is set), height, weight, italics, width and the symbol flag, and the
    // face name for a named face.
    bool operator==(const VZCFontDescriptor& other) const;
    bool operator!=(const VZCFontDescriptor& other) const { return !(*this == other); }

    int32_t m_Kind = kTimesNewRoman;
    char m_FaceName[LF_FACESIZE] = {};
    int16_t m_Height = 12;
    int16_t m_Width = 0;
    int16_t m_Weight = FW_NORMAL;
    int32_t m_Flags = 0; // bit 0: italic
    // 1 makes the font with the "Symbol" face and its encoding whatever the kind.
    int32_t m_Symbol = 0;
};

// A description with its GDI font, made with the entry and deleted with it.
class VZCFontEntry {
public:
    explicit VZCFontEntry(const VZCFontDescriptor& descriptor);
    ~VZCFontEntry();
    VZCFontEntry(const VZCFontEntry&) = delete;
    VZCFontEntry& operator=(const VZCFontEntry&) = delete;

    // Null when the platform could make no font: text is then drawn in the
    // DC's own font.
    HFONT GetFont() const { return m_Font; }

    VZCFontDescriptor m_Descriptor;
    HFONT m_Font = nullptr;
};

class VZCFontRegistry {
public:
    VZCFontRegistry();
    ~VZCFontRegistry();
    VZCFontRegistry(const VZCFontRegistry&) = delete;
    VZCFontRegistry& operator=(const VZCFontRegistry&) = delete;

    // The entry of an equal description, made on the first request. Entries
    // stay until the registry goes. Without memory for a new entry, the
    // default entry.
    VZCFontEntry* Acquire(const VZCFontDescriptor& descriptor);
    // Times New Roman, 12, normal.
    VZCFontEntry* GetDefault() { return m_Default; }
    int32_t Count() const;

private:
    struct Node {
        Node* next;
        VZCFontEntry* entry;
    };
    Node* m_Head = nullptr; // newest first
    VZCFontEntry* m_Default = nullptr;
};

// A face name as GDI takes it: at most 31 characters and the terminator
// (null gives the empty name).
void CopyFaceName(char (&out)[LF_FACESIZE], const char* name);

// The one registry, made on first use.
VZCFontRegistry& GetFontRegistry();
// Deletes the registry with its fonts; the next use makes a new one (tests).
void ResetFontRegistryForTesting();

// The registry's entry for a description, held for its owner.
class FontRef {
public:
    explicit FontRef(const VZCFontDescriptor& descriptor) : m_Entry(GetFontRegistry().Acquire(descriptor)) {}
    VZCFontEntry* Entry() const { return m_Entry; }

private:
    VZCFontEntry* m_Entry;
};
