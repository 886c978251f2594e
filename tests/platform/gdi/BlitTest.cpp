/*
 * Tests BitBlt, StretchBlt, WinGBitBlt, PatBlt and ScrollDC on 8-bit DIBs built by gditest::Dib.
 * Each test fills source and destination bitmaps with known indices, runs one operation and
 * compares every destination pixel with a value computed from the source, so clipping, row order,
 * overlap, colour matching and raster operations are checked pixel by pixel. The fixture resets
 * the platform layer before each test.
 */
#include "GdiFixtures.h"

#include "platform/gdi/Objects.h"

#include <climits>

using gditest::Dib;

namespace {

class BlitTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ResetForTesting(); }
};

// Rows of a screen's width go in wide pieces with a short rest.
TEST_F(BlitTest, CopyKeepsThePictureUprightInEveryRowOrder) {
    for (int width : {5, 150})
        for (bool srcTopDown : {false, true})
            for (bool dstTopDown : {false, true}) {
                SCOPED_TRACE(testing::Message() << "width " << width << ", source top-down " << srcTopDown
                                                << ", destination " << dstTopDown);
                // The destination is two columns wider and one row taller than the copy, so column
                // 0, column width+1 and row 0 form a border that must stay 0.
                Dib src(width, 3, srcTopDown), dst(width + 2, 4, dstTopDown);
                src.FillNumbered();
                dst.Fill(0);
                ASSERT_TRUE(BitBlt(dst.dc, 1, 1, width, 3, src.dc, 0, 0, SRCCOPY));
                for (int y = 0; y < 4; ++y)
                    for (int x = 0; x < width + 2; ++x) {
                        // For width 5 the copied block covers x 1 to 5 and y 1 to 3, each pixel
                        // taken from the source pixel one left and one up.
                        const bool inside = x >= 1 && x <= width && y >= 1;
                        EXPECT_EQ(dst.At(x, y), inside ? src.At(x - 1, y - 1) : 0) << x << "," << y;
                    }
            }
}

// A clipped blit copies exactly the pixels whose source and destination both
// exist; the rest of the destination stays as it was.
TEST_F(BlitTest, CopiesAreClippedAtEveryEdgeOfBothBitmaps) {
    // x, y, cx and cy give the destination rectangle, and sx, sy the source origin.
    const struct {
        const char* why;
        int x, y, cx, cy, sx, sy;
    } cases[] = {
        {"destination past the left edge", -2, 1, 4, 3, 0, 0},
        {"destination past the top edge", 1, -3, 4, 4, 0, 0},
        {"destination past the right edge", 4, 0, 4, 4, 0, 0},
        {"destination past the bottom edge", 0, 3, 4, 4, 0, 0},
        {"source past its left edge", 1, 1, 4, 3, -1, 0},
        {"source past its top edge", 1, 1, 3, 4, 0, -2},
        {"source past its right edge", 0, 0, 4, 4, 2, 0},
        {"source past its bottom edge", 0, 0, 4, 4, 0, 3},
        {"everything too large", -1, -1, 10, 10, -1, -1},
        {"nothing overlaps the destination", 100, 100, 4, 4, 0, 0},
        {"nothing overlaps the source", 0, 0, 4, 4, -9, 0},
        {"far beyond any surface", INT_MAX - 2, INT_MIN + 2, INT_MAX, INT_MAX, INT_MIN, INT_MAX},
        {"empty", 1, 1, 0, 3, 0, 0},
    };
    for (const auto& c : cases)
        for (bool topDown : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.why << (topDown ? ", top-down" : ", bottom-up"));
            // The destination's row order is always the opposite of the source's.
            Dib src(4, 4, topDown), dst(6, 5, !topDown);
            src.FillNumbered();
            dst.Fill(0);
            // Even a blit that ends up copying nothing must answer TRUE.
            EXPECT_TRUE(BitBlt(dst.dc, c.x, c.y, c.cx, c.cy, src.dc, c.sx, c.sy, SRCCOPY));
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 6; ++x) {
                    // The source coordinate of each destination pixel is computed in 64 bits so
                    // the INT_MAX and INT_MIN case cannot overflow; in the left-edge case,
                    // destination x 0 reads source x 2.
                    const int64_t fx = int64_t{x} - c.x + c.sx, fy = int64_t{y} - c.y + c.sy;
                    const bool inRect = x >= c.x && int64_t{x} < int64_t{c.x} + c.cx && y >= c.y &&
                                        int64_t{y} < int64_t{c.y} + c.cy;
                    const bool inSource = fx >= 0 && fx < 4 && fy >= 0 && fy < 4;
                    const uint8_t expected =
                        inRect && inSource ? src.At(static_cast<int>(fx), static_cast<int>(fy)) : 0;
                    ASSERT_EQ(dst.At(x, y), expected) << "at " << x << "," << y;
                }
        }
}

