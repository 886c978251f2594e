#include "graphics/readers/VZCPngLoader.h"

#include "foundation/FileAccess.h"
#include "foundation/TitleGlobals.h"
#include "graphics/VZCDCPool.h"
#include "graphics/VZCPalette.h"
#include "platform/win.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Reads from the file in pieces this large: a title's picture in one or two.
constexpr int32_t kReadAhead = 64 * 1024;
constexpr size_t kSignatureSize = 8;
// The most memory libpng may ask for in one piece: the rows of the largest
// image allowed and a little more. Ancillary chunks (text, suggested
// palettes, profiles) are not kept beyond a megabyte: a chunk whose length
// says more is passed over instead of being allocated.
constexpr size_t kMaxLibraryAllocation = static_cast<size_t>(kMaxImageBytes) + (size_t{1} << 20);
constexpr size_t kMaxChunkAllocation = size_t{1} << 20;

// Everything a load holds that must outlive a jump out of libpng.
struct PngLoad {
    HFILE file = -1;
    std::unique_ptr<uint8_t[]> buffer;
    int32_t have = 0;
    int32_t next = 0;
    int32_t code = kPngCorrupt; // what a jump out of libpng answers
    VZCImage image;
    HGLOBAL rowTable = nullptr;
};

void ReadData(png_structp png, png_bytep out, size_t length) {
    auto* load = static_cast<PngLoad*>(png_get_io_ptr(png));
    while (length > 0) {
        if (load->next == load->have) {
            const int32_t got = ReadFileHuge(load->file, load->buffer.get(), kReadAhead);
            if (got <= 0)
                png_error(png, "the file ends early");
            load->have = got;
            load->next = 0;
        }
        const size_t n = std::min(length, static_cast<size_t>(load->have - load->next));
        std::memcpy(out, load->buffer.get() + load->next, n);
        load->next += static_cast<int32_t>(n);
        out += n;
        length -= n;
    }
}

[[noreturn]] void OnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

png_voidp Allocate(png_structp png, png_alloc_size_t size) {
    if (size == 0 || size > kMaxLibraryAllocation)
        return nullptr; // a size the data asked for: the file is at fault
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, size);
    void* memory = block != nullptr ? GlobalLock(block) : nullptr;
    if (memory == nullptr) {
        if (block != nullptr)
            GlobalFree(block);
        // The jump that follows is for want of memory, not for a broken file.
        if (auto* load = static_cast<PngLoad*>(png_get_mem_ptr(png)))
            load->code = kPngNoResources;
    }
    return memory;
}

void Release(png_structp, png_voidp memory) {
    if (memory == nullptr)
        return;
    HGLOBAL block = GlobalHandle(memory);
    GlobalUnlock(block);
    GlobalFree(block);
}

bool IsTrueColorDisplay() {
    HDC screen = GetDC(nullptr);
    const bool trueColor = screen != nullptr && GetDeviceCaps(screen, NUMCOLORS) < 0;
    if (screen != nullptr)
        ReleaseDC(nullptr, screen);
    return trueColor;
}

// Asks libpng for rows that are palette indices (or, on a true-colour
// display, blue-green-red triples) of 8 bits: answers whether they are 24-bit.
bool SetTransforms(png_structp png, png_infop info) {
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (bitDepth < 8) {
        if (colorType == PNG_COLOR_TYPE_GRAY)
            png_set_expand_gray_1_2_4_to_8(png);
        else
            png_set_packing(png);
    }
    if ((colorType & PNG_COLOR_MASK_ALPHA) != 0)
        png_set_strip_alpha(png);
    bool trueColor = false;
    if (colorType == PNG_COLOR_TYPE_RGB || colorType == PNG_COLOR_TYPE_RGB_ALPHA) {
        png_set_bgr(png);
        trueColor = IsTrueColorDisplay();
        png_colorp palette = nullptr;
        int count = 0;
        if (png_get_PLTE(png, info, &palette, &count) != 0 && count > 0) {
            // A suggested palette: the picture becomes 8-bit on any display.
            // libpng matches RGB pixels to a palette only with its full
            // quantize; without it the rows would stay RGB.
            png_uint_16p histogram = nullptr;
            png_get_hIST(png, info, &histogram);
            png_set_quantize(png, palette, count, 256, histogram, 1);
            trueColor = false;
        } else if (!trueColor) {
            RGBQUAD colors[256];
            PaletteColorTable(GetCurrentPalette(), colors);
            png_color table[256];
            for (int i = 0; i < 256; ++i)
                table[i] = png_color{colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue};
            png_set_quantize(png, table, 256, 256, nullptr, 1);
        }
    }
    // Paletted pictures keep their indices and grey ones their levels, both
    // taken as indices of the current palette.
    png_set_interlace_handling(png);
    return trueColor;
}

