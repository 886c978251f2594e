/*
 * Tests LoadPngFile by writing PNGs made with imagewriters::Png to a temporary file and loading
 * them into a VZCImage of palette indices. Paletted pictures keep their indices at every bit depth
 * and when interlaced. Grey levels become indices, with 16-bit samples cut to their high byte and
 * alpha dropped. Colour pictures are matched to the test title palette, or to a palette the file
 * suggests. Broken, truncated, oversized and fuzz-found files must return their error code and
 * leave the image handle empty.
 */
#include "graphics/readers/VZCPngLoader.h"

#include "ReaderFixture.h"
#include "foundation/FileAccess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

using imagewriters::PngOptions;
using readertest::Bytes;
using readertest::Numbered;
using readertest::OwnedImage;

namespace {

// Splits row-major pixels into h rows of w bytes; pixels must hold at least w * h bytes.
std::vector<Bytes> RowsOf(int w, int h, const Bytes& pixels) {
    std::vector<Bytes> rows;
    for (int y = 0; y < h; ++y)
        rows.emplace_back(pixels.begin() + y * w, pixels.begin() + (y + 1) * w);
    return rows;
}

// Packs 8-bit samples of `bits` bits each, most significant first.
std::vector<Bytes> Packed(const std::vector<Bytes>& rows, int bits) {
    std::vector<Bytes> out;
    for (const Bytes& r : rows) {
        // Row length rounded up to whole bytes; for example, 7 samples of 2 bits take 2 bytes.
        Bytes p((r.size() * bits + 7) / 8, 0);
        for (size_t i = 0; i < r.size(); ++i)
            p[i * bits / 8] |= static_cast<uint8_t>(r[i] << (8 - bits - (i * bits) % 8));
        out.push_back(p);
    }
    return out;
}

class VZCPngLoaderTest : public readertest::ReaderTest {
protected:
    int32_t Load(const Bytes& bytes, VZCImage& image) {
        const std::string path = WriteFile("t.png", bytes);
        HFILE file = OpenFileWithRetry(path.c_str(), OF_READ, nullptr);
        // Returns the loader's code unchecked, so failure cases can compare it.
        const int32_t code = LoadPngFile(file, path.c_str(), image);
        CloseFile(file);
        return code;
    }
    OwnedImage LoadOk(const Bytes& bytes) {
        VZCImage image;
        // EXPECT rather than ASSERT, so the image is still wrapped and returned when the code is
        // wrong.
        EXPECT_EQ(Load(bytes, image), kPngOk);
        return OwnedImage(image);
    }
};

TEST_F(VZCPngLoaderTest, PalettedPicturesKeepTheirIndices) {
    const Bytes pixels = Numbered(7, 5);
    const auto rows = RowsOf(7, 5, pixels);
    for (bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "plain");
        PngOptions o;
        o.interlaced = interlaced;
        VZCImage raw;
        ASSERT_EQ(Load(imagewriters::Png(7, 5, rows, o), raw), kPngOk);
        OwnedImage image(raw);
        EXPECT_EQ(image.Pixels(), pixels);
        EXPECT_EQ(image.image.IsTopDown(), 1);
    }
    // Fewer bits per index are unpacked.
    for (int bits : {1, 2, 4}) {
        SCOPED_TRACE(bits);
        Bytes small = pixels;
        for (uint8_t& p : small)
            p = static_cast<uint8_t>(p % (1 << bits));
        PngOptions o;
        o.bitDepth = bits;
        o.paletteSize = 1 << bits;
        VZCImage raw;
        ASSERT_EQ(Load(imagewriters::Png(7, 5, Packed(RowsOf(7, 5, small), bits), o), raw), kPngOk);
        OwnedImage image(raw);
        EXPECT_EQ(image.Pixels(), small);
    }
}

TEST_F(VZCPngLoaderTest, GreyPicturesGiveTheirLevelsAsIndices) {
    const Bytes pixels = Numbered(6, 3);
    PngOptions grey;
    grey.colorType = PNG_COLOR_TYPE_GRAY;
    grey.palette = false;
    OwnedImage plain(LoadOk(imagewriters::Png(6, 3, RowsOf(6, 3, pixels), grey)));
    EXPECT_EQ(plain.Pixels(), pixels);
    // 16-bit samples lose their low byte; alpha is dropped.
    std::vector<Bytes> wide, withAlpha;
    for (const Bytes& r : RowsOf(6, 3, pixels)) {
        Bytes w, a;
        for (uint8_t v : r) {
            // Each 16-bit sample is the level followed by 0x77, which the loader must discard; the
            // alpha rows pair the level with 0x10.
            w.insert(w.end(), {v, 0x77});
            a.insert(a.end(), {v, 0x10});
        }
        wide.push_back(w);
        withAlpha.push_back(a);
    }
    PngOptions grey16 = grey;
    grey16.bitDepth = 16;
    OwnedImage sixteen(LoadOk(imagewriters::Png(6, 3, wide, grey16)));
    EXPECT_EQ(sixteen.Pixels(), pixels);
    PngOptions greyAlpha = grey;
    greyAlpha.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
    OwnedImage alpha(LoadOk(imagewriters::Png(6, 3, withAlpha, greyAlpha)));
    EXPECT_EQ(alpha.Pixels(), pixels);
    // Two bits of grey become 8-bit levels.
    PngOptions grey2 = grey;
    grey2.bitDepth = 2;
    // 0, 1, 2, 3 pack into the byte 0x1B; each expected level is 85 times the 2-bit value.
    OwnedImage two(LoadOk(imagewriters::Png(4, 1, Packed({Bytes{0, 1, 2, 3}}, 2), grey2)));
    EXPECT_EQ(two.Pixels(), (Bytes{0, 0x55, 0xAA, 0xFF}));
}

