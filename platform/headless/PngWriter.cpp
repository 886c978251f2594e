/*
 * Writes pictures as PNG through libpng in two ways. WritePng8 writes a 256-colour indexed picture
 * straight to a file. EncodePng24 gathers a true-colour picture into a byte vector through a write
 * callback. Both point a table of row pointers into the caller's pixels and give it to libpng with
 * png_set_rows. Both rely on libpng's setjmp recovery: an error longjmps back, the result becomes
 * false or empty, and the write structures are destroyed on either path.
 */
#include "platform/headless/PngWriter.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace platform {

bool WritePng8(const std::string& path, const uint8_t* pixels, int width, int height, int stride,
               const uint8_t* palette) {
    // A stride below width could not hold a row of width indices, so such input is refused before
    // the file is opened.
    if (pixels == nullptr || palette == nullptr || width <= 0 || height <= 0 || stride < width)
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // The info struct is made only when the write struct exists, so the one null test below covers
    // both failures.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        return false;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(pixels + static_cast<size_t>(y) * stride);
    // All 256 entries are read whatever indices the pixels use, so the palette must hold 768
    // bytes; entry 2 comes from bytes 6, 7 and 8.
    png_color colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = png_color{palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]};
    bool ok = false;
    // A libpng error longjmps back here with a nonzero value, which skips the writing and leaves
    // ok false.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE(png, info, colours, 256);
        png_set_rows(png, info, rows.data());
        png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    // The result of fclose counts too, since buffered bytes can still fail to reach the disk on
    // close.
    return std::fclose(file) == 0 && ok;
}

namespace {

// The write callback: the io pointer is the vector given to png_set_write_fn, and each chunk is
// appended to it.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

} // namespace

std::vector<uint8_t> EncodePng24(const uint8_t* rgb, int width, int height) {
    std::vector<uint8_t> out;
    if (rgb == nullptr || width <= 0 || height <= 0)
        return out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(rgb + static_cast<size_t>(y) * width * 3);
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &out, AppendBytes, NoFlush);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_rows(png, info, rows.data());
        png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    } else {
        // A failure part way leaves partial bytes behind; clearing them makes failure the empty
        // vector the header promises.
        out.clear();
    }
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace platform
