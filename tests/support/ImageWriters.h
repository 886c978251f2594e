// Small picture files made by our own code, for the reader tests, the fuzz
// seed corpus and the benchmarks: 8-bit BMP files (plain or run-length
// coded), GIF files with a real LZW coder, and PNG files through libpng's
// write side. Pixels are given top row first, one byte each.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace imagewriters {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(Bytes& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// ---- BMP ----------------------------------------------------------------------
struct BmpOptions {
    bool topDown = false;
    uint32_t colours = 256; // entries in the colour table (biClrUsed, 0 when 256)
    uint32_t compression = 0;
    uint16_t bitCount = 8;
};

// The colour of table entry i: any fixed table serves, the readers do not use it.
inline void PutColourTable(Bytes& out, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        out.push_back(static_cast<uint8_t>(i));
        out.push_back(static_cast<uint8_t>(255 - i));
        out.push_back(static_cast<uint8_t>(i * 3));
        out.push_back(0);
    }
}

// A BMP file around a header and the given pixel data (rows or RLE8 codes).
inline Bytes BmpWithData(int32_t width, int32_t height, const Bytes& data, const BmpOptions& o) {
    Bytes out;
    const uint32_t tableBytes = 4 * o.colours;
    const uint32_t offset = 14 + 40 + tableBytes;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + static_cast<uint32_t>(data.size()));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(o.topDown ? -height : height));
    Put16(out, 1);
    Put16(out, o.bitCount);
    Put32(out, o.compression);
    Put32(out, static_cast<uint32_t>(data.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, o.colours == 256 ? 0 : o.colours);
    Put32(out, 0);
    PutColourTable(out, o.colours);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// An uncompressed 8-bit BMP of the pixels (top row first).
inline Bytes Bmp8(int32_t width, int32_t height, const Bytes& pixels, BmpOptions o = {}) {
    const int32_t stride = (width + 3) & ~3;
    Bytes rows(static_cast<size_t>(stride) * height, 0);
    for (int32_t y = 0; y < height; ++y) {
        const int32_t stored = o.topDown ? y : height - 1 - y;
        std::memcpy(rows.data() + static_cast<size_t>(stored) * stride, pixels.data() + static_cast<size_t>(y) * width,
                    static_cast<size_t>(width));
    }
    return BmpWithData(width, height, rows, o);
}

// RLE8 codes of the pixels: runs of equal bytes, absolute runs for the rest,
// an end of line after each row and an end of bitmap.
inline Bytes Rle8Encode(int32_t width, int32_t height, const Bytes& pixels) {
    Bytes out;
    for (int32_t y = height - 1; y >= 0; --y) {
        const uint8_t* row = pixels.data() + static_cast<size_t>(y) * width;
        int32_t x = 0;
        while (x < width) {
            int32_t run = 1;
            while (x + run < width && run < 255 && row[x + run] == row[x])
                ++run;
            if (run >= 3 || width - x < 3) {
                out.push_back(static_cast<uint8_t>(run));
                out.push_back(row[x]);
                x += run;
                continue;
            }
            int32_t n = 0;
            while (x + n < width && n < 255 &&
                   !(x + n + 2 < width && row[x + n] == row[x + n + 1] && row[x + n] == row[x + n + 2]))
                ++n;
            if (n < 3) {
                out.push_back(1);
                out.push_back(row[x]);
                ++x;
                continue;
            }
            out.push_back(0);
            out.push_back(static_cast<uint8_t>(n));
            out.insert(out.end(), row + x, row + x + n);
            if (n & 1)
                out.push_back(0);
            x += n;
        }
        out.push_back(0);
        out.push_back(y == 0 ? 1 : 0);
    }
    return out;
}

inline Bytes BmpRle8(int32_t width, int32_t height, const Bytes& codes) {
    BmpOptions o;
    o.compression = 1;
    return BmpWithData(width, height, codes, o);
}

// ---- GIF ----------------------------------------------------------------------
// LZW codes of the bytes with root size s, packed least-significant bit first.
inline Bytes LzwEncode(const Bytes& data, int rootSize) {
    Bytes out;
    uint32_t acc = 0;
    int bits = 0;
    int width = rootSize + 1;
    const int clear = 1 << rootSize;
    const int end = clear + 1;
    int next = clear + 2;
    // The width grows as the decoder's does: once the table it holds after
    // this code fills the current width.
    auto emit = [&](int code) {
        acc |= static_cast<uint32_t>(code) << bits;
        bits += width;
        while (bits >= 8) {
            out.push_back(static_cast<uint8_t>(acc));
            acc >>= 8;
            bits -= 8;
        }
        if (code != clear && next >= (1 << width) && width < 12)
            ++width;
    };
    std::unordered_map<uint32_t, int> table;
    emit(clear);
    if (data.empty()) {
        emit(end);
        if (bits > 0)
            out.push_back(static_cast<uint8_t>(acc));
        return out;
    }
    int prefix = data[0];
    for (size_t i = 1; i < data.size(); ++i) {
        const uint8_t c = data[i];
        const uint32_t key = static_cast<uint32_t>(prefix) << 8 | c;
        auto it = table.find(key);
        if (it != table.end()) {
            prefix = it->second;
            continue;
        }
        emit(prefix);
        if (next < 4096) {
            table[key] = next++;
        } else {
            emit(clear);
            table.clear();
            next = clear + 2;
            width = rootSize + 1;
        }
        prefix = c;
    }
    emit(prefix);
    emit(end);
    if (bits > 0)
        out.push_back(static_cast<uint8_t>(acc));
    return out;
}

inline void PutSubBlocks(Bytes& out, const Bytes& data) {
    for (size_t at = 0; at < data.size(); at += 255) {
        const size_t n = std::min<size_t>(255, data.size() - at);
        out.push_back(static_cast<uint8_t>(n));
        out.insert(out.end(), data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + n));
    }
    out.push_back(0);
}

