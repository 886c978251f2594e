// Device contexts: the table, where drawing lands, colours, saved states,
// capabilities, origins and clipping.
#include "platform/gdi/DeviceContext.h"

#include "platform/Screen.h"
#include "platform/gdi/BlitKernel.h"
#include "platform/gdi/HandleTable.h"
#include "platform/gdi/SystemPalette.h"
#include "platform/print/PrinterJob.h"
#include "platform/user/Metrics.h"
#include "platform/user/Window.h"

#include <algorithm>
#include <utility>

namespace platform::gdi {
namespace {

HandleTable<std::unique_ptr<DeviceContext>>& Dcs() {
    // Never destroyed, like the object table: see Objects.cpp.
    static auto& dcs = *new HandleTable<std::unique_ptr<DeviceContext>>;
    return dcs;
}

constexpr int64_t kFar = int64_t{1} << 30;

// Positions are clamped to ±2^30, leaving headroom below LONG's limits for the sums made from
// them.
LONG Saturate(int64_t v) { return static_cast<LONG>(std::clamp(v, -kFar, kFar)); }

Surface ScreenSurface() {
    // The screen is always 8 bits over the system colour table, so PixelFor takes its palette path
    // for it.
    Surface s;
    s.top = screen::Pixels();
    s.pitch = screen::Stride();
    s.width = screen::Width();
    s.height = screen::Height();
    s.bpp = 8;
    s.colors = SystemColors();
    s.colorCount = 256;
    return s;
}

// The part of the screen a window's client area shows: inside its ancestors'
// client areas, and nothing while it or an ancestor is hidden or minimised.
RECT VisibleClient(HWND hwnd) {
    const RECT none{0, 0, 0, 0};
    Window* w = windows::Find(hwnd);
    if (w == nullptr || !IsWindowVisible(hwnd))
        return none;
    RECT r = windows::ClientRectOnScreen(*w);
    // Walks up the parent chain: a minimised window anywhere in it hides the client, and each
    // ancestor's client area narrows the result.
    for (Window* p = w; p != nullptr; p = windows::Find(p->parent)) {
        if (p->minimized)
            return none;
        if (p != w)
            r = IntersectRect(r, windows::ClientRectOnScreen(*p));
    }
    return r;
}

// Keeps the selection marks of bitmaps right when a DC's state is replaced or dropped.
void LetGoOfBitmap(const DcState& st, HDC dc) {
    // The mark is cleared only when it names this DC, so a bitmap selected into another DC keeps
    // its mark.
    if (st.bitmap && st.bitmap->selectedInto == dc)
        st.bitmap->selectedInto = nullptr;
}

} // namespace

RECT IntersectRect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    // An empty result becomes all zeros, so every empty rectangle compares equal and IsEmptyRect
    // holds for it.
    if (r.right <= r.left || r.bottom <= r.top)
        r = RECT{0, 0, 0, 0};
    return r;
}

bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

DeviceContext* FindDc(HDC dc) {
    const std::unique_ptr<DeviceContext>* d = Dcs().Find(reinterpret_cast<uintptr_t>(dc));
    return d != nullptr ? d->get() : nullptr;
}

DeviceContext& NewDc(DcKind kind, HWND hwnd) {
    auto d = std::make_unique<DeviceContext>();
    const uintptr_t value = NextHandleValue();
    d->handle = reinterpret_cast<HDC>(value);
    d->kind = kind;
    d->hwnd = hwnd;
    // Memory and printer DCs start with the default bitmap, so ResolveClip finds a surface for
    // them; the other kinds draw on the screen.
    if (kind == DcKind::Memory || kind == DcKind::Printer)
        d->state.bitmap = DefaultBitmap();
    d->state.palette = std::static_pointer_cast<Palette>(Stock(DEFAULT_PALETTE));
    d->state.brush = std::static_pointer_cast<Brush>(Stock(WHITE_BRUSH));
    d->state.pen = std::static_pointer_cast<Pen>(Stock(BLACK_PEN));
    d->state.font = std::static_pointer_cast<Font>(Stock(SYSTEM_FONT));
    // The returned reference stays valid until DestroyDc or ResetDcs, since the object lives
    // inside a unique_ptr that the table owns.
    DeviceContext& ref = *d;
    Dcs().Insert(value, std::move(d));
    return ref;
}

