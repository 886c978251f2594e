/*
 * Checks CopyPixelBlock against a model worked out one pixel at a time; CopyPixelBlock copies a
 * rectangle of pixels between two bit buffers, each described by a BITMAPINFOHEADER. Buffer owns a
 * bit vector of exactly the image's size, prefilled with 0xEE so that pixels left untouched stay
 * recognisable. It addresses pixels by picture row whatever order the rows are stored in. Expected
 * copies the destination and applies the rectangle, clipping and key rules to each pixel. Each
 * test fills a source with numbered pixels, calls CopyFrom and compares the destination with the
 * model or with chosen pixels, covering both row orders, colour keys, palette lookup into 24 bits,
 * index maps, clipping and refused input.
 */
#include "graphics/VZCPixelCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The bits of an image in memory of exactly its size (the sanitizer build
// catches any read or write beyond), addressed by picture row.
struct Buffer {
    // Tells CopyPixelBlock the image's shape; a negative biHeight marks rows stored top-down, and
    // At reads that sign back to pick the memory row.
    BITMAPINFOHEADER header{};
    std::vector<uint8_t> bits;
    // Whole bytes per pixel, 1 for 8 bits and 3 for 24; the division by 8 drops any remainder.
    int bytesPerPixel;
    Buffer(int w, int h, int bpp, bool topDown) : bytesPerPixel(bpp / 8) {
        header.biSize = sizeof header;
        header.biWidth = w;
        header.biHeight = topDown ? -h : h;
        header.biPlanes = 1;
        header.biBitCount = static_cast<WORD>(bpp);
        // Every byte, row padding included, starts as 0xEE so that pixels the copy must leave
        // alone can be told from copied ones; the vector holds Stride times height bytes with
        // nothing spare.
        bits.assign(static_cast<size_t>(Stride() * h), 0xEE);
    }
    int Width() const { return header.biWidth; }
    int Height() const { return std::abs(header.biHeight); }
    // Rows are padded up to a multiple of 4 bytes: a 7-pixel 8-bit row takes 8 bytes, and a
    // 3-pixel 24-bit row takes 9 bytes rounded up to 12.
    int Stride() const { return (Width() * bytesPerPixel + 3) & ~3; }
    uint8_t* At(int x, int y) {
        // Picture row y is memory row y when the image is stored top-down and is counted from the
        // end when it is bottom-up, so in a bottom-up image 5 high, y = 0 is memory row 4.
        const int row = header.biHeight < 0 ? y : Height() - 1 - y;
        return bits.data() + row * Stride() + x * bytesPerPixel;
    }
    // Gives each byte a value from 1 to 250 that depends on x, y and channel k, so a byte in the
    // wrong place shows; x = 2, y = 1, k = 0 gives 1 + 12 = 13. Zero never comes out, so a test
    // can use 0 as a key.
    void FillNumbered() {
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                for (int k = 0; k < bytesPerPixel; ++k)
                    At(x, y)[k] = static_cast<uint8_t>(1 + (x + 10 * y + 50 * k) % 250);
    }
    // Passes both headers and both bit arrays, and returns CopyPixelBlock's result, which the
    // tests expect to be 1 on success and 0 on refusal.
    VZCBool CopyFrom(Buffer& src, const VZCPixelCopy& copy) {
        return CopyPixelBlock(bits.data(), &header, src.bits.data(), &src.header, copy);
    }
};

// Sets only the two rectangles; callers set the key, colours and flags afterwards where a test
// needs them.
VZCPixelCopy Copy(VZCRect src, VZCRect dst) {
    VZCPixelCopy c;
    c.srcRect = src;
    c.dstRect = dst;
    return c;
}

