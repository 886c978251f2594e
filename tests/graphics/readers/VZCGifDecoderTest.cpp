/*
 * Tests the GIF loader by writing bytes to a temporary file and reading them back through
 * LoadGifFile, then comparing pixels, size, row order and status. Some pictures come from
 * imagewriters::Gif. Others are built by hand: CodeWriter packs LZW codes, Blocks puts a root size
 * in front and wraps the codes in sub-blocks, and GifWithData places the result behind a fixed
 * header and image descriptor. Cases cover plain, interlaced and two-image files, and short,
 * repeated or out-of-range codes. They also cover truncated or malformed structures, which must
 * give no image and the expected status.
 */
#include "graphics/readers/VZCGifDecoder.h"

#include "ReaderFixture.h"
#include "foundation/FileAccess.h"
#include "foundation/VZCByteSource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

using imagewriters::GifOptions;
using readertest::Bytes;
using readertest::Numbered;
using readertest::OwnedImage;

namespace {

// LZW codes written by hand, least-significant bit first.
struct CodeWriter {
    // Output bytes finished so far.
    Bytes bytes;
    // Pending bits that do not yet fill a byte, lowest first; after each Put fewer than 8 remain,
    // so widths up to GIF's 12 bits fit in 32 bits.
    uint32_t acc = 0;
    // Number of pending bits in acc, 0 to 7 between calls.
    int bits = 0;
    // Places the code just above the pending bits, so the first code ends up in the lowest bits of
    // the first byte, as GIF's LZW stream expects.
    CodeWriter& Put(int code, int width) {
        acc |= static_cast<uint32_t>(code) << bits;
        bits += width;
        // Moves each whole byte out of the accumulator, keeping the rest for the next code.
        while (bits >= 8) {
            bytes.push_back(static_cast<uint8_t>(acc));
            acc >>= 8;
            bits -= 8;
        }
        return *this;
    }
    Bytes Done() {
        // A trailing partial byte is written with its unused high bits zero.
        if (bits > 0)
            bytes.push_back(static_cast<uint8_t>(acc));
        return bytes;
    }
};

// A GIF of width by height whose image data is the root size and these sub-block bytes.
Bytes GifWithData(int width, int height, const Bytes& data) {
    // "GIF89a" header, a logical screen of 1 by 1, and a packed byte of 0, so there is no global
    // colour table and the image descriptor starts at offset 13.
    Bytes out = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
    // Width and height each go in as a low byte with a zero high byte, so they must be under 256.
    // The final packed byte of 0 means no local table and no interlacing; tests patch it at offset
    // 13 + 9.
    out.insert(out.end(), {0x2C, 0, 0, 0, 0, static_cast<uint8_t>(width), 0, static_cast<uint8_t>(height), 0, 0});
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Image data as the loader reads it: the root size byte, then the codes split into sub-blocks by
// the writer.
Bytes Blocks(int root, const Bytes& codes) {
    Bytes out = {static_cast<uint8_t>(root)};
    imagewriters::PutSubBlocks(out, codes);
    return out;
}

class VZCGifDecoderTest : public readertest::ReaderTest {
protected:
    // Decodes the bytes from memory as the loaders do.
    VZCImage Decode(const Bytes& bytes, int16_t* status = nullptr) {
        const std::string path = WriteFile("t.gif", bytes);
        HFILE file = OpenFileWithRetry(path.c_str(), OF_READ, nullptr);
        // Gives the loader somewhere to write the status when the caller passes none.
        int16_t ignored = 0;
        // Passes the open handle and 0 as the last argument; TheStreamRoadReadsTheSame instead
        // passes -1 and 1 with only the path.
        const VZCImage image = LoadGifFile(file, path.c_str(), status ? status : &ignored, 0);
        CloseFile(file);
        return image;
    }
};

TEST_F(VZCGifDecoderTest, PicturesDecodePixelForPixel) {
    const struct {
        const char* why;
        int width, height;
        GifOptions options;
    } cases[] = {
        {"plain", 16, 9, GifOptions{}},
        {"a local table and no global one", 7, 5, GifOptions{8, false, true}},
        {"interlaced", 6, 11, GifOptions{8, true, false, true}},
        {"extensions first and a second image", 5, 4, GifOptions{8, true, false, false, true, true}},
        {"root size 7", 33, 3, GifOptions{7}},
        {"large enough for 12-bit codes and a full table", 300, 200, GifOptions{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Bytes pixels = Numbered(c.width, c.height);
        // Root size 7 allows only literals 0 to 127, so pixel values are masked to 7 bits.
        if (c.options.rootSize < 8)
            for (uint8_t& p : pixels)
                p &= 0x7F;
        // Preset to 9, so the check passes only if the loader writes the status.
        int16_t status = 9;
        OwnedImage image(Decode(imagewriters::Gif(c.width, c.height, pixels, c.options), &status));
        EXPECT_EQ(status, kGifOk);
        ASSERT_FALSE(image.Empty());
        EXPECT_EQ(image.Width(), c.width);
        EXPECT_EQ(image.Height(), c.height);
        EXPECT_EQ(image.Pixels(), pixels);
        EXPECT_EQ(image.image.IsTopDown(), 1);
    }
}

TEST_F(VZCGifDecoderTest, InterlacedPicturesFromAnotherEncoderComeOutInRowOrder) {
    // interlaced-other-encoder.gif: 16 by 19, pixel (x, y) = (13y + x) mod 256,
    // saved interlaced by a third-party encoder (Pillow's GIF writer).
    std::ifstream in(std::string(ORVIK_TEST_DATA) + "/gif/ok/interlaced-other-encoder.gif", std::ios::binary);
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // More than the 13-byte header, so a missing or empty data file fails here rather than in the
    // pixel check.
    ASSERT_GT(file.size(), 13u);
    Bytes expected;
    // The uint8_t cast applies the mod 256; for example, y 18 and x 15 give 249.
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 16; ++x)
            expected.push_back(static_cast<uint8_t>(13 * y + x));
    OwnedImage image(Decode(file));
    ASSERT_FALSE(image.Empty());
    EXPECT_EQ(image.Height(), 19);
    EXPECT_EQ(image.Pixels(), expected);
}

TEST_F(VZCGifDecoderTest, InterlacedPassesSkipRowsTheImageLacks) {
    // Root size 4 (clear 16, end 17, codes of 5 bits), one pixel a row whose
    // value is its row number, sent by hand in pass order. Heights under 8
    // leave passes empty.
    const struct {
        int height;
        // Row numbers in the order the GIF interlace passes visit them. For height 5: pass 1 (rows
        // 0, 8, ...) gives 0, pass 2 (rows 4, 12, ...) gives 4, pass 3 (rows 2, 6, ...) gives 2,
        // pass 4 (odd rows) gives 1 and 3.
        std::vector<int> order;
    } cases[] = {
        {1, {0}},
        {2, {0, 1}},
        {3, {0, 2, 1}},
        {5, {0, 4, 2, 1, 3}},
        {9, {0, 8, 4, 2, 6, 1, 3, 5, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        Bytes codes;
        {
            CodeWriter w;
            // A clear code before each pixel keeps every code 5 bits wide.
            for (int row : c.order)
                w.Put(16, 5).Put(row, 5);
            // End code 17, then Done pads the last byte.
            codes = w.Put(17, 5).Done();
        }
        Bytes file = GifWithData(1, c.height, Blocks(4, codes));
        // Offset 13 + 9 is the descriptor's packed byte; 0x40 is its interlace flag.
        file[13 + 9] = 0x40; // interlaced
        OwnedImage image(Decode(file));
        Bytes expected;
        for (int y = 0; y < c.height; ++y)
            expected.push_back(static_cast<uint8_t>(y));
        EXPECT_EQ(image.Pixels(), expected);
    }
}

TEST_F(VZCGifDecoderTest, OneBitPicturesAndRepeatedStringsDecode) {
    // Root size 2 carrying only 0 and 1, long runs of one value: codes equal
    // to the next free code (a string plus its own first byte) come up.
    Bytes pixels(5 * 6);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = i < 17 ? 1 : static_cast<uint8_t>(i % 2);
    OwnedImage image(Decode(imagewriters::Gif(5, 6, pixels, GifOptions{2})));
    EXPECT_EQ(image.Pixels(), pixels);
    // Width 5: rows 8 bytes apart.
    gfxtest::ImageView view(image.image);
    EXPECT_EQ(view.Stride(), 8);
}

TEST_F(VZCGifDecoderTest, DataThatDoesNotStartWithAClearCodeDecodes) {
    // Root size 2: clear 4, end 5. Codes 1, 1, 6 (the string "1 1"), end.
    const Bytes codes = CodeWriter().Put(1, 3).Put(1, 3).Put(6, 3).Put(5, 3).Done();
    OwnedImage image(Decode(GifWithData(4, 1, Blocks(2, codes))));
    EXPECT_EQ(image.Pixels(), (Bytes{1, 1, 1, 1}));
}

TEST_F(VZCGifDecoderTest, DataEndingEarlyKeepsTheRowsDecoded) {
    const Bytes pixels = Numbered(8, 8);
    // Offsets below count 13 header bytes, 10 descriptor bytes, the root size, then the first
    // sub-block's length byte.
    const Bytes whole = imagewriters::Gif(8, 8, pixels, GifOptions{8, false});
    const struct {
        const char* why;
        Bytes bytes;
    } cases[] = {
        // Cut inside the codes: the file simply ends.
        {"cut file", Bytes(whole.begin(), whole.begin() + 13 + 10 + 1 + 1 + 20)},
        // A zero-length sub-block in place of the rest.
        {"zero-length block", [&] {
             Bytes b(whole.begin(), whole.begin() + 13 + 10 + 1 + 1 + 20);
             // Shortens the first sub-block to exactly the 20 data bytes kept, then adds a
             // zero-length terminator and the trailer 0x3B.
             b[13 + 10 + 1] = 20;
             b.push_back(0);
             b.push_back(0x3B);
             return b;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        OwnedImage image(Decode(c.bytes));
        ASSERT_FALSE(image.Empty());
        const Bytes got = image.Pixels();
        // The first row came whole; the last never came.
        EXPECT_TRUE(std::equal(got.begin(), got.begin() + 8, pixels.begin()));
        EXPECT_EQ(Bytes(got.end() - 8, got.end()), Bytes(8, 0));
    }
}

TEST_F(VZCGifDecoderTest, BadFilesGiveNoImageAndTheirStatus) {
    const Bytes good = imagewriters::Gif(4, 4, Numbered(4, 4));
    // Hand-written codes for the "a prefix loop" case, read with root size 2 (clear 4, end 5):
    // three of 3 bits, then two of 4 bits.
    const Bytes loop = CodeWriter().Put(0, 3).Put(7, 3).Put(6, 3).Put(7, 4).Put(5, 4).Done();
    // Truncated structures report kGifReadError and a wrong signature reports kGifNotGif. A file
    // with only a trailer, an unusable root size, no image data or looping codes reports kGifOk,
    // yet still yields no image.
    const struct {
        const char* why;
        Bytes bytes;
        int16_t status;
    } cases[] = {
        {"12 bytes", Bytes(good.begin(), good.begin() + 12), kGifReadError},
        {"not GIF", {'G', 'I', 'X', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x2C}, kGifNotGif},
        {"global table cut", Bytes(good.begin(), good.begin() + 100), kGifReadError},
        {"descriptor cut", [] {
             Bytes b = GifWithData(4, 4, {});
             b.erase(b.end() - 2, b.end());
             return b;
         }(),
         kGifReadError},
        {"local table cut", [] {
             Bytes b = GifWithData(4, 4, {});
             // Packed byte 0x87 sets the local table flag with size field 7, meaning 256 entries
             // (768 bytes), of which only 3 follow.
             b.back() = 0x87;
             b.insert(b.end(), {1, 2, 3});
             return b;
         }(),
         kGifReadError},
        {"extension cut", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x21, 0xF9, 4, 0}, kGifReadError},
        {"sub-blocks cut", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x21, 0xFE, 10, 1, 2}, kGifReadError},
        {"no image", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B}, kGifOk},
        {"root size 1", GifWithData(4, 4, Blocks(1, {0x04, 0x05})), kGifOk},
        {"root size 10", GifWithData(4, 4, Blocks(10, {0x00, 0x04, 0x01})), kGifOk},
        {"no root size", GifWithData(4, 4, {}), kGifOk},
        {"width 0", GifWithData(0, 4, Blocks(2, {0x4C, 0x01})), kGifReadError},
        {"a prefix loop", GifWithData(4, 4, Blocks(2, loop)), kGifOk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        int16_t status = 9;
        OwnedImage image(Decode(c.bytes, &status));
        // Every case must come back empty, including those whose status is kGifOk.
        EXPECT_TRUE(image.Empty());
        EXPECT_EQ(status, c.status);
    }
}

TEST_F(VZCGifDecoderTest, ExtraCodesStopAtTheLastRow) {
    // Twice the pixels the image has: the rest is dropped, nothing is written past it.
    const Bytes pixels = Numbered(4, 6);
    // The encoder is handed 24 pixels for a 4 by 3 picture; only the first 12 may appear.
    Bytes file = imagewriters::Gif(4, 3, pixels);
    OwnedImage image(Decode(file));
    EXPECT_EQ(image.Pixels(), Bytes(pixels.begin(), pixels.begin() + 12));
}

TEST_F(VZCGifDecoderTest, TheStreamRoadReadsTheSame) {
    const Bytes pixels = Numbered(9, 4);
    const std::string path = WriteFile("s.gif", imagewriters::Gif(9, 4, pixels));
    int16_t status = 9;
    OwnedImage image(LoadGifFile(-1, path.c_str(), &status, 1));
    EXPECT_EQ(status, kGifOk);
    EXPECT_EQ(image.Pixels(), pixels);
    // A path that does not exist gives an empty image on this road too.
    OwnedImage none(LoadGifFile(-1, "C:\\none.gif", &status, 1));
    EXPECT_TRUE(none.Empty());
}

} // namespace
