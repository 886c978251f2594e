/*
 * Tests the bitmap reader in layers. It first checks the helpers that work on plain byte buffers:
 * kind sniffing, header validation, RLE8 decoding and row and pixel copies. It then checks whole
 * files written to the program folder and read back through SniffImageFile, ReadBmpFile and
 * DibToImage, in that order, as ReadFile does. Last come program and library resources and
 * data-store members. Files come from imagewriters, so expected pixels are Numbered(w, h),
 * compared top row first through PixelsOf. Failures are checked through the status out-parameter,
 * the error log, and the message boxes recorded by the engine backend.
 */
#include "graphics/readers/VZCBitmapReader.h"

#include "ReaderFixture.h"
#include "foundation/FileAccess.h"
#include "foundation/VZCDataStore.h"
#include "graphics/VZCPalette.h"
#include "platform/kernel/ResourceModule.h"
#include "platform/testing.h"
#include "tests/support/StubTitleServices.h"
#include "tools/titlekit/DataStoreWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

using imagewriters::BmpOptions;
using readertest::Bytes;
using readertest::Numbered;
using readertest::OwnedImage;

namespace {

// Kinds are decided by prefix: three bytes of GIF are enough, BM needs both bytes, and PNG needs
// the whole eight-byte signature, so a seven-byte cut of it is unknown.
TEST(VZCBitmapReaderKindTest, KindsComeFromTheFirstBytes) {
    const struct {
        const char* why;
        Bytes bytes;
        int32_t kind;
    } cases[] = {
        {"BM and nothing else", {'B', 'M'}, kImageKindBmp},
        {"one byte", {'B'}, kImageKindUnknown},
        {"empty", {}, kImageKindUnknown},
        {"GIF87a", {'G', 'I', 'F', '8', '7', 'a'}, kImageKindGif},
        {"GIF alone", {'G', 'I', 'F'}, kImageKindGif},
        {"PNG", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, kImageKindPng},
        {"PNG cut", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A}, kImageKindUnknown},
        {"text", {'h', 'e', 'l', 'l', 'o'}, kImageKindUnknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageKindOf(c.bytes.data(), c.bytes.size()), c.kind) << c.why;
}

// A header of a packed DIB with 256 colours and room for its rows.
struct PackedDib {
    Bytes block;
    // Drops the 14-byte file header, leaving the info header, colour table and rows that
    // ValidatePackedDib is given.
    explicit PackedDib(const Bytes& file) : block(file.begin() + 14, file.end()) {}
    BITMAPINFOHEADER* Header() { return reinterpret_cast<BITMAPINFOHEADER*>(block.data()); }
};

TEST(VZCBitmapReaderKindTest, HeadersAreCheckedAgainstTheirBlock) {
    const Bytes pixels = Numbered(5, 3);
    const struct {
        const char* why;
        void (*change)(BITMAPINFOHEADER&);
        size_t cut; // bytes taken off the block's end
        bool valid;
    } cases[] = {
        {"a good one", [](BITMAPINFOHEADER&) {}, 0, true},
        {"a core header", [](BITMAPINFOHEADER& h) { h.biSize = 12; }, 0, false},
        {"a header larger than the block", [](BITMAPINFOHEADER& h) { h.biSize = 100000; }, 0, false},
        {"1 bit", [](BITMAPINFOHEADER& h) { h.biBitCount = 1; }, 0, false},
        {"4 bits", [](BITMAPINFOHEADER& h) { h.biBitCount = 4; }, 0, false},
        {"24 bits", [](BITMAPINFOHEADER& h) { h.biBitCount = 24; }, 0, false},
        {"bit fields", [](BITMAPINFOHEADER& h) { h.biCompression = 3; }, 0, false},
        {"RLE4", [](BITMAPINFOHEADER& h) { h.biCompression = 2; }, 0, false},
        {"300 colours", [](BITMAPINFOHEADER& h) { h.biClrUsed = 300; }, 0, false},
        {"width 0", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }, 0, false},
        {"negative width", [](BITMAPINFOHEADER& h) { h.biWidth = -5; }, 0, false},
        {"width 32768", [](BITMAPINFOHEADER& h) { h.biWidth = 32768; }, 0, false},
        {"height 0", [](BITMAPINFOHEADER& h) { h.biHeight = 0; }, 0, false},
        {"the lowest height", [](BITMAPINFOHEADER& h) { h.biHeight = INT32_MIN; }, 0, false},
        {"more rows than the data", [](BITMAPINFOHEADER& h) { h.biHeight = 4; }, 0, false},
        {"the last row cut by a byte", [](BITMAPINFOHEADER&) {}, 1, false},
        {"top-down rows", [](BITMAPINFOHEADER& h) { h.biHeight = -3; }, 0, true},
        {"a top-down RLE8", [](BITMAPINFOHEADER& h) {
             h.biCompression = 1;
             h.biHeight = -3;
         }, 0, false},
        {"an RLE8", [](BITMAPINFOHEADER& h) { h.biCompression = 1; }, 0, true},
    };
    // Each case gets a fresh 5 by 3 file, so one case's change never carries into the next.
    for (const auto& c : cases) {
        PackedDib dib(imagewriters::Bmp8(5, 3, pixels));
        c.change(*dib.Header());
        // The size passed is the block's length minus cut, so a cut of 1 shortens the declared
        // block by one byte without touching the header.
        EXPECT_EQ(ValidatePackedDib(dib.Header(), dib.block.size() - c.cut), c.valid) << c.why;
    }
    // A colour table that runs past the block.
    PackedDib small(imagewriters::Bmp8(5, 3, pixels, BmpOptions{false, 2}));
    // With a 2-colour table the rows follow straight after two entries; claiming 200 colours makes
    // the table run past the block.
    EXPECT_TRUE(ValidatePackedDib(small.Header(), small.block.size()));
    small.Header()->biClrUsed = 200;
    EXPECT_FALSE(ValidatePackedDib(small.Header(), small.block.size()));
}