// What a copy must leave, worked out pixel by pixel in picture coordinates:
// destination pixel (x, y) takes source pixel (x - dst.left + src.left, ...)
// when both lie in their images and within the common extent of the rectangles.
std::vector<uint8_t> Expected(Buffer& dst, Buffer& src, const VZCPixelCopy& c, bool keyed) {
    // Working on a copy of the destination means pixels that are outside the block, keyed out or
    // clipped keep their present bytes, which are 0xEE in these tests.
    Buffer out = dst;
    // Only the overlap of the two rectangle sizes is walked: a source 4 wide and a destination 2
    // wide copy 2 columns.
    const int w = std::min(c.dstRect.Width(), c.srcRect.Width()), h = std::min(c.dstRect.Height(), c.srcRect.Height());
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int dx = c.dstRect.m_Left + i, dy = c.dstRect.m_Top + j;
            const int sx = c.srcRect.m_Left + i, sy = c.srcRect.m_Top + j;
            // A pixel is dropped when either of its ends falls outside its image, so clipping one
            // side never shifts the other: with dstRect.m_Left = -2 and srcRect.m_Left = 0,
            // destination x = 0 takes source column 2.
            if (dx < 0 || dy < 0 || dx >= dst.Width() || dy >= dst.Height() || sx < 0 || sy < 0 ||
                sx >= src.Width() || sy >= src.Height())
                continue;
            // Only the first byte is compared with key, so this model of keying fits 8-bit
            // sources; 24-bit keys are checked by their own test.
            if (keyed && *src.At(sx, sy) == c.key)
                continue;
            // Copies the source's bytes as they are, which assumes both images have the same
            // depth; palette lookups are checked separately.
            std::memcpy(out.At(dx, dy), src.At(sx, sy), static_cast<size_t>(src.bytesPerPixel));
        }
    return out.bits;
}

// Each of the eight mixes of source order, destination order and keying is compared byte for byte
// with the model, row padding included.
TEST(VZCPixelCopyTest, EightBitCopiesKeepThePictureUprightInEveryRowOrder) {
    for (bool srcTopDown : {false, true})
        for (bool dstTopDown : {false, true})
            for (bool keyed : {false, true}) {
                SCOPED_TRACE(testing::Message() << "source top-down " << srcTopDown << ", destination top-down "
                                                << dstTopDown << ", keyed " << keyed);
                Buffer src(6, 5, 8, srcTopDown), dst(7, 6, 8, dstTopDown);
                src.FillNumbered();
                // A few key pixels, one of them in the middle of an 8-byte run.
                *src.At(1, 1) = *src.At(3, 2) = *src.At(4, 3) = 99;
                // Source columns 1 to 4 and rows 1 to 3 go to destination columns 2 to 5 and rows
                // 1 to 3, so source (1, 1), set to 99, lands on destination (2, 1).
                VZCPixelCopy c = Copy(VZCRect(1, 1, 5, 4), VZCRect(2, 1, 6, 4));
                c.transparent = keyed;
                c.key = 99;
                const auto expected = Expected(dst, src, c, keyed);
                EXPECT_EQ(dst.CopyFrom(src, c), 1);
                EXPECT_EQ(dst.bits, expected);
                // The picture's top-left pixel of the block landed at the block's top-left.
                EXPECT_EQ(*dst.At(2, 1), keyed ? 0xEE : 99);
                // The next source pixel of the row must sit one column to the right; swapped rows
                // or a reversed row would break this.
                EXPECT_EQ(*dst.At(3, 1), src.At(2, 1)[0]);
            }
}

// Long rows go in wide pieces with a short rest; the key may sit at any
// position of a piece, also at its ends.
TEST(VZCPixelCopyTest, LongRowsCopyWholeInEveryRowOrderAndSkipEveryKeyPixel) {
    // 150 columns with a key every fifth pixel on a rotating row, plus keys at 63, 64 and the last
    // column, put key bytes at many offsets within a row.
    constexpr int kWidth = 150, kHeight = 3;
    for (bool dstTopDown : {false, true})
        for (bool keyed : {false, true}) {
            SCOPED_TRACE(testing::Message() << "destination top-down " << dstTopDown << ", keyed " << keyed);
            // The source is always top-down here, so only the destination's row order varies.
            Buffer src(kWidth, kHeight, 8, true), dst(kWidth, kHeight, 8, dstTopDown);
            src.FillNumbered();
            for (int x = 0; x < kWidth; x += 5)
                *src.At(x, x % 3) = 0;
            *src.At(63, 0) = *src.At(64, 1) = *src.At(kWidth - 1, 2) = 0;
            VZCPixelCopy c = Copy(VZCRect(0, 0, kWidth, kHeight), VZCRect(0, 0, kWidth, kHeight));
            c.transparent = keyed;
            c.key = 0;
            const auto expected = Expected(dst, src, c, keyed);
            EXPECT_EQ(dst.CopyFrom(src, c), 1);
            EXPECT_EQ(dst.bits, expected);
        }
}

