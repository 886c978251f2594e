/*
 * Turns a DC's brush, colours and depth differences into BlitJob terms and runs jobs on a resolved
 * Target. Callers resolve the target, fill in a job with surface rectangles and clip, add a
 * Pattern and a Conversion, and pass it to RunBlitOnTarget, which splits it over a window's
 * visible parts. NoteDrawn follows, except after FillSurface, whose caller notes it.
 */
#include "platform/gdi/Drawing.h"

#include "platform/gdi/SystemPalette.h"

#include <cstring>

namespace platform::gdi {

Pattern PatternFor(const DeviceContext& dc, const Target& target, const Brush& brush) {
    Pattern p;
    if (brush.style == BS_PATTERN) {
        p.patterned = true;
        std::memcpy(p.rows, brush.pattern, sizeof p.rows);
        p.values[0] = PixelFor(dc, target, dc.state.textColor);
        p.values[1] = PixelFor(dc, target, dc.state.bkColor);
        // The target's origin is where device (0, 0) lies on the surface, so the pattern keeps
        // phase with the DC's device origin rather than with the surface.
        p.originX = target.origin.x;
        p.originY = target.origin.y;
    } else {
        // Every style but BS_PATTERN draws as its colour's solid pixel value.
        p.solid = PixelFor(dc, target, brush.color);
    }
    return p;
}

void FillLogical(const DeviceContext& dc, int64_t left, int64_t top, int64_t right, int64_t bottom,
                 const Brush* brush, uint8_t rop) {
    Target t;
    if (!ResolveTarget(dc, t))
        return;
    BlitJob job;
    job.dst = &t.surface;
    job.dstRect = LogicalToSurface(dc, t, left, top, right, bottom);
    job.dstClip = t.clip;
    job.rop = rop;
    // Operations that ignore the pattern run even without a brush; those that use it do nothing
    // with a null or BS_NULL brush.
    if (RopUsesPattern(rop)) {
        if (brush == nullptr || brush->style == BS_NULL)
            return;
        job.pattern = PatternFor(dc, t, *brush);
    }
    RunBlitOnTarget(job, t);
    NoteDrawn(t, job.dstRect);
}

// The job is taken by value, so setting dstClip for each part leaves the caller's job untouched.
void RunBlitOnTarget(BlitJob job, const Target& t) {
    if (!t.clipsToRegion) {
        RunBlit(job);
        return;
    }
    // A copy within the screen reads what an earlier part may have written:
    // it reads from a copy of the source rows instead.
    std::vector<uint8_t> rows;
    Surface copy;
    // Copying is needed only when source and destination share pixel memory and there are several
    // parts; the whole source is copied, rows packed at rowBytes, and rows lives until the loop
    // ends.
    if (job.src != nullptr && job.src->top == t.surface.top && t.region.size() > 1) {
        const Surface& s = *job.src;
        const size_t rowBytes = static_cast<size_t>(RowBytes(s.width, s.bpp, 1));
        rows.resize(rowBytes * static_cast<size_t>(s.height));
        for (int y = 0; y < s.height; ++y)
            std::memcpy(rows.data() + rowBytes * static_cast<size_t>(y), s.Row(y), rowBytes);
        copy = s;
        copy.top = rows.data();
        copy.pitch = static_cast<ptrdiff_t>(rowBytes);
        job.src = &copy;
    }
    for (const RECT& part : DrawableParts(t, job.dstClip)) {
        job.dstClip = part;
        RunBlit(job);
    }
}

void FillSurface(const Target& t, const RECT& surfaceRect, const Pattern& pattern, uint8_t rop) {
    BlitJob job;
    job.dst = &t.surface;
    job.dstRect = surfaceRect;
    job.dstClip = t.clip;
    job.rop = rop;
    job.pattern = pattern;
    RunBlitOnTarget(job, t);
}

uint8_t RopOfRop2(int rop2) {
    // Bit (P << 1 | D) of rop2 - 1 is the result for those pen and destination
    // bits; the raster operation's bit (P << 2 | S << 1 | D) ignores S.
    const unsigned table = static_cast<unsigned>(rop2 - 1) & 0x0F;
    uint8_t rop = 0;
    // Example: R2_COPYPEN (13) gives table 0b1100, set where P is 1, so k = 4 to 7 and 0xF0;
    // R2_XORPEN (7) gives 0b0110, set where P differs from D, so k = 1, 3, 4, 6 and 0x5A.
    for (unsigned k = 0; k < 8; ++k)
        if ((table >> (((k >> 2) << 1) | (k & 1))) & 1)
            rop = static_cast<uint8_t>(rop | (1u << k));
    return rop;
}

uint32_t AllOnes(const Surface& surface) {
    switch (surface.bpp) {
    case 1: return 1;
    case 24: return 0xFFFFFF;
    default: return 0xFF;
    }
}

uint8_t ConversionStore::Find(uint32_t rgb) {
    constexpr uint32_t kSlots = 4096;
    // The zero-initialised allocation makes every slot empty, since keys are rgb + 1 and rgb is at
    // most 0xFFFFFF.
    if (!m_Cache)
        m_Cache.reset(new Slot[kSlots]());
    // The top 12 bits of the 32-bit product pick one of 4096 slots; a colliding colour overwrites
    // the slot.
    Slot& slot = m_Cache[((rgb * 2654435761u) >> 20) & (kSlots - 1)];
    if (slot.key != rgb + 1) {
        slot.key = rgb + 1;
        // nearestTable must already be set, as PrepareConversion does before handing the store
        // out.
        slot.index = NearestIn(nearestTable, nearestCount,
                               Quad(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                    static_cast<uint8_t>(rgb)));
    }
    return slot.index;
}

Conversion PrepareConversion(const Surface& src, uint32_t srcKey, const Surface& dst, const DeviceContext* dstDc,
                             const Target* dstTarget, const uint8_t* preferred, bool raw, ConversionStore& store) {
    Conversion c;
    // A destination without a colour table is matched against the 256 system colours.
    const RGBQUAD* dstColors = dst.colors ? dst.colors : SystemColors();
    const int dstCount = dst.colors ? dst.colorCount : 256;
    if (src.bpp == dst.bpp) {
        const size_t tableBytes = sizeof(RGBQUAD) * static_cast<size_t>(dstCount);
        const bool sameTable = src.colors == dst.colors ||
                               (preferred == nullptr && src.colorCount == dstCount && src.colors != nullptr &&
                                std::memcmp(src.colors, dstColors, tableBytes) == 0);
        // Equal depths copy pixel values unchanged unless an 8-bit, non-raw source has a table
        // that differs; store.map is used only when BuildTranslation returns false.
        if (src.bpp == 8 && !raw && !sameTable && src.colors != nullptr &&
            !BuildTranslation(src.colors, src.colorCount, preferred, dstColors, dstCount, store.map))
            c.indexMap = store.map;
        return c;
    }
    if (src.bpp == 1) {
        // Value 0 takes source colour 0, else the DC's text colour, else black; value 1 takes
        // colour 1, the background colour, or white.
        for (int v = 0; v < 2; ++v) {
            if (src.colors != nullptr && v < src.colorCount) {
                const RGBQUAD& q = src.colors[v];
                c.monoValues[v] = dst.bpp == 24 ? PackRgb(q.rgbRed, q.rgbGreen, q.rgbBlue)
                                                : NearestIn(dstColors, dstCount, q);
            } else if (dstDc != nullptr && dstTarget != nullptr) {
                c.monoValues[v] = PixelFor(*dstDc, *dstTarget, v ? dstDc->state.bkColor : dstDc->state.textColor);
            } else {
                c.monoValues[v] = dst.bpp == 24 ? (v ? 0xFFFFFFu : 0u) : NearestIn(dstColors, dstCount,
                                                                                   v ? Quad(255, 255, 255)
                                                                                     : Quad(0, 0, 0));
            }
        }
        return c;
    }
    if (dst.bpp == 1) {
        c.key = srcKey;
        return c;
    }
    if (src.bpp == 8) {
        // Reached for an 8-bit source into 24 bits: the table is padded to 256 entries with black
        // so any index reads a colour.
        for (int i = 0; i < 256; ++i)
            store.colors[i] = (src.colors != nullptr && i < src.colorCount) ? src.colors[i] : Quad(0, 0, 0);
        c.sourceColors = store.colors;
        return c;
    }
    // Left for a 24-bit source into 8 bits: each colour is looked up through the store's cache.
    store.nearestTable = dstColors;
    store.nearestCount = dstCount;
    c.nearest = &store;
    return c;
}

BOOL TransferBetweenDcs(const DeviceContext& dst, int64_t x, int64_t y, int64_t cx, int64_t cy,
                        const DeviceContext& src, int64_t sx, int64_t sy, int64_t scx, int64_t scy, uint8_t rop,
                        bool raw) {
    if (cx == 0 || cy == 0)
        return TRUE;
    // Mirroring through negative extents is not offered.
    if (cx < 0 || cy < 0 || scx <= 0 || scy <= 0)
        return FALSE;
    Target dt, st;
    // The destination needs its visible region; the source only its clip and readable area.
    if (!ResolveTarget(dst, dt) || !ResolveClip(src, st))
        return FALSE;
    BlitJob job;
    job.dst = &dt.surface;
    job.dstRect = LogicalToSurface(dst, dt, x, y, x + cx, y + cy);
    job.dstClip = dt.clip;
    job.src = &st.surface;
    job.srcRect = LogicalToSurface(src, st, sx, sy, sx + scx, sy + scy);
    job.srcLimit = st.readable;
    job.rop = rop;
    if (RopUsesPattern(rop)) {
        const Brush* brush = dst.state.brush.get();
        if (brush == nullptr || brush->style == BS_NULL)
            return TRUE;
        job.pattern = PatternFor(dst, dt, *brush);
    }
    // Only a monochrome destination asks which source pixel becomes 1.
    const uint32_t key = st.surface.bpp == 1 || dt.surface.bpp != 1 ? 0 : PixelFor(src, st, src.state.bkColor);
    // store must outlive RunBlitOnTarget, since the conversion points into it.
    ConversionStore store;
    job.conversion = PrepareConversion(st.surface, key, dt.surface, &dst, &dt, nullptr, raw, store);
    RunBlitOnTarget(job, dt);
    NoteDrawn(dt, job.dstRect);
    return TRUE;
}

} // namespace platform::gdi
