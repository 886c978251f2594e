// Bitmaps and DIB sections, and DIB transfers into and out of them.
#include "platform/gdi/Dib.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/SystemPalette.h"
#include "platform/kernel.h"
#include "platform/user.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <vector>

namespace platform::gdi {
namespace {

// A zero-filled bitmap of the given shape, registered; null when too large or out of memory.
std::shared_ptr<Bitmap> MakeBitmap(int width, int height, int bpp, bool dibSection, bool topDown) {
    // Empty and oversized sides are refused before any size arithmetic is done.
    if (width <= 0 || height <= 0 || width > kMaxDibSide || height > kMaxDibSide)
        return nullptr;
    // DIB sections pad rows to 4 bytes and other bitmaps to 2. For example, a row 10 pixels wide
    // at 8 bits takes 12 bytes in a DIB section and 10 in a plain bitmap.
    const int64_t stride = RowBytes(width, bpp, dibSection ? 4 : 2);
    const int64_t bytes = stride * height;
    // The total size is capped as well, since both sides may be allowed while their product is
    // not.
    if (bytes > kMaxDibBytes)
        return nullptr;
    auto b = std::make_shared<Bitmap>();
    // The trailing () zero-fills the pixels, and nothrow turns an allocation failure into a null
    // that is checked on the next line instead of an exception.
    b->storage.reset(new (std::nothrow) uint8_t[static_cast<size_t>(bytes)]());
    if (!b->storage)
        return nullptr;
    b->width = width;
    b->height = height;
    b->bpp = bpp;
    b->dibSection = dibSection;
    b->topDown = topDown;
    b->stride = static_cast<ptrdiff_t>(stride);
    // Only a bitmap whose fields are all set gets registered. The early returns leave nothing
    // registered.
    Register(b);
    return b;
}

// Each call makes a new 1-by-1, 1-bit plain bitmap, which the creators answer for requests with a
// zero side.
std::shared_ptr<Bitmap> MonochromeOneByOne() { return MakeBitmap(1, 1, 1, false, false); }

// The source pixel that turns into 1 in a monochrome destination: the DC's
// background colour as the source shows it.
uint32_t KeyFor(const DeviceContext* dc, const Surface& src) {
    // With no DC the key is white, so white source pixels become 1.
    const COLORREF bk = dc ? dc->state.bkColor : RGB(255, 255, 255);
    const RGBQUAD q = QuadOf(bk);
    // A 24-bit source compares packed RGB values. A palettised source compares the index of its
    // table entry nearest the background, or index 0 when it has no table.
    if (src.bpp == 24)
        return PackRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
    if (src.colors == nullptr)
        return 0;
    return NearestIn(src.colors, src.colorCount, q);
}

// Copies scan lines of a DIB into a bitmap. Scans count from the bottom of a
// bottom-up DIB and land on the bitmap's rows counted the same way.
int CopyDibIntoBitmap(const DeviceContext* dc, Bitmap& b, UINT start, UINT lines, const void* bits,
                      const BITMAPINFO* info, UINT usage) {
    DibFormat f;
    // Bits, a readable DIB description and a start row inside the DIB are all required.
    if (bits == nullptr || !ReadDib(info, usage, dc, f) || start >= static_cast<UINT>(f.height))
        return 0;
    // Lines past the DIB's end are dropped. For example, height 100, start 90 and 20 lines copy
    // 10.
    const int n = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(f.height) - start));
    if (n <= 0)
        return 0;
    Surface band = DibBand(f, bits, n);
    Surface dst = b.AsSurface();
    // A bottom-up DIB counts start from the bitmap's bottom. For example, bitmap height 100, start
    // 0 and 10 lines land on rows 90 to 99. Top-down counts from row 0.
    const int top = f.topDown ? static_cast<int>(start) : b.height - static_cast<int>(start) - n;
    BlitJob job;
    job.dst = &dst;
    job.dstRect = RECT{0, top, f.width, top + n};
    // Clipping to the bitmap keeps writes inside it when the DIB is wider or taller than the
    // bitmap.
    job.dstClip = RECT{0, 0, dst.width, dst.height};
    job.src = &band;
    job.srcRect = RECT{0, 0, f.width, n};
    // The source is read only inside the band that was wrapped.
    job.srcLimit = job.srcRect;
    ConversionStore store;
    // The DIB's preferred colours are passed only when it has them and the destination's table is
    // the system colours. The conversion is prepared into store, which lives until the blit has
    // run.
    job.conversion = PrepareConversion(band, KeyFor(dc, band), dst, dc, nullptr,
                                       f.hasPreferred && dst.colors == SystemColors() ? f.preferred : nullptr, false,
                                       store);
    RunBlit(job);
    // Answers the lines copied, which can be fewer than the lines asked.
    return n;
}

