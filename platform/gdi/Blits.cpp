// Blits between DCs, pattern fills, DIBs drawn onto DCs, and scrolling.
#include "platform/gdi/Dib.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/SystemPalette.h"

#include <algorithm>

namespace platform::gdi {
namespace {

// Draws rows of a caller's DIB onto a DC: the band holds the scans the caller
// passed; srcRect is in the band's rows counted from its top.
int DrawDib(const DeviceContext& dc, const DibFormat& f, const Surface& band, RECT srcRect, int64_t x, int64_t y,
            int64_t cx, int64_t cy, uint8_t rop) {
    // A DC whose target cannot be resolved (a memory DC without a bitmap, say) makes the call
    // return 0.
    Target t;
    if (!ResolveTarget(dc, t))
        return 0;
    BlitJob job;
    job.dst = &t.surface;
    job.dstRect = LogicalToSurface(dc, t, x, y, x + cx, y + cy);
    job.dstClip = t.clip;
    job.src = &band;
    job.srcRect = srcRect;
    // Limiting reads to the band means destination pixels whose source row lies outside the scans
    // passed are left untouched.
    job.srcLimit = RECT{0, 0, band.width, band.height};
    job.rop = rop;
    if (RopUsesPattern(rop)) {
        const Brush* brush = dc.state.brush.get();
        // An operation that needs a brush draws nothing when there is none or it is BS_NULL, but
        // it still reports success.
        if (brush == nullptr || brush->style == BS_NULL)
            return 1;
        job.pattern = PatternFor(dc, t, *brush);
    }
    // The background's value in the picture: what a monochrome target takes for white.
    uint32_t key = 0;
    if (t.surface.bpp == 1) {
        const RGBQUAD bk = QuadOf(dc.state.bkColor);
        // A 24-bit band compares against the packed colour itself, a palettised band against the
        // nearest entry of its own colour table, and a band without a table against index 0.
        key = band.bpp == 24 ? PackRgb(bk.rgbRed, bk.rgbGreen, bk.rgbBlue)
                             : (band.colors ? NearestIn(band.colors, band.colorCount, bk) : 0);
    }
    ConversionStore store;
    // The format's preferred table is passed only when the target uses the system colours and the
    // format carries one. store stays alive until the blit below has run.
    job.conversion = PrepareConversion(band, key, t.surface, &dc, &t,
                                       f.hasPreferred && t.surface.colors == SystemColors() ? f.preferred : nullptr,
                                       false, store);
    RunBlitOnTarget(job, t);
    // NoteDrawn clips dstRect to the target's clip itself.
    NoteDrawn(t, job.dstRect);
    return 1;
}

// The bounding box of a minus b.
RECT BoxOfDifference(const RECT& a, const RECT& b0) {
    // An a that b misses gives a itself. Example: a {0,0,100,100} minus b {0,0,100,30} spans the
    // full width from the top, so the result is {0,30,100,100}.
    const RECT b = IntersectRect(a, b0);
    if (IsEmptyRect(b))
        return a;
    const bool fullWidth = b.left <= a.left && b.right >= a.right;
    const bool fullHeight = b.top <= a.top && b.bottom >= a.bottom;
    if (fullWidth && fullHeight)
        return RECT{0, 0, 0, 0};
    if (fullWidth) {
        // A band strictly inside a leaves pieces above and below it, whose bounding box is a.
        if (b.top > a.top && b.bottom < a.bottom)
            return a;
        return b.top > a.top ? RECT{a.left, a.top, a.right, b.top} : RECT{a.left, b.bottom, a.right, a.bottom};
    }
    if (fullHeight) {
        if (b.left > a.left && b.right < a.right)
            return a;
        return b.left > a.left ? RECT{a.left, a.top, b.left, a.bottom} : RECT{b.right, a.top, a.right, a.bottom};
    }
    // If b spans neither the full width nor the full height, every row and every column of a keeps
    // an uncovered pixel, so the bounding box is a.
    return a;
}

} // namespace
} // namespace platform::gdi

namespace gdi = platform::gdi;

BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, DWORD rop) {
    // Equal extents on both sides, so RunBlit does a unit copy with no stretch.
    return StretchBlt(dst, x, y, cx, cy, src, sx, sy, cx, cy, rop);
}

BOOL StretchBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy, DWORD rop) {
    gdi::DeviceContext* d = gdi::FindDc(dst);
    if (d == nullptr)
        return FALSE;
    const uint8_t code = gdi::RopIndex(rop);
    // Pattern-only codes go to PatBlt before src is looked up, so a null or unknown source DC does
    // not make them fail.
    if (!gdi::RopUsesSource(code))
        return PatBlt(dst, x, y, cx, cy, rop);
    gdi::DeviceContext* s = gdi::FindDc(src);
    if (s == nullptr)
        return FALSE;
    return gdi::TransferBetweenDcs(*d, x, y, cx, cy, *s, sx, sy, scx, scy, code, false);
}

BOOL PatBlt(HDC dc, int x, int y, int cx, int cy, DWORD rop) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    const uint8_t code = gdi::RopIndex(rop);
    if (d == nullptr || gdi::RopUsesSource(code))
        return FALSE;
    // 64-bit sums keep x + cx from overflowing, and the swaps let negative extents fill the same
    // rectangle as positive ones.
    int64_t left = x, top = y, right = int64_t{x} + cx, bottom = int64_t{y} + cy;
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    gdi::FillLogical(*d, left, top, right, bottom, d->state.brush.get(), code);
    return TRUE;
}

