/*
 * Tests the WinG layer: recommending a DIB format, making sections in it, reading back a bitmap's
 * bits pointer and header, reading and writing a selected section's colour table, and blitting
 * indices between sections, plain DCs and the screen. Each test first calls
 * platform::ResetForTesting through the fixture, so none depends on state an earlier test left
 * behind. Sections come either from WinGCreateBitmap or from the gditest::Dib helper, which
 * carries its own DC, bitmap and bits.
 */
#include "GdiFixtures.h"

using gditest::Dib;

namespace {

class WinGTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ResetForTesting(); }
};

TEST_F(WinGTest, RecommendsTopDown8BitAndMakesSectionsOfThatFormat) {
    gditest::Info8 info(1, 1);
    ASSERT_TRUE(WinGRecommendDIBFormat(info.get()));
    EXPECT_EQ(info.header.biBitCount, 8);
    // A negative height marks a top-down DIB, here one row.
    EXPECT_EQ(info.header.biHeight, -1);
    EXPECT_EQ(info.header.biPlanes, 1);
    EXPECT_FALSE(WinGRecommendDIBFormat(nullptr));

    info.header.biWidth = 6;
    // Multiplying keeps the sign, so -1 becomes -3: still top-down, now three rows.
    info.header.biHeight *= 3;
    HDC dc = WinGCreateDC();
    void* bits = nullptr;
    HBITMAP b = WinGCreateBitmap(dc, info.get(), &bits);
    ASSERT_NE(b, nullptr);
    BITMAPINFO header{};
    EXPECT_EQ(WinGGetDIBPointer(b, &header), bits);
    EXPECT_EQ(header.bmiHeader.biHeight, -3);
    EXPECT_EQ(header.bmiHeader.biWidth, 6);
    // Rows of 8-bit pixels are padded to a multiple of 4 bytes, so the 6-pixel width takes 8 bytes
    // per row, and 3 rows make 24.
    EXPECT_EQ(header.bmiHeader.biSizeImage, 24u);

    // Any DIB section has a pointer; other bitmaps do not.
    Dib gdiSection(2, 2, false);
    EXPECT_EQ(WinGGetDIBPointer(gdiSection.bitmap, &header), gdiSection.bits);
    EXPECT_EQ(header.bmiHeader.biHeight, 2);
    HBITMAP ddb = CreateCompatibleBitmap(gdiSection.dc, 2, 2);
    HDC screen = GetDC(nullptr);
    HBITMAP display = CreateCompatibleBitmap(screen, 2, 2);
    // A bitmap made compatible with the screen DC is not a section, so it has no bits pointer; a
    // null handle gives none either.
    EXPECT_EQ(WinGGetDIBPointer(display, &header), nullptr);
    EXPECT_EQ(WinGGetDIBPointer(nullptr, &header), nullptr);
    ReleaseDC(nullptr, screen);
    for (HBITMAP h : {b, ddb, display})
        DeleteObject(h);
    DeleteDC(dc);
}

TEST_F(WinGTest, ColourTablesOfTheSelectedSectionReadAndWrite) {
    Dib d(2, 2, true);
    RGBQUAD colours[3] = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}};
    // Starting at 254, only entries 254 and 255 exist, so two of the three colours are stored.
    EXPECT_EQ(WinGSetDIBColorTable(d.dc, 254, 3, colours), 2u); // only 256 entries
    RGBQUAD back[2] = {};
    EXPECT_EQ(WinGGetDIBColorTable(d.dc, 254, 2, back), 2u);
    // back[1] is entry 255, set from {4, 5, 6, 0}; RGBQUAD's fields run blue, green, red, so its
    // red is 6.
    EXPECT_EQ(back[1].rgbRed, 6);
    // A start index of 256 lies past the table, so nothing is read.
    EXPECT_EQ(GetDIBColorTable(d.dc, 256, 1, back), 0u);
    // A DC without a section has no table.
    HDC plain = WinGCreateDC();
    EXPECT_EQ(WinGGetDIBColorTable(plain, 0, 1, back), 0u);
    DeleteDC(plain);
}

TEST_F(WinGTest, BlitsCopyIndicesBetweenSectionsAndPlainDCs) {
    Dib src(4, 3, true), dst(4, 3, false);
    src.FillNumbered();
    ASSERT_TRUE(WinGBitBlt(dst.dc, 0, 0, 4, 3, src.dc, 0, 0));
    EXPECT_EQ(dst.Picture(), src.Picture());
    // Two source columns stretched over four: destination x 1 maps to source x 0 and x 2 to source
    // x 1, as checked next.
    ASSERT_TRUE(WinGStretchBlt(dst.dc, 0, 0, 4, 3, src.dc, 0, 0, 2, 3));
    EXPECT_EQ(dst.At(1, 0), src.At(0, 0));
    EXPECT_EQ(dst.At(2, 2), src.At(1, 2));

    // The screen at either end, clipped at its bottom-right corner (644 by 484).
    HDC screen = GetDC(nullptr);
    // Only columns 641 to 643 and rows 482 to 483 lie on the screen, so a 3 by 2 part of the
    // source lands, and source (2, 1) reaches (643, 483).
    ASSERT_TRUE(WinGBitBlt(screen, 641, 482, 4, 3, src.dc, 0, 0));
    EXPECT_EQ(gditest::ScreenAt(641, 482), src.At(0, 0));
    EXPECT_EQ(gditest::ScreenAt(643, 483), src.At(2, 1));
    dst.Fill(0);
    // Reading back across the same corner fills only the on-screen 3 by 2 part; the rest keeps the
    // zeros from Fill.
    ASSERT_TRUE(WinGBitBlt(dst.dc, 0, 0, 4, 3, screen, 641, 482));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dst.At(x, y), x < 3 && y < 2 ? src.At(x, y) : 0) << x << "," << y;
    ReleaseDC(nullptr, screen);
    // A null destination DC makes the blit fail.
    EXPECT_FALSE(WinGBitBlt(nullptr, 0, 0, 1, 1, src.dc, 0, 0));
}

} // namespace