Bitmap* SelectedDibSection(HDC dc) {
    DeviceContext* d = FindDc(dc);
    // Only DIB sections of up to 8 bits have a colour table to read or write. Anything else
    // answers null, and the table calls then answer 0.
    if (d == nullptr || !d->state.bitmap || !d->state.bitmap->dibSection || d->state.bitmap->bpp > 8)
        return nullptr;
    return d->state.bitmap.get();
}

} // namespace
} // namespace platform::gdi

namespace gdi = platform::gdi;

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
    // The out pointer is cleared first, so every failure leaves it null.
    if (bits != nullptr)
        *bits = nullptr;
    gdi::DibFormat f;
    // Sections backed by a mapping handle are refused, and the offset is never read. With
    // DIB_PAL_COLORS, ReadDib gets the DC to resolve the table.
    if (section != nullptr || !gdi::ReadDib(info, usage, gdi::FindDc(dc), f))
        return nullptr;
    auto b = gdi::MakeBitmap(f.width, f.height, f.bpp, true, f.topDown);
    if (b == nullptr)
        return nullptr;
    // The whole colour array is copied; colorCount says how much of it is used.
    std::memcpy(b->colors, f.colors, sizeof b->colors);
    b->colorCount = f.colorCount;
    if (bits != nullptr)
        *bits = b->Bits();
    return static_cast<HBITMAP>(b->handle);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    if (d == nullptr || width < 0 || height < 0)
        return nullptr;
    // Negative sides fail; a zero side answers a new 1-by-1 monochrome bitmap.
    if (width == 0 || height == 0)
        return static_cast<HBITMAP>(gdi::MonochromeOneByOne()->handle);
    // A memory DC makes bitmaps like the one it holds; other DCs like the display.
    const gdi::Bitmap* like = d->kind == gdi::DcKind::Memory ? d->state.bitmap.get() : nullptr;
    std::shared_ptr<gdi::Bitmap> b;
    // A fresh memory DC still holds its 1-by-1 monochrome bitmap, so bitmaps made from it are
    // 1-bit. A DIB section held there yields a bottom-up DIB section with the same depth and
    // colour table.
    if (like != nullptr && like->dibSection) {
        b = gdi::MakeBitmap(width, height, like->bpp, true, false);
        if (b) {
            std::memcpy(b->colors, like->colors, sizeof b->colors);
            b->colorCount = like->colorCount;
        }
    } else {
        b = gdi::MakeBitmap(width, height, like != nullptr ? like->bpp : 8, false, false);
    }
    return b ? static_cast<HBITMAP>(b->handle) : nullptr;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    // One plane and 1, 8 or 24 bits only.
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 8 && bitsPerPixel != 24) || width < 0 || height < 0)
        return nullptr;
    if (width == 0 || height == 0)
        return static_cast<HBITMAP>(gdi::MonochromeOneByOne()->handle);
    auto b = gdi::MakeBitmap(width, height, static_cast<int>(bitsPerPixel), false, false);
    if (b == nullptr)
        return nullptr;
    // The copy takes stride times height bytes, so the caller's rows must use the 2-byte padding.
    // For example, 3 pixels at 8 bits take 4 bytes a row.
    if (bits != nullptr)
        std::memcpy(b->Bits(), bits, static_cast<size_t>(b->stride) * static_cast<size_t>(height));
    return static_cast<HBITMAP>(b->handle);
}

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT usage) {
    // INT32_MIN is refused because negating it would overflow.
    if (header == nullptr || header->biWidth <= 0 || header->biHeight == 0 || header->biHeight == INT32_MIN)
        return nullptr;
    const int height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    // The result is always 8-bit, whatever biBitCount asks for.
    auto b = gdi::MakeBitmap(header->biWidth, height, 8, false, false);
    if (b == nullptr)
        return nullptr;
    if ((init & CBM_INIT) && bits != nullptr) {
        // The lines come from info's height rather than header's. For example, -50 gives 50 lines;
        // a null info gives 0.
        const int64_t rows = info != nullptr ? info->bmiHeader.biHeight : 0;
        const UINT lines = static_cast<UINT>(std::min<int64_t>(rows < 0 ? -rows : rows, UINT_MAX));
        // When no line is copied, the new bitmap is deleted and the call answers null.
        if (gdi::CopyDibIntoBitmap(gdi::FindDc(dc), *b, 0, lines, bits, info, usage) == 0) {
            DeleteObject(b->handle);
            return nullptr;
        }
    }
    return static_cast<HBITMAP>(b->handle);
}