TEST_F(BlitTest, OverlappingCopyWithinOneBitmapReadsEachPixelBeforeItIsOverwritten) {
    const struct {
        int dx, dy;
    } shifts[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {2, 2}, {-1, -1}};
    for (const auto& s : shifts) {
        SCOPED_TRACE(testing::Message() << s.dx << "," << s.dy);
        Dib d(6, 6, false);
        d.FillNumbered();
        // The pixels taken before the blit are the reference, since the blit overwrites part of
        // its own source; they are indexed as row times 6 plus column, matching At.
        const std::vector<uint8_t> before = d.Picture();
        BitBlt(d.dc, 1 + s.dx, 1 + s.dy, 3, 3, d.dc, 1, 1, SRCCOPY);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(d.At(1 + s.dx + x, 1 + s.dy + y), before[(1 + y) * 6 + 1 + x]);
    }
}

TEST_F(BlitTest, StretchTakesThePixelUnderEachDestinationPixelsCentre) {
    Dib src(4, 4, true), big(8, 8, false), small(2, 2, false);
    src.FillNumbered();
    ASSERT_TRUE(StretchBlt(big.dc, 0, 0, 8, 8, src.dc, 0, 0, 4, 4, SRCCOPY));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(big.At(x, y), src.At(x / 2, y / 2));
    ASSERT_TRUE(StretchBlt(small.dc, 0, 0, 2, 2, src.dc, 0, 0, 4, 4, SRCCOPY));
    EXPECT_EQ(small.Picture(), (std::vector<uint8_t>{src.At(1, 1), src.At(3, 1), src.At(1, 3), src.At(3, 3)}));
    // A stretch whose source lies partly outside leaves the destination there alone.
    big.Fill(0);
    // Source columns 2 to 5 are asked for but only 2 and 3 exist, so destination columns 0 to 3
    // get them doubled and columns 4 to 7 keep 0.
    StretchBlt(big.dc, 0, 0, 8, 8, src.dc, 2, 0, 4, 4, SRCCOPY);
    EXPECT_EQ(big.At(3, 0), src.At(3, 0));
    EXPECT_EQ(big.At(4, 0), 0);
    // A negative source width makes StretchBlt answer FALSE.
    EXPECT_FALSE(StretchBlt(big.dc, 0, 0, 8, 8, src.dc, 0, 0, -4, 4, SRCCOPY));
}

TEST_F(BlitTest, ColoursAreMatchedBetweenDifferentTablesButWinGCopiesIndices) {
    std::vector<RGBQUAD> reversed = gditest::GreyRamp();
    std::reverse(reversed.begin(), reversed.end());
    Dib src(3, 1, true), dst(3, 1, true, reversed);
    src.At(0, 0) = 0;
    src.At(1, 0) = 17;
    src.At(2, 0) = 255;
    BitBlt(dst.dc, 0, 0, 3, 1, src.dc, 0, 0, SRCCOPY);
    // BitBlt matches colours: the destination table is the source's reversed, so source index i
    // lands as 255 minus i, and 17 becomes 238.
    EXPECT_EQ(dst.Picture(), (std::vector<uint8_t>{255, 238, 0}));
    WinGBitBlt(dst.dc, 0, 0, 3, 1, src.dc, 0, 0);
    // WinGBitBlt copies the indices unchanged, whatever the two tables hold.
    EXPECT_EQ(dst.Picture(), (std::vector<uint8_t>{0, 17, 255}));
}