// Decodes RLE8 codes of a 6 by 4 picture into a buffer of that picture's
// rows framed by guard bytes, and answers the picture top row first.
struct RleRun {
    // A stride of 8 for width 6 leaves two padding bytes per row, which must stay 0. Sixteen 0xEE
    // guard bytes frame the rows on each side.
    static constexpr int kWidth = 6, kHeight = 4, kStride = 8;
    Bytes memory = Bytes(16 + kStride * kHeight + 16, 0xEE);
    uint8_t* rows = memory.data() + 16;
    Bytes Decode(const Bytes& codes, int16_t topDown) {
        // Rows are zeroed before each decode, so skipped pixels read 0 and one RleRun can be
        // reused for both row orders.
        std::memset(rows, 0, kStride * kHeight);
        BITMAPINFOHEADER h{};
        h.biSize = 40;
        h.biWidth = kWidth;
        h.biHeight = kHeight;
        h.biBitCount = 8;
        h.biCompression = 1;
        // The limit given is exactly the rows' size, 8 * 4 = 32 bytes, so any write into the
        // guards is an overrun by the decoder.
        DecodeRle8(&h, rows, codes.data(), codes.size(), kStride * kHeight, topDown);
        Bytes picture;
        for (int y = 0; y < kHeight; ++y) {
            // Bottom-up storage keeps the picture's top row at stored row 3; top-down storage
            // keeps it at row 0.
            const int stored = topDown ? y : kHeight - 1 - y;
            picture.insert(picture.end(), rows + stored * kStride, rows + stored * kStride + kWidth);
        }
        return picture;
    }
    bool GuardsIntact() const {
        for (int i = 0; i < 16; ++i)
            if (memory[i] != 0xEE || memory[memory.size() - 1 - i] != 0xEE)
                return false;
        // The padding of each row is not picture either.
        for (int y = 0; y < kHeight; ++y)
            if (rows[y * kStride + 6] != 0 || rows[y * kStride + 7] != 0)
                return false;
        return true;
    }
};

