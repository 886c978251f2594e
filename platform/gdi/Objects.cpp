// The handle table, stock objects, and the calls common to every kind of object.
#include "platform/gdi/Objects.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/HandleTable.h"
#include "platform/gdi/SystemPalette.h"

#include <algorithm>
#include <cstring>

namespace platform::gdi {
namespace {

// The number of stock-object slots, indexed by the stock-object constants. Stock rejects indices
// outside 0 to 17, and a slot that MakeStockObjects does not fill stays empty, so GetStockObject
// answers null for it.
constexpr int kStockCount = 18;

// The one process-wide record of GDI objects. It maps each handle value to the object's owning
// pointer and keeps the handle counter, the stock objects and the pool of spare regions.
struct Table {
    HandleTable<std::shared_ptr<Object>> objects;
    // Shared by Register and NextHandleValue, which each take the value and add 4. The first
    // handle is 0x40000 and the next 0x40004, whether each names an object or a DC, so the two
    // never collide.
    uintptr_t next = 0x40000;
    std::shared_ptr<Object> stock[kStockCount];
    std::shared_ptr<Bitmap> defaultBitmap;
    // Regions come and go by the dozen in every frame drawn: deleted ones
    // serve again instead of going back to the heap.
    std::vector<std::shared_ptr<Region>> spareRegions;
    // This stays false until MakeStockObjects runs. ResetObjects clears it so that the next Ready
    // builds the stock objects again.
    bool ready = false;
};

// At most this many deleted regions wait for reuse. Regions deleted beyond that are freed as
// usual.
constexpr size_t kSpareRegions = 32;

// Gives the table without building the stock objects; Ready is the one that builds them.
Table& Tbl() {
    // Never destroyed: objects the program keeps in its own statics are
    // deleted after main returns, and must still find their table then.
    static Table& table = *new Table;
    return table;
}

// Makes a stock object and registers it so that it has a handle. An index of -1 registers it
// without a stock slot, which the default bitmap uses.
template <class T>
std::shared_ptr<T> MakeStock(int index) {
    auto o = std::make_shared<T>();
    o->stock = true;
    Register(o);
    if (index >= 0)
        Tbl().stock[index] = o;
    return o;
}

void AddBrush(int index, int style, COLORREF color) {
    auto b = MakeStock<Brush>(index);
    b->style = style;
    b->color = color;
}

void AddPen(int index, int style, COLORREF color) {
    auto p = MakeStock<Pen>(index);
    p->style = style;
    p->color = color;
}

// LOGFONTA is value-initialised and at most LF_FACESIZE - 1 characters are copied, so the face
// name always keeps its terminating zero.
void AddFont(int index, const char* face, LONG height, LONG weight, BYTE pitchAndFamily) {
    auto f = MakeStock<Font>(index);
    f->logFont.lfHeight = height;
    f->logFont.lfWeight = weight;
    f->logFont.lfCharSet = DEFAULT_CHARSET;
    f->logFont.lfPitchAndFamily = pitchAndFamily;
    std::strncpy(f->logFont.lfFaceName, face, LF_FACESIZE - 1);
}

void MakeStockObjects() {
    Table& t = Tbl();
    // This is set before anything is built, so a Ready call made during the build cannot start a
    // second build.
    t.ready = true;
    AddBrush(WHITE_BRUSH, BS_SOLID, RGB(255, 255, 255));
    AddBrush(LTGRAY_BRUSH, BS_SOLID, RGB(192, 192, 192));
    AddBrush(GRAY_BRUSH, BS_SOLID, RGB(128, 128, 128));
    AddBrush(DKGRAY_BRUSH, BS_SOLID, RGB(64, 64, 64));
    AddBrush(BLACK_BRUSH, BS_SOLID, RGB(0, 0, 0));
    AddBrush(NULL_BRUSH, BS_NULL, 0);
    AddPen(WHITE_PEN, PS_SOLID, RGB(255, 255, 255));
    AddPen(BLACK_PEN, PS_SOLID, RGB(0, 0, 0));
    AddPen(NULL_PEN, PS_NULL, 0);
    // The display's fonts: the bold system font and the dialogs' sans serif.
    AddFont(SYSTEM_FONT, "System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
    AddFont(ANSI_VAR_FONT, "MS Sans Serif", 13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    // A negative height asks for the character height and a positive one for the cell height, as
    // LOGFONT has it.
    AddFont(DEFAULT_GUI_FONT, "MS Sans Serif", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);

    // The default palette: the 20 static colours, which are always where they are.
    auto pal = MakeStock<Palette>(DEFAULT_PALETTE);
    const RGBQUAD* sys = SystemColors();
    for (int i = 0; i < 20; ++i) {
        // The first ten entries take system indices 0 to 9 and the last ten take 246 to 255. For
        // example, i = 10 gives 246 and i = 19 gives 255. map records each entry's system index.
        const int s = i < 10 ? i : 236 + i;
        pal->entries.push_back(PALETTEENTRY{sys[s].rgbRed, sys[s].rgbGreen, sys[s].rgbBlue, 0});
        pal->map.push_back(static_cast<uint8_t>(s));
    }

    // This bitmap is registered and marked stock but has no stock slot. SelectObject therefore
    // lets it sit in any number of memory DCs, and DeleteObject leaves it in place. Its 2-byte row
    // starts zeroed.
    auto bmp = MakeStock<Bitmap>(-1);
    bmp->width = 1;
    bmp->height = 1;
    bmp->bpp = 1;
    bmp->stride = 2;
    bmp->storage.reset(new uint8_t[2]());
    t.defaultBitmap = bmp;
}

// GetObjectA's answer for a record: its size without a buffer, else the bytes
// copied (as many as asked, at most the record).
template <class Record>
int CopyRecord(const Record& record, int size, LPVOID buffer) {
    if (buffer == nullptr)
        return sizeof record;
    // A zero or negative size copies nothing and answers 0. A short buffer gets the first size
    // bytes of the record.
    const int n = std::min<int>(size, sizeof record);
    if (n <= 0)
        return 0;
    std::memcpy(buffer, &record, static_cast<size_t>(n));
    return n;
}

// Builds the stock objects lazily on the first lookup by handle or stock index. Register,
// RemoveObject and NewRegion use Tbl directly and do not trigger the build.
Table& Ready() {
    Table& t = Tbl();
    if (!t.ready)
        MakeStockObjects();
    return t;
}

} // namespace

Surface Bitmap::AsSurface() const {
    // The height passed is positive only for a bottom-up DIB section and negative otherwise, so
    // its sign carries the storage order to SurfaceOver.
    Surface s = SurfaceOver(Bits(), width, (dibSection && !topDown) ? height : -height, bpp, stride);
    // DIB sections of 8 bits or fewer bring their own colour table, and 8-bit device bitmaps use
    // the system palette's 256 colours. Other bitmaps get no colours.
    if (dibSection && bpp <= 8) {
        s.colors = colors;
        s.colorCount = colorCount;
    } else if (bpp == 8) {
        s.colors = SystemColors();
        s.colorCount = 256;
    }
    return s;
}

BITMAPINFOHEADER Bitmap::Header() const {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = width;
    // Device bitmaps, although stored top-down, are reported as bottom-up DIBs with a positive
    // height.
    h.biHeight = (dibSection && topDown) ? -height : height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bpp);
    h.biCompression = BI_RGB;
    // The image size comes from RowBytes at 4-byte row alignment, as DIB rows have it, not from
    // the bitmap's own stride.
    h.biSizeImage = static_cast<DWORD>(RowBytes(width, bpp, 4) * height);
    h.biClrUsed = dibSection && bpp <= 8 ? static_cast<DWORD>(colorCount) : 0;
    return h;
}

// The counter only grows and ResetObjects leaves it alone, so a handle value is never given out
// twice.
HGDIOBJ Register(const std::shared_ptr<Object>& object) {
    Table& t = Tbl();
    const uintptr_t value = t.next;
    t.next += 4;
    object->handle = reinterpret_cast<HGDIOBJ>(value);
    t.objects.Insert(value, object);
    return object->handle;
}

void RemoveObject(HGDIOBJ handle) {
    Table& t = Tbl();
    std::shared_ptr<Object> gone = t.objects.Remove(reinterpret_cast<uintptr_t>(handle));
    // A deleted region goes to the pool only when the local pointer is its last owner. A region
    // still selected in a DC is therefore never handed out again while in use.
    if (gone && gone->kind == Kind::Region && gone.use_count() == 1 && t.spareRegions.size() < kSpareRegions) {
        gone->handle = nullptr;
        t.spareRegions.push_back(std::static_pointer_cast<Region>(std::move(gone)));
    }
}

uintptr_t NextHandleValue() {
    Table& t = Tbl();
    const uintptr_t value = t.next;
    t.next += 4;
    return value;
}

// Goes through Ready, so the first lookup of any handle builds the stock objects.
Object* Find(HGDIOBJ handle) {
    Table& t = Ready();
    const std::shared_ptr<Object>* o = t.objects.Find(reinterpret_cast<uintptr_t>(handle));
    return o != nullptr ? o->get() : nullptr;
}

std::shared_ptr<Object> Stock(int index) {
    if (index < 0 || index >= kStockCount)
        return nullptr;
    return Ready().stock[index];
}

std::shared_ptr<Bitmap> DefaultBitmap() { return Ready().defaultBitmap; }

std::shared_ptr<Region> NewRegion() {
    Table& t = Tbl();
    if (t.spareRegions.empty())
        return std::make_shared<Region>();
    std::shared_ptr<Region> r = std::move(t.spareRegions.back());
    t.spareRegions.pop_back();
    // A reused region's box is emptied, so it starts out like a new one. The caller still has to
    // register it.
    r->box = RECT{};
    return r;
}

// The handle counter is not reset, so handles made after a reset never equal ones made before it.
void ResetObjects() {
    Table& t = Tbl();
    t.objects.Clear();
    t.spareRegions.clear();
    for (auto& s : t.stock)
        s.reset();
    t.defaultBitmap.reset();
    t.ready = false;
}

} // namespace platform::gdi

namespace gdi = platform::gdi;

// Answers the handle of the object of the same kind that the DC held before, or null for an
// unknown DC or object or a refused bitmap.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    gdi::Object* o = gdi::Find(object);
    if (d == nullptr || o == nullptr)
        return nullptr;
    gdi::DcState& st = d->state;
    switch (o->kind) {
    case gdi::Kind::Bitmap: {
        auto* b = static_cast<gdi::Bitmap*>(o);
        // Bitmaps can be selected only into memory DCs.
        if (d->kind != gdi::DcKind::Memory)
            return nullptr;
        // A bitmap is in one DC at a time.
        if (!b->stock && b->selectedInto != nullptr && b->selectedInto != dc)
            return nullptr;
        // The bitmap leaving this DC is released for other DCs, but only if it records this DC.
        // Stock bitmaps never record a DC.
        if (st.bitmap && st.bitmap->selectedInto == dc)
            st.bitmap->selectedInto = nullptr;
        if (!b->stock)
            b->selectedInto = dc;
        return gdi::Replace(st.bitmap, *b);
    }
    case gdi::Kind::Brush: return gdi::Replace(st.brush, *static_cast<gdi::Brush*>(o));
    case gdi::Kind::Pen: return gdi::Replace(st.pen, *static_cast<gdi::Pen*>(o));
    case gdi::Kind::Font: return gdi::Replace(st.font, *static_cast<gdi::Font*>(o));
    case gdi::Kind::Region:
        // A region is not kept as an object slot. The answer is the region type that SelectClipRgn
        // returns, cast to a handle.
        return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(SelectClipRgn(dc, static_cast<HRGN>(object))));
    case gdi::Kind::Palette: return nullptr; // SelectPalette's business
    }
    return nullptr;
}