int32_t ReadSteps(png_structp png, png_infop info, PngLoad& load) {
    png_set_read_fn(png, &load, ReadData);
    png_byte signature[kSignatureSize] = {};
    ReadData(png, signature, kSignatureSize);
    if (png_sig_cmp(signature, 0, kSignatureSize) != 0)
        return kPngBadSignature;
    png_set_sig_bytes(png, kSignatureSize);
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_set_chunk_malloc_max(png, kMaxChunkAllocation);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const bool trueColor = SetTransforms(png, info);
    const int32_t bitsPerPixel = trueColor ? 24 : 8;
    if (!IsImageSizeAllowed(width, height, bitsPerPixel))
        return kPngUnsupported;
    png_read_update_info(png, info);
    // Every row libpng writes must be exactly a row of the image.
    if (png_get_rowbytes(png, info) != size_t{width} * static_cast<size_t>(bitsPerPixel / 8))
        return kPngUnsupported;

    HDC dc = GetDCPool().Acquire();
    if (dc == nullptr)
        return kPngNoResources;
    const auto w = static_cast<int16_t>(width);
    const auto h = static_cast<int16_t>(-static_cast<int32_t>(height));
    load.image = trueColor ? CreateImage24(dc, w, h, nullptr, nullptr)
                           : CreateImage8(dc, GetCurrentPalette(), w, h, nullptr, nullptr);
    GetDCPool().Release(dc);
    auto* bits = static_cast<uint8_t*>(GetImageBits(load.image));
    if (IsEmptyHandle(load.image) || bits == nullptr)
        return kPngNoResources;

    load.rowTable = GlobalAlloc(GMEM_FIXED, sizeof(png_bytep) * height);
    auto* rows = load.rowTable != nullptr ? static_cast<png_bytep*>(GlobalLock(load.rowTable)) : nullptr;
    if (rows == nullptr)
        return kPngNoResources;
    const int64_t stride = ImageStride(width, bitsPerPixel);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = bits + (load.image.IsTopDown() ? y : height - 1 - y) * stride;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return kPngOk;
}

// Nothing with a destructor lives in this frame: libpng's failures jump back here.
int32_t ReadGuarded(png_structp png, png_infop info, PngLoad& load) {
    if (setjmp(png_jmpbuf(png)) != 0)
        return load.code;
    return ReadSteps(png, info, load);
}

} // namespace

int32_t LoadPngFile(HFILE file, const char*, VZCImage& image) {
    image.Clear();
    PngLoad load;
    load.file = file;
    load.buffer.reset(new (std::nothrow) uint8_t[kReadAhead]);
    if (load.buffer == nullptr)
        return kPngNoResources;
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning, &load, Allocate,
                                               Release);
    if (png == nullptr)
        return kPngNoResources;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return kPngNoResources;
    }
    const int32_t code = ReadGuarded(png, info, load);
    png_destroy_read_struct(&png, &info, nullptr);
    if (load.rowTable != nullptr) {
        GlobalUnlock(load.rowTable);
        GlobalFree(load.rowTable);
    }
    if (code != kPngOk) {
        if (!IsEmptyHandle(load.image))
            DeleteObject(load.image.GetHandle());
        return code;
    }
    image = load.image;
    return kPngOk;
}