TEST(VZCBitmapReaderRleTest, RunsDeltasAndLineEndsLandInPictureOrder) {
    // Bottom row first: a run, an end of line; a delta; an odd absolute run
    // with its padding byte; the end.
    const Bytes codes = {
        3, 7, 0, 0,          // bottom row: 7 7 7
        0, 2, 2, 1,          // delta: two right, one up (row 2 from the bottom)
        0, 3, 4, 5, 6, 0,    // absolute 4 5 6 and a pad
        2, 9,                // 9 9
        0, 0,                // end of line: row 3 from the bottom (the top)
        0, 2, 1, 0,          // delta along the row only
        1, 8, 0, 1,          // 8 at x 1, then the end
        5, 5,                // after the end: never read
    };
    // Trace: 7 7 7 fills the bottom row, and the end of line moves to x 0 of row 1. The delta goes
    // to x 2 of row 2, 4 5 6 fills x 2..4, and the 9 run fits only x 5. The next end of line moves
    // to row 3, the delta to x 1, where 8 is written, and the trailing 5 5 is never reached.
    const Bytes expected = {
        0, 8, 0, 0, 0, 0, //
        0, 0, 4, 5, 6, 9, //
        0, 0, 0, 0, 0, 0, //
        7, 7, 7, 0, 0, 0, //
    };
    // The 9 9 run is cut at the row's end.
    for (int16_t topDown : {0, 1}) {
        // Both orders must give the same picture, because Decode reads the stored rows in the
        // matching order.
        RleRun run;
        EXPECT_EQ(run.Decode(codes, topDown), expected) << "topDown " << topDown;
        EXPECT_TRUE(run.GuardsIntact());
    }
}