void DestroyDc(HDC dc) {
    DeviceContext* d = FindDc(dc);
    if (d == nullptr)
        return;
    // Each state, the current one and every saved one, may hold a bitmap marked as selected here,
    // so all are released before the DC is removed.
    LetGoOfBitmap(d->state, dc);
    for (const DcState& st : d->saved)
        LetGoOfBitmap(st, dc);
    Dcs().Remove(reinterpret_cast<uintptr_t>(dc));
}

void ResetDcs() { Dcs().Clear(); }

bool ResolveTarget(const DeviceContext& dc, Target& t) {
    if (!ResolveClip(dc, t))
        return false;
    // Windows above this one (an owned pop-up, say) keep their pixels.
    if (dc.kind == DcKind::Window) {
        t.clipsToRegion = true;
        t.region = windows::DrawableClientRegion(dc.hwnd).Rects();
    }
    return true;
}

bool ResolveClip(const DeviceContext& dc, Target& t) {
    // What the cases below leave alone starts as a new target has it.
    t.origin = POINT{};
    t.screen = false;
    t.clipsToRegion = false;
    t.region.clear();
    switch (dc.kind) {
    case DcKind::Screen:
        t.surface = ScreenSurface();
        t.clip = RECT{0, 0, t.surface.width, t.surface.height};
        t.screen = true;
        break;
    case DcKind::Window: {
        t.surface = ScreenSurface();
        t.screen = true;
        // An unknown window keeps origin (0,0); VisibleClient then returns an empty rectangle, so
        // the clip is empty and nothing is drawn.
        if (Window* w = windows::Find(dc.hwnd)) {
            const RECT client = windows::ClientRectOnScreen(*w);
            t.origin = POINT{client.left, client.top};
        }
        t.clip = IntersectRect(VisibleClient(dc.hwnd), RECT{0, 0, t.surface.width, t.surface.height});
        break;
    }
    case DcKind::Memory:
    case DcKind::Printer:
        // A memory or printer DC without a bitmap has no surface, and the call fails.
        if (dc.state.bitmap == nullptr)
            return false;
        t.surface = dc.state.bitmap->AsSurface();
        t.clip = RECT{0, 0, t.surface.width, t.surface.height};
        break;
    }
    // readable keeps the clip from before the paint box and the selected clip narrow it.
    t.readable = t.clip;
    // The paint box and the selected clip are stored relative to the target's origin, so only that
    // origin is added; the window origin plays no part here.
    auto shifted = [&](const RECT& r) {
        return RECT{Saturate(int64_t{r.left} + t.origin.x), Saturate(int64_t{r.top} + t.origin.y),
                    Saturate(int64_t{r.right} + t.origin.x), Saturate(int64_t{r.bottom} + t.origin.y)};
    };
    if (dc.hasPaintBox)
        t.clip = IntersectRect(t.clip, shifted(dc.paintBox));
    if (dc.state.hasClip)
        t.clip = IntersectRect(t.clip, shifted(dc.state.clip));
    return true;
}

std::vector<RECT> DrawableParts(const Target& t, const RECT& rect) {
    std::vector<RECT> parts;
    // Pieces come back in the order of the region's rectangles; an empty intersection gives none.
    const RECT inside = IntersectRect(rect, t.clip);
    if (IsEmptyRect(inside))
        return parts;
    if (!t.clipsToRegion) {
        parts.push_back(inside);
        return parts;
    }
    for (const RECT& piece : t.region) {
        const RECT part = IntersectRect(inside, piece);
        if (!IsEmptyRect(part))
            parts.push_back(part);
    }
    return parts;
}

RECT LogicalToSurface(const DeviceContext& dc, const Target& t, int64_t left, int64_t top, int64_t right,
                      int64_t bottom) {
    // Example: windowOrg (10,0) and origin (100,50) put logical (10,0) at surface (100,50).
    const int64_t dx = int64_t{t.origin.x} - dc.state.windowOrg.x, dy = int64_t{t.origin.y} - dc.state.windowOrg.y;
    return RECT{Saturate(left + dx), Saturate(top + dy), Saturate(right + dx), Saturate(bottom + dy)};
}

RECT SurfaceToLogical(const DeviceContext& dc, const Target& t, const RECT& r) {
    const int64_t dx = int64_t{dc.state.windowOrg.x} - t.origin.x, dy = int64_t{dc.state.windowOrg.y} - t.origin.y;
    return RECT{Saturate(r.left + dx), Saturate(r.top + dy), Saturate(r.right + dx), Saturate(r.bottom + dy)};
}