// The transparent-bitmap recipe: a mask made by a colour-to-monochrome blit
// against the background colour, then ROP 0xE20746 (where the mask is set take
// the brush, elsewhere keep the destination).
TEST_F(BlitTest, MaskBlitReplacesOnlyTheKeyPixelsWithTheBrush) {
    Dib picture(4, 2, false);
    const uint8_t pixels[2][4] = {{10, 99, 99, 11}, {99, 12, 13, 99}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            picture.At(x, y) = pixels[y][x];

    HDC maskDc = CreateCompatibleDC(nullptr);
    HBITMAP mask = CreateBitmap(4, 2, 1, 1, nullptr);
    HGDIOBJ oldMask = SelectObject(maskDc, mask);
    SetBkColor(picture.dc, RGB(99, 99, 99));
    // Blitting colour to monochrome sets the mask where a pixel matches the source DC's background
    // colour, here the 99s, and clears it elsewhere.
    ASSERT_TRUE(BitBlt(maskDc, 0, 0, 4, 2, picture.dc, 0, 0, SRCCOPY));

    // For the mask-to-colour blit, clear mask bits become the black text colour and set bits the
    // white background, so the ROP puts the grey brush, seen as 128, only where the key colour
    // was.
    SetTextColor(picture.dc, RGB(0, 0, 0));
    SetBkColor(picture.dc, RGB(255, 255, 255));
    SelectObject(picture.dc, GetStockObject(GRAY_BRUSH));
    ASSERT_TRUE(BitBlt(picture.dc, 0, 0, 4, 2, maskDc, 0, 0, 0xE20746));
    const uint8_t expected[2][4] = {{10, 128, 128, 11}, {128, 12, 13, 128}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(picture.At(x, y), expected[y][x]) << x << "," << y;

    // The original bitmap goes back into maskDc before the mask is deleted, so the mask is no
    // longer selected when it goes.
    SelectObject(maskDc, oldMask);
    DeleteObject(mask);
    DeleteDC(maskDc);
}

// Each expected value follows from the bytes: SRCAND is 0xF0 & 0x3C = 0x30, SRCINVERT 0xF0 ^ 0x3C
// = 0xCC, MERGECOPY is brush AND source, 0xFF & 0x3C = 0x3C, and PATINVERT 0xFF ^ 0xF0 = 0x0F.
TEST_F(BlitTest, RasterOperationsCombinePatternSourceAndDestinationBitwise) {
    const struct {
        const char* why;
        DWORD rop;
        uint8_t expected; // destination 0xF0, source 0x3C, white brush (0xFF)
    } cases[] = {
        {"SRCCOPY", SRCCOPY, 0x3C},     {"SRCAND", SRCAND, 0x30},         {"SRCPAINT", SRCPAINT, 0xFC},
        {"SRCINVERT", SRCINVERT, 0xCC}, {"NOTSRCCOPY", NOTSRCCOPY, 0xC3}, {"DSTINVERT", DSTINVERT, 0x0F},
        {"PATCOPY", PATCOPY, 0xFF},     {"PATINVERT", PATINVERT, 0x0F},   {"BLACKNESS", BLACKNESS, 0x00},
        {"WHITENESS", WHITENESS, 0xFF}, {"MERGECOPY", MERGECOPY, 0x3C},   {"pattern AND destination", 0x00A000C9, 0xF0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Source and destination differ in row order, so each raster operation also crosses
        // orientations.
        Dib src(2, 1, true), dst(2, 1, false);
        src.Fill(0x3C);
        dst.Fill(0xF0);
        SelectObject(dst.dc, GetStockObject(WHITE_BRUSH));
        ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, c.rop));
        EXPECT_EQ(dst.At(0, 0), c.expected);
        EXPECT_EQ(dst.At(1, 0), c.expected);
    }
}

TEST_F(BlitTest, PatternBrushAndDestinationKeepsThePatternsPhaseOnTheDevice) {
    // The shadow's checkerboard: 1 bits keep the destination, 0 bits black it out.
    auto brush = std::make_shared<platform::gdi::Brush>();
    brush->style = BS_PATTERN;
    for (int i = 0; i < 8; ++i)
        brush->pattern[i] = (i & 1) ? 0xAA : 0x55;
    // Register turns the shared Brush into a GDI handle that SelectObject accepts.
    HGDIOBJ handle = platform::gdi::Register(brush);

    Dib d(10, 3, true);
    d.Fill(77);
    SetTextColor(d.dc, RGB(0, 0, 0));
    SetBkColor(d.dc, RGB(255, 255, 255));
    SelectObject(d.dc, handle);
    // The fill starts at x 1, but the pattern stays aligned to the device: pixel 1,0 uses row 0's
    // bit for column 1, and column 0 lies outside the rectangle and keeps 77.
    ASSERT_TRUE(PatBlt(d.dc, 1, 0, 9, 3, 0x00A000C9));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool bitSet = ((x + y) & 1) == 1; // 0x55 on even rows: bits set at odd x
            EXPECT_EQ(d.At(x, y), x == 0 || bitSet ? 77 : 0) << x << "," << y;
        }
    // A null brush leaves pattern operations undone.
    SelectObject(d.dc, GetStockObject(NULL_BRUSH));
    d.Fill(77);
    // With the null brush PATCOPY answers TRUE and changes nothing, while SRCCOPY, which needs a
    // source, makes PatBlt answer FALSE.
    EXPECT_TRUE(PatBlt(d.dc, 0, 0, 10, 3, PATCOPY));
    EXPECT_EQ(d.At(5, 1), 77);
    EXPECT_FALSE(PatBlt(d.dc, 0, 0, 10, 3, SRCCOPY));
}