TEST(VZCBitmapReaderRleTest, BrokenCodesStayInsideTheImage) {
    const struct {
        const char* why;
        Bytes codes;
    } cases[] = {
        {"no end marker", {6, 1, 0, 0, 6, 2}},
        {"a run far past the row", {255, 3, 255, 4, 0, 0, 255, 5}},
        {"an absolute run past the row", {0, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
        {"an absolute run past the data", {0, 200, 1, 2, 3}},
        {"a delta past the last row", {0, 2, 0, 200, 3, 3}},
        {"a delta cut", {0, 2, 1}},
        {"lines past the last row", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 6}},
        {"nothing", {}},
        {"half a pair", {3}},
    };
    // Only the guards and padding are checked: for broken codes, the rule is that no write leaves
    // the 6 by 4 rows.
    for (const auto& c : cases) {
        RleRun run;
        run.Decode(c.codes, 0);
        EXPECT_TRUE(run.GuardsIntact()) << c.why;
        run.Decode(c.codes, 1);
        EXPECT_TRUE(run.GuardsIntact()) << c.why;
    }
}

TEST(VZCBitmapReaderRowsTest, RowCopiesKeepOrderOrReverseIt) {
    const Bytes src = {1, 2, 3, 0, 4, 5, 6, 0};
    Bytes dst(8, 9);
    // Copies 3 bytes from each of 2 rows of stride 4, so each row's fourth byte keeps its 9; a
    // last argument of 1 swaps the rows.
    CopyRows(dst.data(), 4, src.data(), 4, 3, 2, 0);
    EXPECT_EQ(dst, (Bytes{1, 2, 3, 9, 4, 5, 6, 9}));
    CopyRows(dst.data(), 4, src.data(), 4, 3, 2, 1);
    EXPECT_EQ(dst, (Bytes{4, 5, 6, 9, 1, 2, 3, 9}));
    Bytes keyed(8, 9);
    // The extra argument 2 acts as the key: src row 0 column 1 holds 2, so it is skipped and that
    // byte keeps 9.
    CopyRowsTransparent(keyed.data(), 4, src.data(), 4, 3, 2, 0, 2);
    EXPECT_EQ(keyed, (Bytes{1, 9, 3, 9, 4, 5, 6, 9}));
    Bytes untouched(8, 9);
    // A width of 0 copies nothing, even with 2 rows asked for.
    CopyRows(untouched.data(), 4, src.data(), 4, 0, 2, 0);
    EXPECT_EQ(untouched, Bytes(8, 9));
}

// Only size, dimensions and 8-bit depth are set; compression stays 0, and rows of the width 4 used
// below need no padding.
BITMAPINFOHEADER Header8(int w, int h) {
    BITMAPINFOHEADER hd{};
    hd.biSize = 40;
    hd.biWidth = w;
    hd.biHeight = h;
    hd.biBitCount = 8;
    return hd;
}

TEST(VZCBitmapReaderRowsTest, PixelCopiesKeepThePictureUpright) {
    // A bottom-up 4 by 3 source: stored row 0 is the picture's bottom row.
    const Bytes src = {31, 32, 33, 34, 21, 22, 23, 24, 11, 12, 13, 14};
    const BITMAPINFOHEADER srcHeader = Header8(4, 3);
    for (int32_t dstHeight : {3, -3}) {
        Bytes dst(12, 0);
        const BITMAPINFOHEADER dstHeader = Header8(4, dstHeight);
        const VZCRect all(0, 0, 4, 3);
        EXPECT_EQ(CopyDibPixels(dst.data(), &dstHeader, all, src.data(), &srcHeader, all), 1);
        const Bytes upright = {11, 12, 13, 14, 21, 22, 23, 24, 31, 32, 33, 34};
        // A positive destination height is bottom-up like the source, so the bytes match as
        // stored; a negative height is top-down, so the stored order turns into picture order
        // 11..34.
        EXPECT_EQ(dst, dstHeight < 0 ? upright : src);
    }
    // A destination left of 0 moves the source right by as much; the copy
    // stays inside the destination.
    Bytes dst(12, 0);
    const BITMAPINFOHEADER topDown = Header8(4, -3);
    // The destination starts at x -1, so its first column is dropped and the source start moves to
    // column 1; 12 13 14 land at x 0..2 of the top row.
    EXPECT_EQ(CopyDibPixels(dst.data(), &topDown, VZCRect(-1, 0, 3, 1), src.data(), &srcHeader, VZCRect(0, 0, 4, 1)),
              1);
    EXPECT_EQ(dst, (Bytes{12, 13, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Rectangles reaching past either image are cut to it.
    Bytes big(12, 0);
    // The destination rect is cut to (2,2)-(4,3) and the source to its 4 by 3 picture; the
    // source's top-left 11 12 lands in top-down row 2 at x 2..3, bytes 10 and 11.
    EXPECT_EQ(CopyDibPixels(big.data(), &topDown, VZCRect(2, 2, 40, 40), src.data(), &srcHeader, VZCRect(0, 0, 40, 40)),
              1);
    EXPECT_EQ(big, (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11, 12}));
    // A null destination buffer answers 0.
    EXPECT_EQ(CopyDibPixels(nullptr, &topDown, VZCRect(0, 0, 1, 1), src.data(), &srcHeader, VZCRect(0, 0, 1, 1)), 0);
}

class VZCBitmapReaderTest : public readertest::ReaderTest {
protected:
    explicit VZCBitmapReaderTest(const std::string& settings = "LogErrors=1\r\n") : ReaderTest(settings) {}

    // ReadBmpFile then DibToImage, as the file loaders do.
    VZCImage ReadFile(const std::string& name, const Bytes& bytes, int16_t* status = nullptr) {
        const std::string path = WriteFile(name, bytes);
        HFILE file = -1;
        // Sniffing opens the file and hands back its handle, which ReadBmpFile then reads from;
        // the handle is closed before conversion.
        EXPECT_EQ(SniffImageFile(path.c_str(), &file), kImageKindBmp);
        int16_t ignored = 0;
        // The status goes to a local unless the caller asks for it; a null block means the read
        // failed, and the empty image is answered.
        HGLOBAL block = ReadBmpFile(file, path.c_str(), status ? status : &ignored);
        CloseFile(file);
        if (block == nullptr)
            return VZCImage();
        const VZCImage image = DibToImage(block, GetCurrentPalette());
        GlobalFree(block);
        return image;
    }
};

TEST_F(VZCBitmapReaderTest, EightBitFilesDecodePixelForPixel) {
    const Bytes pixels = Numbered(5, 3);
    for (bool topDown : {false, true}) {
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        // The first BmpOptions field picks top-down rows; both orders must read back as the same
        // picture.
        OwnedImage image(ReadFile("a.bmp", imagewriters::Bmp8(5, 3, pixels, BmpOptions{topDown})));
        ASSERT_FALSE(image.Empty());
        EXPECT_EQ(image.Width(), 5);
        EXPECT_EQ(image.Height(), 3);
        EXPECT_EQ(image.Pixels(), pixels);
    }
    // A short colour table moves the rows up: they are found after it.
    OwnedImage small(ReadFile("b.bmp", imagewriters::Bmp8(5, 3, pixels, BmpOptions{false, 16})));
    EXPECT_EQ(small.Pixels(), pixels);
}

TEST_F(VZCBitmapReaderTest, RunLengthFilesDecodePixelForPixel) {
    Bytes pixels = Numbered(13, 7);
    for (int x = 2; x < 11; ++x)
        pixels[3 * 13 + x] = 99; // a run inside literal bytes
    // Row 3 holds nine 99s between numbered bytes, so the encoded data mixes a repeated stretch
    // with literal bytes.
    OwnedImage image(ReadFile("r.bmp", imagewriters::BmpRle8(13, 7, imagewriters::Rle8Encode(13, 7, pixels))));
    ASSERT_FALSE(image.Empty());
    EXPECT_EQ(image.Pixels(), pixels);
}

// Without WinG a positive height makes a bottom-up section: the rows land in
// picture order all the same.
class VZCBitmapReaderGdiTest : public VZCBitmapReaderTest {
protected:
    // TestSwitch=1 turns WinG off, as the assertion in the test checks, and errors are still
    // logged.
    VZCBitmapReaderGdiTest() : VZCBitmapReaderTest("TestSwitch=1\r\nLogErrors=1\r\n") {}
};

TEST_F(VZCBitmapReaderGdiTest, BothRowOrdersAndRunLengthLandUpright) {
    ASSERT_FALSE(UseWinG());
    const Bytes pixels = Numbered(13, 7);
    const Bytes files[] = {imagewriters::Bmp8(13, 7, pixels), imagewriters::Bmp8(13, 7, pixels, BmpOptions{true}),
                           imagewriters::BmpRle8(13, 7, imagewriters::Rle8Encode(13, 7, pixels))};
    for (const Bytes& file : files) {
        OwnedImage image(ReadFile("g.bmp", file));
        EXPECT_EQ(image.Pixels(), pixels);
    }
    OwnedImage rle(ReadFile("g.bmp", files[2]));
    // The RLE image comes back bottom-up here, yet its pixels above were still in picture order.
    EXPECT_EQ(rle.image.IsTopDown(), 0);
}

TEST_F(VZCBitmapReaderTest, BadFilesAreReportedAsUnreadable) {
    const Bytes good = imagewriters::Bmp8(5, 3, Numbered(5, 3));
    // Patches bytes into a copy of the good file without growing it. Offsets are 14 for the file
    // header plus the info-header field: 0 size, 4 width, 14 bit count, 16 compression, 32 colours
    // used.
    auto with = [&](size_t at, const Bytes& bytes) {
        Bytes b = good;
        for (size_t i = 0; i < bytes.size() && at + i < b.size(); ++i)
            b[at + i] = bytes[i];
        return b;
    };
    const struct {
        const char* why;
        Bytes bytes;
    } cases[] = {
        {"only the type", {'B', 'M'}},
        {"a cut file header", Bytes(good.begin(), good.begin() + 10)},
        {"no info header", Bytes(good.begin(), good.begin() + 20)},
        {"a cut last row", Bytes(good.begin(), good.end() - 1)},
        {"4 bits", with(14 + 14, {4, 0})},
        {"bit fields", with(14 + 16, {3, 0, 0, 0})},
        {"1000 colours", with(14 + 32, {0xE8, 0x03, 0, 0})},
        {"width 40000", with(14 + 4, {0x40, 0x9C, 0, 0})},
        {"a header size past the file", with(14, {0xFF, 0xFF, 0, 0})},
    };
    int reported = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        int16_t status = 0;
        OwnedImage image(ReadFile("bad.bmp", c.bytes, &status));
        EXPECT_TRUE(image.Empty());
        // Every bad file gives status 2 and the empty image.
        EXPECT_EQ(status, 2);
        ++reported;
    }
    // Message 1003 with the file's name, once for each.
    const std::string line = "Εμφανίστηκε σφάλμα ανάγνωσης του  αρχείου 'C:\\bad.bmp'.";
    size_t count = 0;
    // Each search restarts one byte past the last hit, so the log must hold the line exactly once
    // per bad file.
    for (size_t at = Log().find(line); at != std::string::npos; at = Log().find(line, at + 1))
        ++count;
    EXPECT_EQ(count, static_cast<size_t>(reported));
}

TEST_F(VZCBitmapReaderTest, AFileTooLargeForMemoryShowsMessage1094) {
    // A file header that is right and a size past what images may have: the
    // allocation is refused before anything is read.
    m_Engine.Backend().QueueMessageBoxAnswer(kAnswerOk);
    const std::string path = WriteFile("huge.bmp", imagewriters::Bmp8(5, 3, Numbered(5, 3)));
    // The file is grown on the host after being written, so its header stays valid and only the
    // size is wrong.
    std::filesystem::resize_file(m_Engine.Program().HostPath("huge.bmp"), kMaxBitmapFileSize + 100);
    HFILE file = -1;
    ASSERT_EQ(SniffImageFile(path.c_str(), &file), kImageKindBmp);
    int16_t status = 0;
    EXPECT_EQ(ReadBmpFile(file, path.c_str(), &status), nullptr);
    CloseFile(file);
    EXPECT_EQ(status, kBmpNoMemory);
    ASSERT_EQ(m_Engine.Backend().ShownBoxes().size(), 1u);
    EXPECT_NE(m_Engine.Backend().ShownBoxes()[0].text.find("[1094]"), std::string::npos);
    EXPECT_NE(m_Engine.Backend().ShownBoxes()[0].text.find("1024k"), std::string::npos);
    // The file is not blamed for what memory could not hold.
    EXPECT_EQ(Log().find("σφάλμα ανάγνωσης"), std::string::npos);
}

TEST_F(VZCBitmapReaderTest, SniffingAMissingFileAnswersNoKind) {
    m_Engine.MapDataVolume(); // the disc is in: the missing file itself is asked about
    // Cancel answers the box asked for the missing file; the handle must then be -1, although it
    // started as 0.
    m_Engine.Backend().QueueMessageBoxAnswer(kAnswerCancel);
    HFILE file = 0;
    EXPECT_EQ(SniffImageFile("C:\\missing.bmp", &file), kImageKindUnknown);
    EXPECT_EQ(file, -1);
}

// Strips the 14-byte file header, giving the packed DIB that resources hold.
Bytes Dib(const Bytes& file) { return Bytes(file.begin() + 14, file.end()); }

TEST_F(VZCBitmapReaderTest, BitmapResourcesComeFromTheProgramAndNamesFromTheLibrary) {
    const Bytes pixels = Numbered(4, 2);
    platform::AddResourceBitmapForTesting(1908, "", Dib(imagewriters::Bmp8(4, 2, pixels)));
    platform::AddResourceBitmapForTesting(0, "PROGRAMPIC", Dib(imagewriters::Bmp8(4, 2, pixels)));
    // The library: a named bitmap and a numbered one of its own.
    const Bytes other = Numbered(3, 3);
    const std::vector<uint8_t> module = platform::WriteResourceModule(
        {{0, "LibraryPic", Dib(imagewriters::Bmp8(3, 3, other))}, {77, "", Dib(imagewriters::Bmp8(3, 3, other))}});
    WriteFile(kResourceLibraryName, module);

    OwnedImage byId(LoadBitmapResourceById(1908));
    EXPECT_EQ(byId.Pixels(), pixels);
    // The name lookup ignores case: the resource is PROGRAMPIC, asked for as programpic.
    OwnedImage byName(LoadBitmapResourceByName("programpic"));
    EXPECT_EQ(byName.Pixels(), pixels);
    // Before the library is loaded its names are not found.
    OwnedImage before(LoadBitmapResourceNamed("LIBRARYPIC", 1));
    EXPECT_TRUE(before.Empty());

    // Once the library is loaded, its named bitmaps are found by LoadBitmapResourceByName, but its
    // own numbered bitmap 77 is not found through LoadBitmapResourceEx.
    HMODULE library = LoadLibraryA("GFXLIB32.DLL");
    ASSERT_NE(library, nullptr);
    OwnedImage fromLibrary(LoadBitmapResourceByName("LIBRARYPIC"));
    EXPECT_EQ(fromLibrary.Pixels(), other);
    OwnedImage numberInLibrary(LoadBitmapResourceEx(77, 1));
    EXPECT_TRUE(numberInLibrary.Empty());
    EXPECT_TRUE(FreeLibrary(library));
    // After FreeLibrary the module can no longer be found by its name, so the one load was its
    // only reference.
    EXPECT_EQ(GetModuleHandleA(kResourceLibraryName), nullptr);
    // None of the lookups above logged anything, the empty ones included.
    EXPECT_EQ(Log(), "");

    // Not quiet: message 1045 with the id asked for.
    OwnedImage missing(LoadBitmapResourceById(4321));
    EXPECT_TRUE(missing.Empty());
    EXPECT_NE(Log().find("Cannot find  resource id 4321"), std::string::npos);
}

TEST_F(VZCBitmapReaderTest, ResourcePalettesComeFromTheBitmapsColourTable) {
    platform::AddResourceBitmapForTesting(1907, "", Dib(imagewriters::Bmp8(2, 2, Numbered(2, 2), BmpOptions{false, 16})));
    HPALETTE palette = LoadResourcePalette(1907);
    ASSERT_NE(palette, nullptr);
    // A 16-colour table gives 16 entries; entry 3 is red 9, green 252, blue 3 by the writer's
    // formula.
    EXPECT_EQ(PaletteEntryCount(palette), 16);
    PALETTEENTRY e{};
    GetPaletteEntries(palette, 3, 1, &e);
    EXPECT_EQ(e.peRed, 9); // the writer's colour table: blue i, green 255 - i, red 3 i
    EXPECT_EQ(e.peGreen, 252);
    EXPECT_EQ(e.peBlue, 3);
    DeleteObject(palette);
    // A table that runs past the resource gives none.
    const Bytes dib = Dib(imagewriters::Bmp8(2, 2, Numbered(2, 2)));
    platform::AddResourceBitmapForTesting(1906, "", Bytes(dib.begin(), dib.begin() + 100));
    EXPECT_EQ(LoadResourcePalette(1906), nullptr);
    // An id that was never added also gives no palette.
    EXPECT_EQ(LoadResourcePalette(1905), nullptr);
}

TEST_F(VZCBitmapReaderTest, ABrokenBitmapResourceIsReportedNotRead) {
    Bytes dib = Dib(imagewriters::Bmp8(4, 2, Numbered(4, 2)));
    // Byte 14 of the DIB is biBitCount; a value of 4 fails validation.
    dib[14] = 4; // 4 bits per pixel
    platform::AddResourceBitmapForTesting(1500, "", dib);
    // Thirty bytes, shorter than a 40-byte info header.
    platform::AddResourceBitmapForTesting(1501, "", Bytes(dib.begin(), dib.begin() + 30));
    for (uint16_t id : {1500, 1501}) {
        OwnedImage image(LoadBitmapResourceById(id));
        EXPECT_TRUE(image.Empty());
        // Each failure is logged with its resource id.
        EXPECT_NE(Log().find("resource id " + std::to_string(id)), std::string::npos);
    }
}

TEST_F(VZCBitmapReaderTest, ABrokenLibraryFileIsNotLoaded) {
    Bytes module = platform::WriteResourceModule({{0, "X", Bytes(100, 1)}});
    // Dropping the last byte leaves a malformed module, so loading it fails, as loading a DLL that
    // does not exist does.
    module.pop_back();
    WriteFile(kResourceLibraryName, module);
    EXPECT_EQ(LoadLibraryA(kResourceLibraryName), nullptr);
    EXPECT_EQ(LoadLibraryA("nothere.dll"), nullptr);
}

TEST_F(VZCBitmapReaderTest, StoreMembersLoadByKind) {
    const Bytes pixels = Numbered(6, 2);
    titlekit::DataStoreWriter writer;
    writer.AddMember("pic.bmp", readertest::AsString(imagewriters::Bmp8(6, 2, pixels)));
    writer.AddMember("pic.gif", readertest::AsString(imagewriters::Gif(6, 2, pixels)));
    writer.AddMember("pic.png", readertest::AsString(imagewriters::Png(6, 2, {Bytes(6, 1), Bytes(6, 2)})));
    writer.AddMember("bad.bmp", readertest::AsString(imagewriters::Bmp8(6, 2, pixels)).substr(0, 60));
    writer.AddMember("tiny", "BM");
    ASSERT_TRUE(writer.WriteFile(m_Engine.Program().HostPath("store.mng")));
    VZCDataStore store("C:\\store.mng");
    ASSERT_TRUE(store.IsOpen());
    // The reader needs the title's member store and nothing more of it.
    StubTitleServices services;
    services.m_Store = &store;

    // Member names match without case: PIC.BMP finds pic.bmp.
    OwnedImage bmp(LoadStoreImage("PIC.BMP"));
    EXPECT_EQ(bmp.Pixels(), pixels);
    OwnedImage gif(LoadStoreImage("pic.gif"));
    EXPECT_EQ(gif.Pixels(), pixels);
    // A PNG member, a BMP cut to 60 bytes, a two-byte BM and an absent name all give the empty
    // image.
    for (const char* name : {"pic.png", "bad.bmp", "tiny", "none"}) {
        OwnedImage image(LoadStoreImage(name));
        EXPECT_TRUE(image.Empty()) << name;
    }
    // None of these failures shows a message box.
    EXPECT_TRUE(m_Engine.Backend().ShownBoxes().empty());
}

} // namespace
