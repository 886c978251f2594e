// GDI objects behind their handles: bitmaps, palettes, regions, brushes, pens
// and fonts. Internal to platform/.
//
// A handle names its object until DeleteObject; a DC that has the object
// selected keeps it alive (shared ownership) until it lets go, so a deleted
// object never dangles under a DC.
#pragma once

#include "platform/gdi.h"
#include "platform/gdi/Surface.h"

#include <memory>
#include <vector>

namespace platform::text {
class Font;
}

namespace platform::gdi {

enum class Kind { Bitmap, Palette, Region, Brush, Pen, Font };

struct Object : std::enable_shared_from_this<Object> {
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const Kind kind;
    HGDIOBJ handle = nullptr;
    bool stock = false;
};

struct Bitmap final : Object {
    Bitmap() : Object(Kind::Bitmap) {}

    int width = 0;
    int height = 0;
    int bpp = 8;                // 1, 8 or 24
    bool dibSection = false;    // else a device bitmap: 8-bit ones hold system palette indices
    bool topDown = false;       // storage order of a DIB section; device bitmaps are stored top-down
    ptrdiff_t stride = 0;
    std::unique_ptr<uint8_t[]> storage;
    RGBQUAD colors[256] = {};   // DIB sections of 1 and 8 bits
    int colorCount = 0;
    HDC selectedInto = nullptr; // the one memory DC that holds it, if any

    uint8_t* Bits() const { return storage.get(); }
    // Device bitmaps of 8 bits show through the system palette; monochrome device
    // bitmaps have no colours of their own (blits use the DCs' text and background colours).
    Surface AsSurface() const;
    // The header a DIB of this bitmap has (biHeight negative for a top-down DIB section).
    BITMAPINFOHEADER Header() const;
};

struct Palette final : Object {
    Palette() : Object(Kind::Palette) {}

    std::vector<PALETTEENTRY> entries;
    std::vector<uint8_t> map; // entry to system index, from the last realisation; empty before one
    // The entries as the last foreground realisation took them, and the
    // system palette's state that realisation left (0: none yet).
    std::vector<PALETTEENTRY> realized;
    uint64_t realizedState = 0;
};

// Regions are rectangles; an empty one is stored as all zeros.
struct Region final : Object {
    Region() : Object(Kind::Region) {}
    RECT box{};
};

struct Brush final : Object {
    Brush() : Object(Kind::Brush) {}
    int style = BS_SOLID;
    COLORREF color = 0;
    uint8_t pattern[8] = {}; // BS_PATTERN: rows, bit 7 leftmost; 0 bits draw the text colour, 1 bits the background
};

struct Pen final : Object {
    Pen() : Object(Kind::Pen) {}
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct Font final : Object {
    Font();
    ~Font() override;
    LOGFONTA logFont{};
    // Null until a stock font is first drawn with (faces are matched through
    // fontconfig, which is not asked before anything draws), and when no face
    // could be made at all.
    std::unique_ptr<text::Font> face;
    bool faceTried = false;
};

// The face that draws a font; a stock font makes its face on first use.
text::Font* FaceOf(Font& font);

// Gives the object a handle of its own; handles are never reused.
HGDIOBJ Register(const std::shared_ptr<Object>& object);
// The object a handle names, held by the table until DeleteObject; null for
// any other value. A DC that keeps the object takes a share of it (Share).
Object* Find(HGDIOBJ handle);
template <class T>
T* FindAs(HGDIOBJ handle, Kind kind) {
    Object* o = Find(handle);
    return o != nullptr && o->kind == kind ? static_cast<T*>(o) : nullptr;
}
template <class T>
std::shared_ptr<T> Share(T& object) {
    return std::static_pointer_cast<T>(object.shared_from_this());
}
// Puts the object in a DC's slot and answers the handle of the one it held.
template <class T>
HGDIOBJ Replace(std::shared_ptr<T>& slot, T& object) {
    const HGDIOBJ previous = slot ? slot->handle : nullptr;
    if (slot.get() != &object)
        slot = Share(object);
    return previous;
}
std::shared_ptr<Object> Stock(int index);
// Forgets a handle; its object lives on while a DC holds it.
void RemoveObject(HGDIOBJ handle);
// A new empty region, not yet registered.
std::shared_ptr<Region> NewRegion();
// The 1-by-1 monochrome bitmap of a new memory DC.
std::shared_ptr<Bitmap> DefaultBitmap();

// A handle for the next DC; DCs and objects never share a value.
uintptr_t NextHandleValue();

void ResetObjects();

} // namespace platform::gdi