// The rows of a top-down picture in the order of the GIF interlace passes.
inline Bytes InterlacedRows(int width, int height, const Bytes& pixels) {
    Bytes out;
    for (const auto& [start, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}})
        for (int y = start; y < height; y += step)
            out.insert(out.end(), pixels.begin() + static_cast<long>(y) * width,
                       pixels.begin() + static_cast<long>(y + 1) * width);
    return out;
}

struct GifOptions {
    int rootSize = 8;
    bool globalTable = true;
    bool localTable = false;
    bool interlaced = false; // rows sent in the four interlace passes
    bool extensions = false; // graphic control, comment and application blocks first
    bool secondImage = false;
};

inline Bytes Gif(int width, int height, const Bytes& pixels, const GifOptions& o = {}) {
    Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
    Put16(out, static_cast<uint32_t>(width));
    Put16(out, static_cast<uint32_t>(height));
    out.push_back(o.globalTable ? 0x87 : 0x00); // 256 entries
    out.push_back(0);
    out.push_back(0);
    if (o.globalTable)
        for (int i = 0; i < 256; ++i)
            out.insert(out.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)});
    if (o.extensions) {
        out.insert(out.end(), {0x21, 0xF9, 4, 0, 0, 0, 0, 0});
        out.insert(out.end(), {0x21, 0xFE});
        PutSubBlocks(out, Bytes{'o', 'u', 'r', 's'});
        out.insert(out.end(), {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'});
        PutSubBlocks(out, Bytes{1, 0, 0});
    }
    auto image = [&](const Bytes& px) {
        out.push_back(0x2C);
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, static_cast<uint32_t>(width));
        Put16(out, static_cast<uint32_t>(height));
        out.push_back(static_cast<uint8_t>((o.localTable ? 0x81 : 0) | (o.interlaced ? 0x40 : 0)));
        if (o.localTable)
            out.insert(out.end(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        out.push_back(static_cast<uint8_t>(o.rootSize));
        PutSubBlocks(out, LzwEncode(o.interlaced ? InterlacedRows(width, height, px) : px, o.rootSize));
    };
    image(pixels);
    if (o.secondImage)
        image(Bytes(pixels.size(), 0));
    out.push_back(0x3B);
    return out;
}

// ---- PNG ----------------------------------------------------------------------
struct PngOptions {
    int colorType = PNG_COLOR_TYPE_PALETTE;
    int bitDepth = 8;
    bool interlaced = false;
    bool palette = true; // a PLTE chunk (always for paletted pictures)
    int paletteSize = 256;
};

// rows: each row's samples as the colour type and depth store them, packed.
inline Bytes Png(int width, int height, const std::vector<Bytes>& rows, const PngOptions& o = {}) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, size_t n) {
            auto* o2 = static_cast<Bytes*>(png_get_io_ptr(p));
            o2->insert(o2->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), o.bitDepth,
                 o.colorType, o.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette(static_cast<size_t>(o.paletteSize));
    for (int i = 0; i < o.paletteSize; ++i)
        palette[static_cast<size_t>(i)] =
            png_color{static_cast<png_byte>(i), static_cast<png_byte>(255 - i), static_cast<png_byte>((i * 7) & 0xFF)};
    if (o.palette)
        png_set_PLTE(png, info, palette.data(), o.paletteSize);
    png_write_info(png, info);
    std::vector<png_bytep> pointers;
    for (const Bytes& r : rows)
        pointers.push_back(const_cast<png_bytep>(r.data()));
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace imagewriters