// Each case puts a rectangle partly or wholly outside its image; the model drops only the pixels
// outside, so any shift of the pixels kept shows up as a mismatch.
TEST(VZCPixelCopyTest, RectanglesOutsideEitherImageStayAligned) {
    const struct {
        const char* why;
        VZCRect src;
        VZCRect dst;
    } cases[] = {
        {"destination left of the image", VZCRect(0, 0, 4, 3), VZCRect(-2, 1, 2, 4)},
        {"destination above the image", VZCRect(0, 0, 4, 3), VZCRect(1, -2, 5, 1)},
        {"destination past the right edge", VZCRect(0, 0, 4, 3), VZCRect(4, 1, 8, 4)},
        {"destination past the bottom", VZCRect(0, 0, 4, 3), VZCRect(1, 4, 5, 7)},
        {"source left of the image", VZCRect(-3, 0, 2, 3), VZCRect(0, 0, 5, 3)},
        {"source above the image", VZCRect(1, -2, 5, 2), VZCRect(0, 0, 4, 4)},
        {"source past the right edge", VZCRect(3, 0, 9, 2), VZCRect(0, 0, 6, 2)},
        {"source past the bottom", VZCRect(0, 3, 3, 9), VZCRect(0, 0, 3, 6)},
        {"both outside, opposite corners", VZCRect(-1, -1, 7, 7), VZCRect(-3, 2, 5, 10)},
        {"rectangles of different sizes", VZCRect(1, 1, 5, 2), VZCRect(0, 0, 2, 5)},
        {"nothing in common", VZCRect(0, 0, 3, 3), VZCRect(20, 20, 23, 23)},
        {"source entirely outside", VZCRect(-9, -9, -1, -1), VZCRect(0, 0, 8, 8)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.why);
        for (bool topDown : {false, true}) {
            // Source and destination always differ in row order, and both ways round are tried for
            // every case.
            Buffer src(5, 4, 8, topDown), dst(6, 5, 8, !topDown);
            src.FillNumbered();
            const VZCPixelCopy c = Copy(k.src, k.dst);
            const auto expected = Expected(dst, src, c, false);
            // Clipped, disjoint and wholly outside rectangles all still count as success and
            // return 1.
            EXPECT_EQ(dst.CopyFrom(src, c), 1);
            EXPECT_EQ(dst.bits, expected);
        }
    }
}

TEST(VZCPixelCopyTest, WholeImagesOfOneShapeCopyAsOneBlock) {
    for (bool topDown : {false, true}) {
        Buffer src(8, 4, 8, topDown), dst(8, 4, 8, topDown);
        src.FillNumbered();
        // Source rows 1 and 2 go down one row to destination rows 2 and 3 across the full width,
        // while destination row 1 keeps its 0xEE fill.
        EXPECT_EQ(dst.CopyFrom(src, Copy(VZCRect(0, 1, 8, 3), VZCRect(0, 2, 8, 4))), 1);
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(*dst.At(x, 1), 0xEE);
            EXPECT_EQ(*dst.At(x, 2), *src.At(x, 1));
            EXPECT_EQ(*dst.At(x, 3), *src.At(x, 2));
        }
    }
}

TEST(VZCPixelCopyTest, EightBitIntoTrueColourLooksUpTheColours) {
    RGBQUAD colors[256];
    for (int i = 0; i < 256; ++i)
        colors[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i / 2), static_cast<BYTE>(255 - i), 0};
    for (bool keyed : {false, true}) {
        // An 8-bit bottom-up source goes into a 24-bit top-down destination; c.colors supplies the
        // lookup that RefusesWhatItCannotCopy shows is required.
        Buffer src(3, 2, 8, false), dst(3, 2, 24, true);
        src.FillNumbered();
        *src.At(1, 0) = 42;
        VZCPixelCopy c = Copy(VZCRect(0, 0, 3, 2), VZCRect(0, 0, 3, 2));
        c.colors = colors;
        c.transparent = keyed;
        c.key = 42;
        ASSERT_EQ(dst.CopyFrom(src, c), 1);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                const uint8_t* p = dst.At(x, y);
                if (keyed && x == 1 && y == 0) {
                    EXPECT_EQ(p[0], 0xEE);
                    continue;
                }
                const RGBQUAD& q = colors[*src.At(x, y)];
                // 24-bit pixels store blue, green and red in that byte order.
                EXPECT_EQ(p[0], q.rgbBlue);
                EXPECT_EQ(p[1], q.rgbGreen);
                EXPECT_EQ(p[2], q.rgbRed);
            }
    }
}

