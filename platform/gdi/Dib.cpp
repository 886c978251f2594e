/*
 * Checks a caller's DIB header and colour table into a DibFormat, then wraps bands of the caller's
 * bits as surfaces. ReadDib comes first, and DibBand uses its result, so each band of 1 or 8 bits
 * carries the colour table ReadDib resolved: either copied RGB entries or entries looked up in the
 * DC's palette.
 */
#include "platform/gdi/Dib.h"

#include "platform/gdi/SystemPalette.h"

#include <cstring>

namespace platform::gdi {

bool ReadDib(const BITMAPINFO* info, UINT usage, const DeviceContext* dc, DibFormat& out) {
    if (info == nullptr || (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS))
        return false;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    // The plain header and its two later extensions, all followed by the colour table.
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > 124 || h.biPlanes != 1 || h.biCompression != BI_RGB)
        return false;
    if (h.biBitCount != 1 && h.biBitCount != 8 && h.biBitCount != 24)
        return false;
    // Negative heights mark top-down DIBs; widening to 64 bits before negating keeps even the most
    // negative LONG representable.
    const int64_t height = h.biHeight < 0 ? -int64_t{h.biHeight} : int64_t{h.biHeight};
    if (h.biWidth <= 0 || h.biWidth > kMaxDibSide || height == 0 || height > kMaxDibSide)
        return false;
    out = DibFormat{};
    out.width = h.biWidth;
    out.height = static_cast<int>(height);
    out.topDown = h.biHeight < 0;
    out.bpp = h.biBitCount;
    out.stride = RowBytes(out.width, out.bpp, 4);
    // stride is 64-bit, so this product cannot overflow for sides up to kMaxDibSide.
    if (out.stride * out.height > kMaxDibBytes)
        return false;
    if (out.bpp == 24)
        return true;
    const DWORD most = DWORD{1} << out.bpp;
    // biClrUsed 0 means a full table. colorCount is always 2^bpp: for 8 bits with biClrUsed 16,
    // entries 16 to 255 stay zero from the reset above.
    const DWORD count = h.biClrUsed ? h.biClrUsed : most;
    if (count > most)
        return false;
    out.colorCount = static_cast<int>(most);
    const uint8_t* table = reinterpret_cast<const uint8_t*>(info) + h.biSize;
    if (usage == DIB_RGB_COLORS) {
        std::memcpy(out.colors, table, count * sizeof(RGBQUAD));
        for (DWORD i = 0; i < count; ++i)
            out.colors[i].rgbReserved = 0;
        return true;
    }
    const Palette* pal = dc ? dc->state.palette.get() : nullptr;
    out.hasPreferred = true;
    for (DWORD i = 0; i < count; ++i) {
        WORD index = 0;
        // DIB_PAL_COLORS tables hold 16-bit palette indices, read with memcpy whatever their
        // alignment; without a palette the colour and its preferred index stay 0.
        std::memcpy(&index, table + i * sizeof(WORD), sizeof index);
        if (pal == nullptr || pal->entries.empty())
            continue;
        if (index >= pal->entries.size())
            index = 0;
        out.colors[i] = EntryColor(*pal, index);
        out.preferred[i] = SystemIndexOf(*pal, index);
    }
    return true;
}

Surface DibBand(const DibFormat& f, const void* bits, int lines) {
    // The sign of the line count carries the DIB's orientation, as in biHeight; 24-bit surfaces
    // get no colour table.
    Surface s = SurfaceOver(static_cast<uint8_t*>(const_cast<void*>(bits)), f.width, f.topDown ? -lines : lines, f.bpp,
                            static_cast<ptrdiff_t>(f.stride));
    if (f.bpp <= 8) {
        s.colors = f.colors;
        s.colorCount = f.colorCount;
    }
    return s;
}

} // namespace platform::gdi