// The area is both the scroll rectangle and the clip. Scrolling up 2 uncovers its bottom two rows,
// {1,3,7,5}; right 2 uncovers columns 1 and 2, {1,1,3,5}; moving both ways uncovers an L whose
// bounding box is the whole area; a zero shift gives an empty box.
TEST_F(BlitTest, ScrollMovesPixelsInsideTheClipAndAnswersWhatItUncovered) {
    const struct {
        const char* why;
        int dx, dy;
        RECT uncovered;
    } cases[] = {
        {"up", 0, -2, {1, 3, 7, 5}},
        {"down", 0, 1, {1, 1, 7, 2}},
        {"left", -3, 0, {4, 1, 7, 5}},
        {"right", 2, 0, {1, 1, 3, 5}},
        {"both ways", 1, 1, {1, 1, 7, 5}},
        {"further than the area", 0, -10, {1, 1, 7, 5}},
        {"not at all", 0, 0, {0, 0, 0, 0}},
    };
    const RECT area{1, 1, 7, 5};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Dib d(8, 6, false);
        d.FillNumbered();
        const std::vector<uint8_t> before = d.Picture();
        // The update box starts at -1 so a result left unwritten fails the checks.
        RECT update{-1, -1, -1, -1};
        ASSERT_TRUE(ScrollDC(d.dc, c.dx, c.dy, &area, &area, nullptr, &update));
        EXPECT_EQ(update.left, c.uncovered.left);
        EXPECT_EQ(update.top, c.uncovered.top);
        EXPECT_EQ(update.right, c.uncovered.right);
        EXPECT_EQ(update.bottom, c.uncovered.bottom);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                // A pixel inside the area takes the old pixel dx, dy back from it when that one
                // was inside the area too; uncovered pixels and those outside keep their old
                // value.
                const int fx = x - c.dx, fy = y - c.dy;
                const bool in = x >= 1 && x < 7 && y >= 1 && y < 5;
                const bool from = fx >= 1 && fx < 7 && fy >= 1 && fy < 5;
                EXPECT_EQ(d.At(x, y), in && from ? before[fy * 8 + fx] : before[y * 8 + x]) << x << "," << y;
            }
    }
}

} // namespace