int SetDIBitsToDevice(HDC dc, int x, int y, DWORD cx, DWORD cy, int sx, int sy, UINT start, UINT lines,
                      const void* bits, const BITMAPINFO* info, UINT usage) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    gdi::DibFormat f;
    if (d == nullptr || bits == nullptr || !gdi::ReadDib(info, usage, d, f) || start >= static_cast<UINT>(f.height))
        return 0;
    const int n = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(f.height) - start));
    if (n <= 0 || cx == 0 || cy == 0 || cx > static_cast<DWORD>(gdi::kMaxDibSide) ||
        cy > static_cast<DWORD>(gdi::kMaxDibSide))
        return 0;
    const gdi::Surface band = gdi::DibBand(f, bits, n);
    // sy counts from the bottom of a bottom-up DIB; rows of the band from its top.
    const int64_t pictureTop = f.topDown ? sy : int64_t{f.height} - sy - cy;
    const int64_t top = pictureTop - gdi::BandTop(f, static_cast<int>(start), n);
    // Clamping the start keeps r.right and r.bottom in LONG range after cx and cy, which are at
    // most kMaxDibSide, are added.
    const RECT srcRect{static_cast<LONG>(std::clamp<int64_t>(sx, -gdi::kMaxDibSide * 2, gdi::kMaxDibSide * 2)),
                       static_cast<LONG>(std::clamp<int64_t>(top, -gdi::kMaxDibSide * 2, gdi::kMaxDibSide * 2)), 0,
                       0};
    RECT r = srcRect;
    r.right = r.left + static_cast<LONG>(cx);
    r.bottom = r.top + static_cast<LONG>(cy);
    if (!gdi::DrawDib(*d, f, band, r, x, y, cx, cy, 0xCC))
        return 0;
    // Success reports the number of scans taken from the caller's bits.
    return n;
}

int StretchDIBits(HDC dc, int x, int y, int cx, int cy, int sx, int sy, int scx, int scy, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    gdi::DibFormat f;
    if (d == nullptr || !gdi::ReadDib(info, usage, d, f))
        return 0;
    const uint8_t code = gdi::RopIndex(rop);
    if (!gdi::RopUsesSource(code))
        return PatBlt(dc, x, y, cx, cy, rop) ? scy : 0;
    // Mirroring through negative extents is not offered.
    if (bits == nullptr || cx <= 0 || cy <= 0 || scx <= 0 || scy <= 0 || scx > gdi::kMaxDibSide ||
        scy > gdi::kMaxDibSide)
        return 0;
    // The whole picture forms the band here, so band rows and picture rows match and no BandTop
    // offset is needed.
    const gdi::Surface band = gdi::DibBand(f, bits, f.height);
    const int64_t top = f.topDown ? sy : int64_t{f.height} - sy - scy;
    RECT r{static_cast<LONG>(std::clamp<int64_t>(sx, -gdi::kMaxDibSide * 2, gdi::kMaxDibSide * 2)),
           static_cast<LONG>(std::clamp<int64_t>(top, -gdi::kMaxDibSide * 2, gdi::kMaxDibSide * 2)), 0, 0};
    r.right = r.left + scx;
    r.bottom = r.top + scy;
    if (!gdi::DrawDib(*d, f, band, r, x, y, cx, cy, code))
        return 0;
    return scy;
}

BOOL ScrollDC(HDC dc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, LPRECT updateRect) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    gdi::Target t;
    if (d == nullptr || !gdi::ResolveTarget(*d, t))
        return FALSE;
    // Pixels move from inside the scroll rectangle to inside the clip rectangle,
    // both within what the DC may draw.
    const RECT area = scroll ? gdi::LogicalToSurface(*d, t, scroll->left, scroll->top, scroll->right, scroll->bottom)
                             : t.clip;
    // Only pixels the DC may draw serve as the source.
    const RECT source = gdi::IntersectRect(area, t.clip);
    RECT limit = t.clip;
    if (clip != nullptr)
        limit = gdi::IntersectRect(limit,
                                   gdi::LogicalToSurface(*d, t, clip->left, clip->top, clip->right, clip->bottom));
    auto shift = [](LONG v, int by) {
        // Clamping to about ±2^30 keeps a large scroll from overflowing LONG.
        return static_cast<LONG>(std::clamp<int64_t>(int64_t{v} + by, -(1 << 30), 1 << 30));
    };
    const RECT moved{shift(source.left, dx), shift(source.top, dy), shift(source.right, dx), shift(source.bottom, dy)};
    const RECT written = gdi::IntersectRect(moved, limit);
    if (!gdi::IsEmptyRect(written)) {
        gdi::BlitJob job;
        job.dst = &t.surface;
        // Source and destination are one surface with equal extents, so RunBlit picks a row order
        // that reads each row before it is overwritten. srcLimit keeps it from reading outside the
        // scrolled area. The job keeps its default copy code 0xCC.
        job.dstRect = moved;
        job.dstClip = limit;
        job.src = &t.surface;
        job.srcRect = source;
        job.srcLimit = source;
        gdi::RunBlit(job);
        gdi::NoteDrawn(t, written);
    }
    // What the scroll left for the caller to paint: the part of the scrolled
    // area inside the clip that no moved pixel reached.
    const RECT uncovered = gdi::BoxOfDifference(gdi::IntersectRect(area, limit), written);
    // An empty result reports as all zeros instead of being mapped back to logical coordinates.
    const RECT logical = gdi::IsEmptyRect(uncovered) ? RECT{0, 0, 0, 0} : gdi::SurfaceToLogical(*d, t, uncovered);
    if (updateRect != nullptr)
        *updateRect = logical;
    if (update != nullptr)
        SetRectRgn(update, logical.left, logical.top, logical.right, logical.bottom);
    return TRUE;
}