// Whether index i of the test palette shows a colour near (r, g, b).
bool Near(int i, int r, int g, int b) {
    const PALETTEENTRY c = gfxtest::TitleColor(i);
    // Up to 24 per channel is allowed, since the loader may pick a neighbouring entry.
    return std::abs(c.peRed - r) <= 24 && std::abs(c.peGreen - g) <= 24 && std::abs(c.peBlue - b) <= 24;
}

TEST_F(VZCPngLoaderTest, ColourPicturesAreMatchedToThePalette) {
    // Colours of the title palette's own entries, as RGB and as RGB with alpha.
    const int entries[] = {20, 60, 100, 140, 180, 220};
    Bytes rgb, rgba;
    for (int i : entries) {
        const PALETTEENTRY c = gfxtest::TitleColor(i);
        rgb.insert(rgb.end(), {c.peRed, c.peGreen, c.peBlue});
        // Alpha 0x80 must not change which entry the colour matches.
        rgba.insert(rgba.end(), {c.peRed, c.peGreen, c.peBlue, 0x80});
    }
    PngOptions o;
    o.colorType = PNG_COLOR_TYPE_RGB;
    o.palette = false;
    PngOptions oa = o;
    oa.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    for (const auto& [bytes, options] : {std::pair{rgb, o}, std::pair{rgba, oa}}) {
        OwnedImage image(LoadOk(imagewriters::Png(6, 1, {bytes}, options)));
        const Bytes got = image.Pixels();
        ASSERT_EQ(got.size(), 6u);
        for (size_t k = 0; k < 6; ++k) {
            const PALETTEENTRY c = gfxtest::TitleColor(entries[k]);
            EXPECT_TRUE(Near(got[k], c.peRed, c.peGreen, c.peBlue)) << k << " became " << int(got[k]);
        }
    }
    // With a suggested palette the picture is matched to that palette.
    PngOptions suggested = o;
    suggested.palette = true;
    suggested.paletteSize = 16;
    // Entry i of the writer's palette is (i, 255 - i, 7 i); the match is
    // libpng's, made on 5 bits a channel.
    const Bytes row = {2, 253, 14, 12, 243, 84};
    OwnedImage image(LoadOk(imagewriters::Png(2, 1, {row}, suggested)));
    const Bytes got = image.Pixels();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_LE(std::abs(got[0] - 2), 1);
    EXPECT_LE(std::abs(got[1] - 12), 1);
}

TEST_F(VZCPngLoaderTest, BadFilesAnswerTheirCodes) {
    const Bytes good = imagewriters::Png(4, 4, RowsOf(4, 4, Numbered(4, 4)));
    Bytes crc = good;
    // Changing a byte inside the chunk makes its CRC no longer match.
    crc[40] ^= 0xFF; // inside the palette chunk
    const struct {
        const char* why;
        Bytes bytes;
        int32_t code;
    } cases[] = {
        {"not PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, kPngBadSignature},
        {"empty", {}, kPngCorrupt},
        {"signature only", Bytes(good.begin(), good.begin() + 8), kPngCorrupt},
        {"cut in the data", Bytes(good.begin(), good.end() - 30), kPngCorrupt},
        {"a broken checksum", crc, kPngCorrupt},
        {"too wide", imagewriters::Png(40000, 1, {Bytes(40000, 1)}), kPngCorrupt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        VZCImage image;
        // Starts with a non-null handle, so the check below shows a failed load leaves the image
        // empty rather than keeping what it held.
        image.Init(reinterpret_cast<HBITMAP>(0x1), nullptr, 0);
        EXPECT_EQ(Load(c.bytes, image), c.code);
        EXPECT_TRUE(IsEmptyHandle(image));
    }
}

// Files the fuzz target found, kept as they were found.
TEST_F(VZCPngLoaderTest, FilesFoundByFuzzingFailCleanly) {
    const struct {
        const char* file;
        int32_t code;
    } cases[] = {
        // A suggested-palette chunk whose length says a gigabyte: it was
        // allocated and cleared before the file's end was noticed.
        {"png/bad/splt-chunk-of-a-gigabyte.png", kPngCorrupt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream in(std::string(ORVIK_TEST_DATA) + "/" + c.file, std::ios::binary);
        const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A missing data file would read as empty, so this stops the case before Load.
        ASSERT_FALSE(bytes.empty());
        VZCImage image;
        EXPECT_EQ(Load(bytes, image), c.code);
        EXPECT_TRUE(IsEmptyHandle(image));
    }
}

} // namespace