uint32_t PixelFor(const DeviceContext& dc, const Target& t, COLORREF colour) {
    const Palette* pal = dc.state.palette.get();
    // The high byte selects how the colour is read: 1 names a palette entry, 2 asks for the
    // palette entry nearest the colour, and any other value is a plain RGB.
    const unsigned kind = colour >> 24;
    RGBQUAD rgb = QuadOf(colour);
    if (kind == 1 && pal != nullptr)
        rgb = EntryColor(*pal, colour & 0xFFFF);
    const Surface& s = t.surface;
    if (s.bpp == 24)
        return PackRgb(rgb.rgbRed, rgb.rgbGreen, rgb.rgbBlue);
    if (s.bpp == 1)
        return (rgb.rgbRed * 30 + rgb.rgbGreen * 59 + rgb.rgbBlue * 11) >= 128 * 100 ? 1 : 0;
    // 8 bits: a DIB section matches against its own colours; the screen and
    // device bitmaps go through the DC's palette as realised.
    if (s.colors != SystemColors())
        return NearestIn(s.colors, s.colorCount, rgb);
    if (pal == nullptr)
        return NearestStatic(rgb);
    switch (kind) {
    case 1: {
        const size_t index = colour & 0xFFFF;
        // An index past the palette's entries falls back to entry 0.
        return SystemIndexOf(*pal, index < pal->entries.size() ? index : 0);
    }
    case 2: return SystemIndexOf(*pal, NearestEntry(*pal, rgb));
    default: return NearestStatic(rgb);
    }
}

COLORREF ColorOfPixel(const Target& t, uint32_t pixel) {
    const Surface& s = t.surface;
    if (s.bpp == 24)
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    // A pixel within the surface's colour table reads its colour there; a 1-bit surface without a
    // table reads as black or white, and any other miss as black.
    if (s.colors != nullptr && static_cast<int>(pixel) < s.colorCount) {
        const RGBQUAD& q = s.colors[pixel];
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    if (s.bpp == 1)
        return pixel ? RGB(255, 255, 255) : RGB(0, 0, 0);
    return RGB(0, 0, 0);
}

void NoteDrawn(const Target& t) { NoteDrawn(t, t.clip); }

void NoteDrawn(const Target& t, const RECT& area) {
    // Only screen targets report drawing, always clipped to the target's clip.
    if (t.screen)
        screen::NoteDrawn(IntersectRect(area, t.clip));
}

} // namespace platform::gdi

namespace gdi = platform::gdi;

HDC CreateCompatibleDC(HDC dc) {
    // A null source is accepted; an unknown non-null handle fails. Whatever the source, the new DC
    // is a memory DC holding the default bitmap.
    if (dc != nullptr && gdi::FindDc(dc) == nullptr)
        return nullptr;
    return gdi::NewDc(gdi::DcKind::Memory, nullptr).handle;
}

BOOL DeleteDC(HDC dc) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    if (d == nullptr || d->kind == gdi::DcKind::Window || d->kind == gdi::DcKind::Screen)
        return FALSE; // GetDC's DCs go back through ReleaseDC
    gdi::DestroyDc(dc);
    return TRUE;
}

int SaveDC(HDC dc) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    if (d == nullptr)
        return 0;
    // The whole state is copied, and the new depth is returned as the level that RestoreDC takes.
    d->saved.push_back(d->state);
    return static_cast<int>(d->saved.size());
}