int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
    auto b = gdi::FindAs<gdi::Bitmap>(bitmap, gdi::Kind::Bitmap);
    if (b == nullptr)
        return 0;
    // The DC may be null; then the monochrome key is white and no palette is consulted.
    return gdi::CopyDibIntoBitmap(gdi::FindDc(dc), *b, start, lines, bits, info, usage);
}

int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    auto b = gdi::FindAs<gdi::Bitmap>(bitmap, gdi::Kind::Bitmap);
    // The caller's header must be between the basic size and 124 bytes, and usage must be one of
    // the two known values.
    if (d == nullptr || b == nullptr || info == nullptr || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) ||
        info->bmiHeader.biSize > 124 || (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS))
        return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    // The caller's biSize is kept so that a later call finds its colour table at the same place.
    if (bits == nullptr && h.biBitCount == 0) {
        // The header alone: the bitmap's own shape.
        const DWORD size = h.biSize;
        h = b->Header();
        h.biSize = size;
        if (h.biHeight < 0)
            h.biHeight = -h.biHeight;
        h.biClrUsed = 0;
        return b->height;
    }
    const int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 8 && bpp != 24)
        return 0;
    // The sign of the caller's height chooses the row order; the header is then overwritten with
    // the bitmap's own shape.
    const bool topDown = h.biHeight < 0;
    h.biWidth = b->width;
    h.biHeight = topDown ? -b->height : b->height;
    h.biPlanes = 1;
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(gdi::RowBytes(b->width, bpp, 4) * b->height);

    gdi::Surface src = b->AsSurface();
    gdi::DibFormat f;
    f.width = b->width;
    f.height = b->height;
    f.topDown = topDown;
    f.bpp = bpp;
    f.stride = gdi::RowBytes(b->width, bpp, 4);
    // The colour table starts biSize bytes into info, so a larger header pushes it further out.
    uint8_t* table = reinterpret_cast<uint8_t*>(info) + h.biSize;
    if (bpp <= 8) {
        f.colorCount = 1 << bpp;
        // 8-bit output copies the source's table, or the system colours for a source of another
        // depth. 1-bit output sets entry 1 to white.
        if (bpp == 8 && src.bpp == 8)
            std::memcpy(f.colors, src.colors, sizeof(RGBQUAD) * static_cast<size_t>(src.colorCount));
        else if (bpp == 8)
            std::memcpy(f.colors, gdi::SystemColors(), sizeof f.colors);
        else
            f.colors[1] = gdi::Quad(255, 255, 255);
        // Each entry is written as a 16-bit index, two bytes apart. With no palette, or an empty
        // one, the index is 0.
        if (usage == DIB_PAL_COLORS) {
            // Each pixel value names the entry of the DC's palette that shows its colour.
            const gdi::Palette* pal = d->state.palette.get();
            for (int i = 0; i < f.colorCount; ++i) {
                WORD index = 0;
                if (pal != nullptr && !pal->entries.empty()) {
                    size_t found = pal->map.size();
                    // For a source on the system colours, the index is the first palette entry
                    // mapped to system index i. For example, map[3] == 12 gives pixel 12 the value
                    // 3. Otherwise, or when none maps there, the nearest entry by colour is used.
                    if (src.colors == gdi::SystemColors())
                        found = std::find(pal->map.begin(), pal->map.end(), static_cast<uint8_t>(i)) - pal->map.begin();
                    index = static_cast<WORD>(found < pal->map.size() ? found : gdi::NearestEntry(*pal, f.colors[i]));
                }
                std::memcpy(table + i * sizeof(WORD), &index, sizeof index);
            }
        } else {
            std::memcpy(table, f.colors, sizeof(RGBQUAD) * static_cast<size_t>(f.colorCount));
        }
    }
    // With null bits the header and table are filled and the bitmap's height answered. A start
    // past the end answers 0.
    if (bits == nullptr || start >= static_cast<UINT>(b->height))
        return bits == nullptr ? b->height : 0;
    const int n = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(b->height) - start));
    gdi::Surface band = gdi::DibBand(f, bits, n);
    // BandTop turns start into a source row, following the DIB's order.
    const int top = gdi::BandTop(f, static_cast<int>(start), n);
    gdi::BlitJob job;
    job.dst = &band;
    job.dstRect = RECT{0, 0, f.width, n};
    job.dstClip = job.dstRect;
    job.src = &src;
    job.srcRect = RECT{0, top, f.width, top + n};
    job.srcLimit = RECT{0, 0, src.width, src.height};
    gdi::ConversionStore store;
    // Reading out uses no DC palette or preferred colours; d only supplies the monochrome key.
    job.conversion = gdi::PrepareConversion(src, gdi::KeyFor(d, src), band, nullptr, nullptr, nullptr, false, store);
    gdi::RunBlit(job);
    return n;
}

UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colours) {
    gdi::Bitmap* b = gdi::SelectedDibSection(dc);
    if (b == nullptr || colours == nullptr || start >= static_cast<UINT>(b->colorCount))
        return 0;
    // Counts are clipped to the table. For example, with 256 entries, start 250 and count 10 copy
    // 6.
    const UINT n = std::min<UINT>(count, static_cast<UINT>(b->colorCount) - start);
    std::memcpy(colours, b->colors + start, n * sizeof(RGBQUAD));
    return n;
}

UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colours) {
    gdi::Bitmap* b = gdi::SelectedDibSection(dc);
    if (b == nullptr || colours == nullptr || start >= static_cast<UINT>(b->colorCount))
        return 0;
    // Only the entries are changed; the pixel indices stay as they are.
    const UINT n = std::min<UINT>(count, static_cast<UINT>(b->colorCount) - start);
    std::memcpy(b->colors + start, colours, n * sizeof(RGBQUAD));
    return n;
}

HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name) {
    HRSRC found = FindResourceA(reinterpret_cast<HMODULE>(instance), name, RT_BITMAP);
    const auto* bytes = found != nullptr ? static_cast<const uint8_t*>(LockResource(
                                               LoadResource(reinterpret_cast<HMODULE>(instance), found)))
                                         : nullptr;
    const DWORD size = found != nullptr ? SizeofResource(reinterpret_cast<HMODULE>(instance), found) : 0;
    // Missing resources and resources shorter than the basic header both answer null.
    if (bytes == nullptr || size < sizeof(BITMAPINFOHEADER))
        return nullptr;
    BITMAPINFOHEADER header;
    std::memcpy(&header, bytes, sizeof header);
    // Only uncompressed bitmaps of up to 8 bits, whose colour table and rows
    // lie inside the resource.
    if (header.biSize < sizeof header || header.biSize > size || header.biCompression != 0 || header.biWidth <= 0 ||
        header.biHeight == 0 || header.biWidth > gdi::kMaxDibSide || header.biHeight > gdi::kMaxDibSide ||
        header.biHeight < -gdi::kMaxDibSide ||
        (header.biBitCount != 1 && header.biBitCount != 4 && header.biBitCount != 8))
        return nullptr;
    // A biClrUsed of 0 means a full table, for example 16 entries at 4 bits. More entries than the
    // depth allows is refused.
    const uint64_t colours = header.biClrUsed != 0 ? header.biClrUsed : (uint64_t{1} << header.biBitCount);
    if (colours > (uint64_t{1} << header.biBitCount))
        return nullptr;
    // The pixels start right after the colour table. Table and rows are summed in 64 bits before
    // being checked against the resource size.
    const uint64_t table = header.biSize + colours * sizeof(RGBQUAD);
    const uint64_t rows = static_cast<uint64_t>(gdi::RowBytes(header.biWidth, header.biBitCount, 4)) *
                          static_cast<uint64_t>(header.biHeight < 0 ? -int64_t{header.biHeight} : header.biHeight);
    if (table + rows > size)
        return nullptr;
    // The colour table is read through a BITMAPINFO of full size.
    std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
    std::memcpy(info.data(), &header, sizeof header);
    // The copy's header is set to the basic size, so the table follows it directly even when the
    // resource's header was larger. Unused entries stay zero.
    reinterpret_cast<BITMAPINFOHEADER*>(info.data())->biSize = sizeof header;
    std::memcpy(info.data() + sizeof header, bytes + header.biSize, static_cast<size_t>(colours) * sizeof(RGBQUAD));
    // The screen DC is held only for the creation and is released before returning.
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBitmap(screen, reinterpret_cast<const BITMAPINFOHEADER*>(info.data()), CBM_INIT, bytes + table,
                                    reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // Null when CreateDIBitmap refused the data.
    return bitmap;
}
