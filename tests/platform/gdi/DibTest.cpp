/*
 * Tests of DIB sections and DIB transfers, each starting from a freshly reset platform. Every case
 * builds an 8-bit BITMAPINFO with Info8 or an 8-bit section in a memory DC with Dib, from the
 * fixtures. It then calls the GDI entry points and compares the pixels or counts that come back.
 * The tests cover what CreateDIBSection refuses, how rows are padded and where section bits stay,
 * the scan-line order of GetDIBits, SetDIBitsToDevice and StretchDIBits, palette indices in device
 * bitmaps, and how monochrome sources are coloured.
 */
#include "GdiFixtures.h"

#include <climits>
#include <cstring>

using gditest::Dib;
using gditest::Info8;

namespace {

class DibTest : public ::testing::Test {
protected:
    // Resets the platform before every test, so handles, palettes and selections from one test
    // cannot reach the next.
    void SetUp() override { platform::ResetForTesting(); }
};

TEST_F(DibTest, SectionsRefuseWhatTheLayerCannotDraw) {
    const struct {
        const char* why;
        // Each case breaks one field of an otherwise valid header, so a refusal can be traced to
        // that field alone.
        void (*spoil)(BITMAPINFOHEADER&);
        UINT usage;
    } cases[] = {
        {"core header size", [](BITMAPINFOHEADER& h) { h.biSize = 12; }, DIB_RGB_COLORS},
        {"two planes", [](BITMAPINFOHEADER& h) { h.biPlanes = 2; }, DIB_RGB_COLORS},
        {"4 bits", [](BITMAPINFOHEADER& h) { h.biBitCount = 4; }, DIB_RGB_COLORS},
        {"32 bits", [](BITMAPINFOHEADER& h) { h.biBitCount = 32; }, DIB_RGB_COLORS},
        {"run-length compressed", [](BITMAPINFOHEADER& h) { h.biCompression = 1; }, DIB_RGB_COLORS},
        {"no width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }, DIB_RGB_COLORS},
        {"negative width", [](BITMAPINFOHEADER& h) { h.biWidth = -4; }, DIB_RGB_COLORS},
        {"no height", [](BITMAPINFOHEADER& h) { h.biHeight = 0; }, DIB_RGB_COLORS},
        {"most negative height", [](BITMAPINFOHEADER& h) { h.biHeight = INT_MIN; }, DIB_RGB_COLORS},
        {"wider than 32767", [](BITMAPINFOHEADER& h) { h.biWidth = 32768; }, DIB_RGB_COLORS},
        {"too many bytes", [](BITMAPINFOHEADER& h) { h.biWidth = h.biHeight = 30000; }, DIB_RGB_COLORS},
        {"more colours than 8 bits hold", [](BITMAPINFOHEADER& h) { h.biClrUsed = 257; }, DIB_RGB_COLORS},
        {"unknown colour usage", [](BITMAPINFOHEADER&) {}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Info8 info(4, 4);
        c.spoil(info.header);
        // The out pointer starts non-null so that the check below proves a failing call writes
        // null into it.
        void* bits = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreateDIBSection(nullptr, info.get(), c.usage, &bits, nullptr, 0), nullptr);
        EXPECT_EQ(bits, nullptr);
    }
    // A missing BITMAPINFO is refused as well, even with no out pointer.
    EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
}

TEST_F(DibTest, SectionsPadRowsToFourBytesAndKeepTheirBitsInPlace) {
    const struct {
        // The stride is width times bpp bits, rounded up to whole bytes and then to a multiple of
        // 4. For example, 3 pixels at 24 bits take 9 bytes and pad to 12, and 33 pixels at 1 bit
        // take 5 bytes and pad to 8.
        int width, bpp, stride;
    } cases[] = {{1, 8, 4}, {4, 8, 4}, {5, 8, 8}, {1, 24, 4}, {2, 24, 8}, {3, 24, 12}, {33, 1, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " pixels of " << c.bpp << " bits");
        // A negative height makes the section top-down, yet GetObjectA reports the height as
        // positive 3.
        Info8 info(c.width, -3);
        info.header.biBitCount = static_cast<WORD>(c.bpp);
        void* bits = nullptr;
        HBITMAP b = CreateDIBSection(nullptr, info.get(), DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(b, nullptr);
        BITMAP bm{};
        ASSERT_EQ(GetObjectA(b, sizeof bm, &bm), static_cast<int>(sizeof bm));
        EXPECT_EQ(bm.bmWidthBytes, c.stride);
        EXPECT_EQ(bm.bmHeight, 3);
        EXPECT_EQ(bm.bmBitsPixel, c.bpp);
        EXPECT_EQ(bm.bmBits, bits);
        const std::vector<uint8_t> zero(static_cast<size_t>(c.stride) * 3, 0);
        // A new section's bits, padding included, start out zeroed.
        EXPECT_EQ(std::memcmp(bits, zero.data(), zero.size()), 0);
        // Selected, drawn into and deselected, the bits stay where they were.
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, b);
        PatBlt(dc, 0, 0, c.width, 3, WHITENESS);
        SelectObject(dc, old);
        EXPECT_EQ(WinGGetDIBPointer(b, nullptr), bits);
        EXPECT_EQ(static_cast<uint8_t*>(bits)[0], 0xFF);
        DeleteDC(dc);
        DeleteObject(b);
    }
}

TEST_F(DibTest, GetDIBitsFillsTheHeaderAloneWhenAskedForNoBits) {
    Dib d(5, 3, true);
    HDC screen = GetDC(nullptr);
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    // Null bits and zero lines ask only for the header to be filled in. For 5 pixels at 8 bits the
    // stride is 8, so the image is 8 times 3, which is 24 bytes.
    EXPECT_NE(GetDIBits(screen, d.bitmap, 0, 0, nullptr, reinterpret_cast<BITMAPINFO*>(&h), DIB_RGB_COLORS), 0);
    EXPECT_EQ(h.biWidth, 5);
    EXPECT_EQ(h.biHeight, 3);
    EXPECT_EQ(h.biBitCount, 8);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biSizeImage, 24u);
    // A header size of 20 is not accepted, so the call returns 0.
    h.biSize = 20;
    EXPECT_EQ(GetDIBits(screen, d.bitmap, 0, 0, nullptr, reinterpret_cast<BITMAPINFO*>(&h), DIB_RGB_COLORS), 0);
    ReleaseDC(nullptr, screen);
}

TEST_F(DibTest, GetDIBitsCopiesScanLinesInTheOrderAsked) {
    Dib d(3, 3, false);
    d.FillNumbered(); // rows 1 2 3 / 4 5 6 / 7 8 9
    HDC screen = GetDC(nullptr);
    const struct {
        const char* why;
        int height;
        UINT start, lines;
        std::vector<uint8_t> rows; // in buffer order, padding dropped
    } cases[] = {
        {"bottom-up, all", 3, 0, 3, {7, 8, 9, 4, 5, 6, 1, 2, 3}},
        {"top-down, all", -3, 0, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"bottom-up, second scan", 3, 1, 1, {4, 5, 6}},
        {"top-down, from the second scan on", -3, 1, 5, {4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Info8 info(3, c.height);
        // The buffer holds 3 rows of stride 4, and 0xEE marks bytes the call left untouched.
        std::vector<uint8_t> bits(12, 0xEE);
        const int lines = GetDIBits(screen, d.bitmap, c.start, c.lines, bits.data(), info.get(), DIB_RGB_COLORS);
        // The last case asks for 5 lines from scan 1, but only 2 exist, so 2 lines (6 pixels) are
        // expected.
        ASSERT_EQ(lines * 3, static_cast<int>(c.rows.size()));
        std::vector<uint8_t> got;
        // Each row copies its 3 pixels and skips the padding byte.
        for (int r = 0; r < lines; ++r)
            got.insert(got.end(), bits.begin() + r * 4, bits.begin() + r * 4 + 3);
        EXPECT_EQ(got, c.rows);
        // The info's colour table is filled from the section's grey ramp, so entry 200 is grey
        // 200.
        EXPECT_EQ(info.colors[200].rgbGreen, 200); // the section's colour table
    }
    // 24 bits: the colours themselves.
    Info8 info(3, -3);
    info.header.biBitCount = 24;
    std::vector<uint8_t> rgb(36, 0);
    // At 24 bits a row takes 9 bytes padded to 12. Byte 12+3 is the blue byte of pixel (1,1),
    // which is grey 5.
    ASSERT_EQ(GetDIBits(screen, d.bitmap, 0, 3, rgb.data(), info.get(), DIB_RGB_COLORS), 3);
    EXPECT_EQ(rgb[12 + 3], 5); // second row, second pixel: grey 5
    ReleaseDC(nullptr, screen);
}

// A 4 by 4 picture stored bottom-up: rows from the top 10..13, 20..23, 30..33, 40..43.
struct Picture4 {
    Info8 info{4, 4};
    uint8_t bits[16];
    // The bits are stored bottom-up, so picture row 0 lands at offset 12 and row 3 at offset 0.
    Picture4() {
        for (int row = 0; row < 4; ++row)
            for (int x = 0; x < 4; ++x)
                bits[(3 - row) * 4 + x] = static_cast<uint8_t>(10 * (row + 1) + x);
    }
};

TEST_F(DibTest, DIBsDrawOntoDCsWithTheSourceCountedFromTheBottom) {
    Picture4 p;
    Dib dst(4, 4, true);
    dst.Fill(0);
    // Columns 1-2 of the two bottom rows (sy 0 is the bottom edge).
    ASSERT_EQ(SetDIBitsToDevice(dst.dc, 1, 1, 2, 2, 1, 0, 0, 4, p.bits, p.info.get(), DIB_RGB_COLORS), 4);
    EXPECT_EQ(dst.Picture(), (std::vector<uint8_t>{0, 0, 0, 0, 0, 31, 32, 0, 0, 41, 42, 0, 0, 0, 0, 0}));

    dst.Fill(0);
    // Source y 2 from the bottom picks the top two rows. A 2 by 2 block of columns 0-1 is
    // stretched to 4 by 4, doubling each pixel.
    ASSERT_EQ(StretchDIBits(dst.dc, 0, 0, 4, 4, 0, 2, 2, 2, p.bits, p.info.get(), DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(dst.Picture(),
              (std::vector<uint8_t>{10, 10, 11, 11, 10, 10, 11, 11, 20, 20, 21, 21, 20, 20, 21, 21}));

    // A band of scan lines: only the two given scans (the picture's bottom half) exist.
    dst.Fill(0);
    // With 2 scans starting at scan 0, the bits hold only the bottom two rows, and the
    // destination's top half stays 0.
    ASSERT_EQ(SetDIBitsToDevice(dst.dc, 0, 0, 4, 4, 0, 0, 0, 2, p.bits, p.info.get(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(dst.Picture(), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 30, 31, 32, 33, 40, 41, 42, 43}));

    // A first scan of 4 lies past the 4-line picture, and a negative source width is refused. Both
    // calls report 0.
    EXPECT_EQ(SetDIBitsToDevice(dst.dc, 0, 0, 4, 4, 0, 0, 4, 1, p.bits, p.info.get(), DIB_RGB_COLORS), 0);
    EXPECT_EQ(StretchDIBits(dst.dc, 0, 0, 4, 4, 0, 0, -2, 2, p.bits, p.info.get(), DIB_RGB_COLORS, SRCCOPY), 0);
}

TEST_F(DibTest, DeviceBitmapsHoldSystemPaletteIndices) {
    // Colours that are static colours of the display land on their indices.
    std::vector<RGBQUAD> table(256, RGBQUAD{0, 0, 0, 0});
    // RGBQUAD stores blue, green, red in that order, so {0,0,255} is red.
    table[1] = RGBQUAD{0, 0, 255, 0};     // red: system 249
    table[2] = RGBQUAD{255, 255, 255, 0}; // white: 255
    table[3] = RGBQUAD{0, 0, 0x80, 0};    // dark red: 1
    Info8 info(3, -1, table);
    const uint8_t bits[4] = {1, 2, 3, 0};
    HDC screen = GetDC(nullptr);
    HBITMAP ddb = CreateDIBitmap(screen, &info.header, CBM_INIT, bits, info.get(), DIB_RGB_COLORS);
    ASSERT_NE(ddb, nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, ddb);
    // Every entry of the copy's table is the same colour, so colour matching could not yield three
    // distinct indices. Getting 249, 255 and 1 shows WinGBitBlt copies the stored indices
    // unchanged.
    Dib copy(3, 1, true, std::vector<RGBQUAD>(256, RGBQUAD{1, 2, 3, 0}));
    WinGBitBlt(copy.dc, 0, 0, 3, 1, dc, 0, 0);
    EXPECT_EQ(copy.Picture(), (std::vector<uint8_t>{249, 255, 1}));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(ddb);
    ReleaseDC(nullptr, screen);
}

TEST_F(DibTest, MonochromeBitmapsDrawInTheDestinationsTextAndBackgroundColours) {
    // Each 4-pixel row is padded to 2 bytes: 0xA0 is 1010 and 0x50 is 0101.
    const uint8_t rows[4] = {0xA0, 0x00, 0x50, 0x00}; // rows padded to 2 bytes: 1010 / 0101
    HBITMAP mono = CreateBitmap(4, 2, 1, 1, rows);
    HDC monoDc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(monoDc, mono);
    Dib d(4, 2, true);
    SetTextColor(d.dc, RGB(7, 7, 7));
    SetBkColor(d.dc, RGB(200, 200, 200));
    ASSERT_TRUE(BitBlt(d.dc, 0, 0, 4, 2, monoDc, 0, 0, SRCCOPY));
    // Set bits take the background colour (200) and clear bits take the text colour (7).
    EXPECT_EQ(d.Picture(), (std::vector<uint8_t>{200, 7, 200, 7, 7, 200, 7, 200}));
    SelectObject(monoDc, old);
    DeleteDC(monoDc);
    DeleteObject(mono);
}

} // namespace
