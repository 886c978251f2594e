// Picture files damaged in the ways the readers find out, each made from a
// whole picture of our own writers: cut short, or broken in a header or in
// its data. None of them may give an image, and none is a want of memory.
#pragma once

#include "tests/support/ImageWriters.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace imagewriters {

struct DamagedPicture {
    const char* why;
    Bytes bytes;
};
// For the names of parameterised tests.
inline void PrintTo(const DamagedPicture& picture, std::ostream* out) { *out << picture.why; }

inline Bytes Cut(const Bytes& bytes, size_t length) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<long>(std::min(length, bytes.size())));
}

inline std::vector<DamagedPicture> DamagedPictures() {
    constexpr int kWidth = 8, kHeight = 6;
    Bytes pixels(kWidth * kHeight);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(20 + i);
    std::vector<Bytes> rows;
    for (int y = 0; y < kHeight; ++y)
        rows.emplace_back(pixels.begin() + y * kWidth, pixels.begin() + (y + 1) * kWidth);

    const Bytes bmp = Bmp8(kWidth, kHeight, pixels);
    Bytes fourBits = bmp;
    fourBits[14 + 14] = 4; // biBitCount
    // An RLE8 picture that says its rows run from the top.
    Bytes rleTopDown = BmpRle8(kWidth, kHeight, Rle8Encode(kWidth, kHeight, pixels));
    for (int i = 0; i < 4; ++i)
        rleTopDown[14 + 8 + i] = static_cast<uint8_t>(static_cast<uint32_t>(-kHeight) >> (8 * i)); // biHeight

    // Without a global colour table the image starts at byte 13: its
    // descriptor, then the root size at byte 23.
    GifOptions plain;
    plain.globalTable = false;
    const Bytes gif = Gif(kWidth, kHeight, pixels, plain);
    Bytes badRoot = gif;
    badRoot[23] = 12;
    Bytes noImage = Cut(gif, 13);
    noImage.push_back(0x3B); // the trailer

    const Bytes png = Png(kWidth, kHeight, rows);
    const std::string text(png.begin(), png.end());
    Bytes badChecksum = png;
    badChecksum[text.find("IDAT") + 6] ^= 0x55;
    Bytes noWidth = png;
    for (size_t i = 16; i < 20; ++i) // the IHDR's width
        noWidth[i] = 0;

    return {
        {"an empty file", {}},
        {"text", {'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}},
        {"a BMP cut in its file header", Cut(bmp, 10)},
        {"a BMP cut in its pixels", Cut(bmp, bmp.size() - 10)},
        {"a BMP whose header is all ones", [] {
             Bytes ones(62, 0xFF);
             ones[0] = 'B';
             ones[1] = 'M';
             return ones;
         }()},
        {"a BMP of 4 bits a pixel", fourBits},
        {"an RLE8 BMP stored top down", rleTopDown},
        {"a GIF cut in its header", Cut(gif, 10)},
        {"a GIF cut in its image descriptor", Cut(gif, 18)},
        {"a GIF of root size 12", badRoot},
        {"a GIF without an image", noImage},
        {"a PNG cut in its data", Cut(png, png.size() - 20)},
        {"a PNG whose data fails its checksum", badChecksum},
        {"a PNG of width 0", noWidth},
    };
}

} // namespace imagewriters