BOOL DeleteObject(HGDIOBJ object) {
    const gdi::Object* o = gdi::Find(object);
    if (o == nullptr)
        return FALSE;
    // Deleting a stock object reports success but keeps the object registered.
    if (o->stock)
        return TRUE;
    gdi::RemoveObject(object);
    return TRUE;
}

HGDIOBJ GetStockObject(int index) {
    auto o = gdi::Stock(index);
    return o ? o->handle : nullptr;
}

int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
    const gdi::Object* o = gdi::Find(object);
    if (o == nullptr)
        return 0;
    switch (o->kind) {
    case gdi::Kind::Bitmap: {
        const auto& b = static_cast<const gdi::Bitmap&>(*o);
        if (buffer == nullptr)
            return sizeof(BITMAP);
        BITMAP bm{};
        bm.bmType = 0;
        bm.bmWidth = b.width;
        bm.bmHeight = b.height;
        bm.bmWidthBytes = static_cast<LONG>(b.stride);
        bm.bmPlanes = 1;
        bm.bmBitsPixel = static_cast<WORD>(b.bpp);
        // Only DIB sections expose their bits; device bitmaps report null.
        bm.bmBits = b.dibSection ? b.Bits() : nullptr;
        if (size >= static_cast<int>(sizeof bm)) {
            // The whole record, field by field: a block copy of the record just
            // built would wait on the stores that built it.
            auto* out = static_cast<BITMAP*>(buffer);
            out->bmType = bm.bmType;
            out->bmWidth = bm.bmWidth;
            out->bmHeight = bm.bmHeight;
            out->bmWidthBytes = bm.bmWidthBytes;
            out->bmPlanes = bm.bmPlanes;
            out->bmBitsPixel = bm.bmBitsPixel;
            out->bmBits = bm.bmBits;
            return sizeof bm;
        }
        const int n = std::min<int>(size, sizeof bm);
        if (n <= 0)
            return 0;
        std::memcpy(buffer, &bm, static_cast<size_t>(n));
        return n;
    }
    case gdi::Kind::Palette: {
        if (buffer == nullptr)
            return sizeof(WORD);
        // A palette answers only its entry count, as a WORD.
        if (size < static_cast<int>(sizeof(WORD)))
            return 0;
        const WORD count = static_cast<WORD>(static_cast<const gdi::Palette&>(*o).entries.size());
        std::memcpy(buffer, &count, sizeof count);
        return sizeof count;
    }
    case gdi::Kind::Brush: {
        const auto& b = static_cast<const gdi::Brush&>(*o);
        LOGBRUSH lb{};
        lb.lbStyle = static_cast<UINT>(b.style);
        // Only a solid brush reports its colour; pattern and null brushes report 0.
        lb.lbColor = b.style == BS_SOLID ? b.color : 0;
        return gdi::CopyRecord(lb, size, buffer);
    }
    case gdi::Kind::Pen: {
        const auto& p = static_cast<const gdi::Pen&>(*o);
        LOGPEN lp{};
        lp.lopnStyle = static_cast<UINT>(p.style);
        // The pen width goes in the x member, and y stays 0.
        lp.lopnWidth = POINT{p.width, 0};
        lp.lopnColor = p.color;
        return gdi::CopyRecord(lp, size, buffer);
    }
    case gdi::Kind::Font:
        return gdi::CopyRecord(static_cast<const gdi::Font&>(*o).logFont, size, buffer);
    case gdi::Kind::Region: return 0;
    }
    return 0;
}