BOOL RestoreDC(HDC dc, int savedDC) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    if (d == nullptr || savedDC == 0)
        return FALSE;
    const int size = static_cast<int>(d->saved.size());
    // A negative level counts back from the newest: with three saved states, -1 gives level 3 and
    // -3 gives level 1.
    const int level = savedDC < 0 ? size + 1 + savedDC : savedDC;
    if (level < 1 || level > size)
        return FALSE;
    gdi::DcState restored = d->saved[static_cast<size_t>(level - 1)];
    // The bitmap of the saved state may have gone into another DC meanwhile.
    if (restored.bitmap && !restored.bitmap->stock && restored.bitmap != d->state.bitmap &&
        restored.bitmap->selectedInto != nullptr)
        return FALSE;
    // The current bitmap is released before the swap and the restored one is marked after it, so
    // each bitmap's mark names at most this DC.
    gdi::LetGoOfBitmap(d->state, dc);
    d->state = std::move(restored);
    if (d->state.bitmap && !d->state.bitmap->stock)
        d->state.bitmap->selectedInto = dc;
    // The restored entry and every entry saved after it are dropped.
    d->saved.resize(static_cast<size_t>(level - 1));
    return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
    const gdi::DeviceContext* d = gdi::FindDc(dc);
    if (d == nullptr)
        return 0;
    if (d->printer != nullptr)
        return platform::print::PrinterCaps(*d->printer, index);
    using namespace platform::metrics;
    switch (index) {
    case DRIVERVERSION: return 0x400;
    case TECHNOLOGY: return DT_RASDISPLAY;
    // The width in pixels over 96 pixels an inch, times 25.4: 640 pixels gives 640*254/960 = 169
    // millimetres.
    case HORZSIZE: return kScreenWidth * 254 / 960; // millimetres at 96 pixels an inch
    case VERTSIZE: return kScreenHeight * 254 / 960;
    case HORZRES: return kScreenWidth;
    case VERTRES: return kScreenHeight;
    case BITSPIXEL: return 8;
    case PLANES: return 1;
    case NUMBRUSHES: return -1;
    case NUMPENS: return 20;
    case NUMFONTS: return 0;
    case NUMCOLORS: return 20;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_PALETTE | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case SIZEPALETTE: return 256;
    case NUMRESERVED: return 20;
    case COLORRES: return 18;
    default: return 0;
    }
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    if (d == nullptr)
        return FALSE;
    if (previous != nullptr)
        *previous = d->state.windowOrg;
    d->state.windowOrg = POINT{x, y};
    return TRUE;
}

BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT previous) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    if (d == nullptr)
        return FALSE;
    if (previous != nullptr)
        *previous = d->state.windowOrg;
    // Saturating keeps repeated offsets from overflowing LONG.
    d->state.windowOrg.x = gdi::Saturate(int64_t{d->state.windowOrg.x} + dx);
    d->state.windowOrg.y = gdi::Saturate(int64_t{d->state.windowOrg.y} + dy);
    return TRUE;
}

BOOL GetWindowOrgEx(HDC dc, LPPOINT origin) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    if (d == nullptr || origin == nullptr)
        return FALSE;
    *origin = d->state.windowOrg;
    return TRUE;
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    if (d == nullptr)
        return CLR_INVALID;
    // Returns the previous colour; no value of the new colour is rejected.
    return std::exchange(d->state.bkColor, colour);
}

COLORREF GetBkColor(HDC dc) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    return d ? d->state.bkColor : CLR_INVALID;
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    if (d == nullptr)
        return CLR_INVALID;
    return std::exchange(d->state.textColor, colour);
}

COLORREF GetTextColor(HDC dc) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    return d ? d->state.textColor : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    if (d == nullptr || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    return std::exchange(d->state.bkMode, mode);
}

int GetBkMode(HDC dc) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    return d ? d->state.bkMode : 0;
}

int SetROP2(HDC dc, int mode) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    // Modes outside R2_BLACK..R2_WHITE are refused with 0 and the state is left alone.
    if (d == nullptr || mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return std::exchange(d->state.rop2, mode);
}

int GetROP2(HDC dc) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    return d ? d->state.rop2 : 0;
}

int SetStretchBltMode(HDC dc, int mode) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    if (d == nullptr || mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    return std::exchange(d->state.stretchMode, mode);
}

int GetStretchBltMode(HDC dc) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    return d ? d->state.stretchMode : 0;
}

BOOL GdiFlush() { return TRUE; } // drawing is never batched

int SelectClipRgn(HDC dc, HRGN region) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    if (d == nullptr)
        return ERROR;
    // A null region removes the clip.
    if (region == nullptr) {
        d->state.hasClip = false;
        return SIMPLEREGION;
    }
    auto r = gdi::FindAs<gdi::Region>(region, gdi::Kind::Region);
    if (r == nullptr)
        return ERROR;
    d->state.hasClip = true;
    // Only the region's bounding box is kept, so drawing clips to that box.
    d->state.clip = r->box;
    return gdi::IsEmptyRect(r->box) ? NULLREGION : SIMPLEREGION;
}

int GetClipBox(HDC dc, LPRECT rect) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    gdi::Target t;
    if (d == nullptr || rect == nullptr || !gdi::ResolveClip(*d, t))
        return ERROR;
    // An empty clip reports NULLREGION with an all-zero box.
    if (gdi::IsEmptyRect(t.clip)) {
        *rect = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    *rect = gdi::SurfaceToLogical(*d, t, t.clip);
    return SIMPLEREGION;
}