TEST(VZCPixelCopyTest, TrueColourKeyedCopySkipsTheKeyColour) {
    Buffer src(4, 2, 24, true), dst(4, 2, 24, false);
    src.FillNumbered();
    // Only source (2, 1) carries the key colour, which for 24-bit pixels is given through
    // keyColor.
    uint8_t* key = src.At(2, 1);
    key[0] = 10; // blue
    key[1] = 20; // green
    key[2] = 30; // red
    VZCPixelCopy c = Copy(VZCRect(0, 0, 4, 2), VZCRect(0, 0, 4, 2));
    c.transparent = 1;
    c.keyColor = RGBQUAD{10, 20, 30, 0};
    ASSERT_EQ(dst.CopyFrom(src, c), 1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(dst.At(x, y)[k], x == 2 && y == 1 ? 0xEE : src.At(x, y)[k]) << x << "," << y;
}

// The map turns i into 255 - i, and the key is matched against the source index before mapping: 7
// is skipped rather than written as 248, while 1, 2 and 3 become 254, 253 and 252.
TEST(VZCPixelCopyTest, IndexMapRewritesOnlyThePixelsWritten) {
    uint8_t map[256];
    for (int i = 0; i < 256; ++i)
        map[i] = static_cast<uint8_t>(255 - i);
    Buffer src(4, 1, 8, true), dst(4, 1, 8, true);
    const uint8_t row[4] = {1, 7, 2, 3};
    std::memcpy(src.At(0, 0), row, 4);
    VZCPixelCopy c = Copy(VZCRect(0, 0, 4, 1), VZCRect(0, 0, 4, 1));
    c.indexMap = map;
    c.transparent = 1;
    c.key = 7;
    ASSERT_EQ(dst.CopyFrom(src, c), 1);
    EXPECT_EQ(*dst.At(0, 0), 254);
    EXPECT_EQ(*dst.At(1, 0), 0xEE);
    EXPECT_EQ(*dst.At(2, 0), 253);
    EXPECT_EQ(*dst.At(3, 0), 252);
}

// Expects 0 for a 24-bit source into 8 bits, an 8-bit source into 24 bits without colours, a null
// destination buffer, a null source header and a width of 40000.
TEST(VZCPixelCopyTest, RefusesWhatItCannotCopy) {
    Buffer eight(4, 4, 8, false), trueColor(4, 4, 24, false);
    const VZCPixelCopy c = Copy(VZCRect(0, 0, 4, 4), VZCRect(0, 0, 4, 4));
    EXPECT_EQ(eight.CopyFrom(trueColor, c), 0) << "24-bit into 8-bit";
    EXPECT_EQ(trueColor.CopyFrom(eight, c), 0) << "8-bit into 24-bit without colours";
    EXPECT_EQ(CopyPixelBlock(nullptr, &eight.header, eight.bits.data(), &eight.header, c), 0);
    EXPECT_EQ(CopyPixelBlock(eight.bits.data(), &eight.header, eight.bits.data(), nullptr, c), 0);
    BITMAPINFOHEADER wide = eight.header;
    wide.biWidth = 40000;
    EXPECT_EQ(CopyPixelBlock(eight.bits.data(), &wide, eight.bits.data(), &eight.header, c), 0);
    // An empty rectangle leaves nothing to do, which is success.
    EXPECT_EQ(eight.CopyFrom(eight, Copy(VZCRect(2, 2, 2, 4), VZCRect(0, 0, 4, 4))), 1);
}

} // namespace
