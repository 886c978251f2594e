/*
 * Exercises the drawing calls (Rectangle, MoveToEx and LineTo, FillRect, FrameRect, InvertRect,
 * DrawFocusRect, pattern brushes, and the descriptions of pens and brushes) on bitmap sections,
 * windows and the screen. Every test resets the platform state in SetUp, draws on a fresh Dib or
 * DC, and then checks the result. The expected shapes are built as pixel sets with Box and Minus.
 * They are compared with sets read back through Where and Changed, so a shape is written as
 * rectangles and their differences. Tests that select a created pen put a stock one back before
 * deleting it, so no DC holds a deleted pen.
 */
#include "GdiFixtures.h"

#include <climits>
#include <set>
#include <utility>

using gditest::Dib;
using gditest::ScreenAt;

namespace {

// Grey levels for the paper, the pen and the brush. All three differ, so Where can tell which
// object painted a pixel.
constexpr uint8_t kPaper = 10;
constexpr uint8_t kPen = 200;
constexpr uint8_t kBrush = 100;

// Equal red, green and blue. The tests expect the level v to read back unchanged from a Dib after
// drawing in this colour.
COLORREF Grey(uint8_t v) { return RGB(v, v, v); }

class ShapesTest : public ::testing::Test {
protected:
    // Clears the platform's shared state before each test, so nothing one test selects or draws
    // can affect the next.
    void SetUp() override { platform::ResetForTesting(); }
};

using Pixels = std::set<std::pair<int, int>>;

// The pixels whose value differs between two pictures of a Dib.
Pixels Changed(Dib& d, const std::vector<uint8_t>& before) {
    Pixels out;
    // Both pictures are row-major with d.width pixels a row, so pixel (x, y) is at y * width + x.
    // With width 9, (2, 1) is index 11.
    const std::vector<uint8_t> after = d.Picture();
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
            if (after[static_cast<size_t>(y * d.width + x)] != before[static_cast<size_t>(y * d.width + x)])
                out.insert({x, y});
    return out;
}

// Every pixel of d equal to value. An empty set means the colour appears nowhere.
Pixels Where(Dib& d, uint8_t value) {
    Pixels out;
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
            if (d.At(x, y) == value)
                out.insert({x, y});
    return out;
}

// The pixels of the half-open rectangle, l to r - 1 by t to b - 1. Box(2, 1, 7, 5) holds 5 by 4 =
// 20 pixels, and Box with l == r is empty.
Pixels Box(int l, int t, int r, int b) {
    Pixels out;
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x)
            out.insert({x, y});
    return out;
}

// a is taken by value so the caller's set is untouched. Box(2, 1, 7, 5) minus Box(3, 2, 6, 4)
// leaves the 14-pixel frame one pixel wide.
Pixels Minus(Pixels a, const Pixels& b) {
    for (const auto& p : b)
        a.erase(p);
    return a;
}

// With no pen, the brush fills only up to right - 1 and bottom - 1, so (2, 1, 7, 5) fills Box(2,
// 1, 6, 4). With a one-pixel pen, the pen takes the border of the full rectangle and the brush
// takes only what is inside it.
TEST_F(ShapesTest, RectangleFillsOnePixelLessWithoutAPenAndFramesInsideWithOne) {
    const struct {
        const char* why;
        int pen; // a stock pen, or -1 for a created one of the pen colour
        int brush;
        Pixels penPixels;
        Pixels brushPixels;
    } cases[] = {
        {"null pen", NULL_PEN, -1, {}, Box(2, 1, 6, 4)},
        {"one-pixel pen", -1, -1, Minus(Box(2, 1, 7, 5), Box(3, 2, 6, 4)), Box(3, 2, 6, 4)},
        {"null brush", -1, NULL_BRUSH, Minus(Box(2, 1, 7, 5), Box(3, 2, 6, 4)), {}},
        {"nothing", NULL_PEN, NULL_BRUSH, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The 9 by 7 Dib is larger than the rectangle, so any stray pixel outside it would show up
        // in Where.
        Dib d(9, 7, false);
        d.Fill(kPaper);
        HPEN pen = CreatePen(PS_SOLID, 1, Grey(kPen));
        HBRUSH brush = CreateSolidBrush(Grey(kBrush));
        // A negative entry selects the created object, and any other value selects the stock
        // object of that index.
        SelectObject(d.dc, c.pen < 0 ? pen : GetStockObject(c.pen));
        SelectObject(d.dc, c.brush < 0 ? brush : GetStockObject(c.brush));
        EXPECT_TRUE(Rectangle(d.dc, 2, 1, 7, 5));
        EXPECT_EQ(Where(d, kPen), c.penPixels);
        EXPECT_EQ(Where(d, kBrush), c.brushPixels);
        // Corners given the other way round draw the same.
        d.Fill(kPaper);
        EXPECT_TRUE(Rectangle(d.dc, 7, 5, 2, 1));
        EXPECT_EQ(Where(d, kPen), c.penPixels);
        // The stock objects go back in before the created ones are deleted, so the DC is never
        // left holding a deleted pen or brush.
        SelectObject(d.dc, GetStockObject(BLACK_PEN));
        SelectObject(d.dc, GetStockObject(WHITE_BRUSH));
        DeleteObject(pen);
        DeleteObject(brush);
    }
}

// R2_NOT touches each pixel of one shape once: drawn once it inverts exactly
// what the same shape covers in R2_COPYPEN, drawn again it erases itself.
TEST_F(ShapesTest, InvertingShapesTouchEachPixelOnceSoTheSecondDrawingErases) {
    const struct {
        const char* why;
        int style, width;
        int l, t, r, b;
    } cases[] = {
        {"solid", PS_SOLID, 1, 2, 2, 12, 9},    {"wide", PS_SOLID, 3, 3, 3, 12, 10},
        {"wide and small", PS_SOLID, 4, 5, 5, 7, 7}, {"dashed", PS_DASH, 1, 1, 1, 15, 11},
        {"dotted", PS_DOT, 1, 2, 1, 13, 10},   {"dotted, one pixel wide", PS_DOT, 1, 4, 2, 5, 9},
        {"one pixel", PS_SOLID, 1, 4, 4, 5, 5}, {"two by two", PS_SOLID, 1, 4, 4, 6, 6},
        {"one row", PS_SOLID, 1, 2, 3, 12, 4},  {"null pen", PS_NULL, 1, 2, 2, 9, 9},
        {"off the edges", PS_SOLID, 2, -3, -2, 20, 15},
    };
    for (const auto& c : cases)
        for (int brushKind : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.why << (brushKind ? ", solid brush" : ", null brush"));
            Dib d(16, 12, true);
            d.FillNumbered();
            const std::vector<uint8_t> original = d.Picture();
            HPEN pen = CreatePen(c.style, c.width, Grey(kPen));
            HBRUSH brush = CreateSolidBrush(Grey(kBrush));
            SelectObject(d.dc, pen);
            SelectObject(d.dc, brushKind ? brush : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
            // An opaque background in the pen's colour makes the gaps of dashed and dotted pens
            // paint too. The gaps therefore count as covered and must also be inverted.
            SetBkMode(d.dc, OPAQUE);
            SetBkColor(d.dc, Grey(kPen));

            // First the shape is drawn in R2_COPYPEN on an all-zero picture. Pen, background and
            // brush are all nonzero greys, so the nonzero pixels are exactly the shape's coverage,
            // clipped to the Dib in the off-the-edges case.
            d.Fill(0);
            Rectangle(d.dc, c.l, c.t, c.r, c.b);
            const Pixels covered = Minus(Box(0, 0, 16, 12), Where(d, 0));

            d.FillNumbered();
            // A fresh DC starts in R2_COPYPEN, which SetROP2 returns as the previous mode.
            EXPECT_EQ(SetROP2(d.dc, R2_NOT), R2_COPYPEN);
            Rectangle(d.dc, c.l, c.t, c.r, c.b);
            // 255 - v never equals v, so every inverted pixel changes and Changed finds it. A
            // pixel touched twice would be back to its original value and drop out of the set, so
            // equality proves each pixel was touched exactly once.
            EXPECT_EQ(Changed(d, original), covered);
            for (const auto& [x, y] : covered)
                EXPECT_EQ(d.At(x, y), 255 - original[static_cast<size_t>(y * 16 + x)]);
            // The second drawing inverts the same pixels again and so restores the numbered
            // picture.
            Rectangle(d.dc, c.l, c.t, c.r, c.b);
            EXPECT_EQ(d.Picture(), original);

            SelectObject(d.dc, GetStockObject(BLACK_PEN));
            SelectObject(d.dc, GetStockObject(WHITE_BRUSH));
            DeleteObject(pen);
            DeleteObject(brush);
        }
}

TEST_F(ShapesTest, WidePensCentreTheirBandsOnTheOutline) {
    Dib d(12, 12, true);
    d.Fill(kPaper);
    HPEN pen = CreatePen(PS_DASH, 3, Grey(kPen)); // styles wider than one pixel draw solid
    SelectObject(d.dc, pen);
    // With the null brush the inside stays paper, so every kPen pixel belongs to the pen's band.
    SelectObject(d.dc, GetStockObject(NULL_BRUSH));
    Rectangle(d.dc, 3, 3, 9, 9);
    // The outline pixels run through x, y = 3 and 8; three wide, one each side.
    EXPECT_EQ(Where(d, kPen), Minus(Box(2, 2, 10, 10), Box(5, 5, 7, 7)));
    SelectObject(d.dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

// Lines leave out their end point in either direction. Leftwards from 5 to 1 draws x = 5, 4, 3, 2,
// which is Box(2, 1, 6, 2). Steps in between take the nearest pixel: for (0, 0) to (6, 2), y = x /
// 3 gives 0, 0.33, 0.67, 1, 1.33, 1.67, which round to 0, 0, 1, 1, 1, 2.
TEST_F(ShapesTest, LinesLeaveOutTheirEndPointAndFollowTheNearestPixels) {
    const struct {
        const char* why;
        int x0, y0, x1, y1;
        Pixels pixels;
    } cases[] = {
        {"rightwards", 1, 1, 5, 1, Box(1, 1, 5, 2)},
        {"leftwards", 5, 1, 1, 1, Box(2, 1, 6, 2)},
        {"downwards", 2, 0, 2, 4, Box(2, 0, 3, 4)},
        {"upwards", 2, 4, 2, 0, Box(2, 1, 3, 5)},
        {"diagonal", 0, 0, 4, 4, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"diagonal back", 4, 4, 0, 0, {{4, 4}, {3, 3}, {2, 2}, {1, 1}}},
        {"shallow", 0, 0, 6, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
        {"steep", 0, 0, 2, 6, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}}},
        {"a point", 3, 3, 3, 3, {}},
        {"clipped", -5, 2, 3, 2, Box(0, 2, 3, 3)},
        {"enormous", INT_MIN, 3, INT_MAX, 3, Box(0, 3, 8, 4)},
        {"enormous and steep", 2, INT_MIN, 2, INT_MAX, Box(2, 0, 3, 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Dib d(8, 8, false);
        d.Fill(kPaper);
        // Width 0 here gives lines one pixel wide, as every expected set shows.
        HPEN pen = CreatePen(PS_SOLID, 0, Grey(kPen));
        SelectObject(d.dc, pen);
        POINT previous{};
        ASSERT_TRUE(MoveToEx(d.dc, c.x0, c.y0, &previous));
        // The enormous cases span the whole int range, and only the part inside the 8 by 8 Dib may
        // be drawn.
        ASSERT_TRUE(LineTo(d.dc, c.x1, c.y1));
        EXPECT_EQ(Where(d, kPen), c.pixels);
        POINT now{};
        // The current position ends at the requested end point, even where that point was clipped
        // off or never drawn.
        ASSERT_TRUE(GetCurrentPositionEx(d.dc, &now));
        EXPECT_EQ(now.x, c.x1);
        EXPECT_EQ(now.y, c.y1);
        SelectObject(d.dc, GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
}

// The zoom box's outline: four lines round a rectangle on the screen, with
// R2_NOT; each corner is drawn once, so the second outline restores the screen.
TEST_F(ShapesTest, OutlinesOfLinesInvertedTwiceLeaveTheScreenAsItWas) {
    HDC screen = GetDC(nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, 60, 40};
    FillRect(screen, &all, brush);
    SetROP2(screen, R2_NOT);
    // Each LineTo leaves out its end point, so every corner is drawn by exactly one segment. The
    // corner (10, 5) is drawn by the first segment, and the last LineTo reaches it but skips it.
    auto outline = [&] {
        MoveToEx(screen, 10, 5, nullptr);
        LineTo(screen, 50, 5);
        LineTo(screen, 50, 30);
        LineTo(screen, 10, 30);
        LineTo(screen, 10, 5);
    };
    outline();
    int inverted = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            inverted += ScreenAt(x, y) != 249 ? 1 : 0;
    // 40 pixels along the top and bottom and 25 down each side make 130 pixels, each inverted
    // once. 249 is the value the test expects for the untouched red fill.
    EXPECT_EQ(inverted, 2 * 40 + 2 * 25);
    EXPECT_EQ(ScreenAt(10, 5), 255 - 249);
    EXPECT_EQ(ScreenAt(50, 30), 255 - 249);
    outline();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(ScreenAt(x, y), 249) << x << "," << y;
    ReleaseDC(nullptr, screen);
    DeleteObject(brush);
}

// Dashes run 18 on and 6 off, and dots 3 on and 3 off, counted from the start of the line. For x =
// 20 the dash test gives 20 % 24 = 20, which is past 18, so that pixel is a gap. Gaps take the
// background colour when OPAQUE and keep the paper when TRANSPARENT.
TEST_F(ShapesTest, StyledPensDashAndDotWithGapsInTheBackgroundWhenOpaque) {
    const struct {
        int style, on, off;
    } styles[] = {{PS_DASH, 18, 6}, {PS_DOT, 3, 3}};
    for (const auto& s : styles)
        for (int mode : {OPAQUE, TRANSPARENT}) {
            SCOPED_TRACE(testing::Message() << "style " << s.style << ", mode " << mode);
            Dib d(40, 2, true);
            d.Fill(kPaper);
            HPEN pen = CreatePen(s.style, 1, Grey(kPen));
            SelectObject(d.dc, pen);
            SetBkMode(d.dc, mode);
            SetBkColor(d.dc, Grey(kBrush));
            MoveToEx(d.dc, 0, 0, nullptr);
            // LineTo leaves out x = 40, which lies just outside the 40-wide Dib anyway.
            LineTo(d.dc, 40, 0);
            for (int x = 0; x < 40; ++x) {
                const bool on = x % (s.on + s.off) < s.on;
                EXPECT_EQ(d.At(x, 0), on ? kPen : (mode == OPAQUE ? kBrush : kPaper)) << x;
            }
            SelectObject(d.dc, GetStockObject(BLACK_PEN));
            DeleteObject(pen);
        }
}

TEST_F(ShapesTest, FillAndFrameUseTheBrushInsideTheRectangleWhateverTheMixMode) {
    Dib d(8, 6, true);
    d.Fill(kPaper);
    HBRUSH brush = CreateSolidBrush(Grey(kBrush));
    // R2_NOT is set first to show that FillRect and FrameRect paint the brush colour unchanged
    // instead of mixing it with the picture.
    SetROP2(d.dc, R2_NOT);
    const RECT r{1, 1, 7, 5};
    EXPECT_EQ(FrameRect(d.dc, &r, brush), 1);
    EXPECT_EQ(Where(d, kBrush), Minus(Box(1, 1, 7, 5), Box(2, 2, 6, 4)));
    d.Fill(kPaper);
    EXPECT_EQ(FillRect(d.dc, &r, brush), 1);
    EXPECT_EQ(Where(d, kBrush), Box(1, 1, 7, 5));
    // Thin and empty rectangles.
    d.Fill(kPaper);
    // A one-wide column frames to the whole column, while the zero-width rectangle draws nothing,
    // so only Box(3, 0, 4, 6) changes.
    const RECT column{3, 0, 4, 6}, empty{5, 5, 5, 6};
    FrameRect(d.dc, &column, brush);
    FrameRect(d.dc, &empty, brush);
    EXPECT_EQ(Where(d, kBrush), Box(3, 0, 4, 6));
    EXPECT_EQ(FillRect(d.dc, &r, nullptr), 0);
    EXPECT_EQ(FillRect(nullptr, &r, brush), 0);
    DeleteObject(brush);
}

// InvertRect turns each index v inside the rectangle into 255 - v; at (2, 1) that is the original
// index 8. A second call restores every pixel.
TEST_F(ShapesTest, InvertRectInvertsIndicesAndTwiceRestores) {
    Dib d(6, 4, false);
    d.FillNumbered();
    const std::vector<uint8_t> original = d.Picture();
    const RECT r{1, 1, 5, 3};
    ASSERT_TRUE(InvertRect(d.dc, &r));
    EXPECT_EQ(Changed(d, original), Box(1, 1, 5, 3));
    EXPECT_EQ(d.At(2, 1), 255 - original[1 * 6 + 2]);
    ASSERT_TRUE(InvertRect(d.dc, &r));
    EXPECT_EQ(d.Picture(), original);
}

TEST_F(ShapesTest, FocusRectangleDotsEveryOtherFramePixelAndTwiceErases) {
    HWND w = gditest::MakeWindow("Focus", 20, 10, 100, 80);
    for (bool onScreen : {false, true}) {
        SCOPED_TRACE(onScreen ? "screen DC" : "window DC");
        HDC dc = onScreen ? GetDC(nullptr) : GetDC(w);
        // The test takes the window DC's origin to be the client corner at screen (20, 10), hence
        // ox and oy. The screen DC has origin (0, 0).
        const int ox = onScreen ? 0 : 20, oy = onScreen ? 0 : 10;
        HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
        const RECT all{0, 0, 90, 70};
        FillRect(dc, &all, brush);
        const RECT r{5, 4, 25, 14};
        ASSERT_TRUE(DrawFocusRect(dc, &r));
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x) {
                // The frame of {5, 4, 25, 14} is columns 5 and 24 and rows 4 and 13, within those
                // bounds. Every other pixel must keep the fill value 252.
                const bool onFrame = (x == 5 || x == 24 || y == 4 || y == 13) && x >= 5 && x < 25 && y >= 4 && y < 14;
                const uint8_t v = ScreenAt(ox + x, oy + y);
                if (!onFrame) {
                    EXPECT_EQ(v, 252) << x << "," << y;
                } else if (x + 1 < 25 && (y == 4 || y == 13)) {
                    // Neighbours along the frame differ: one dotted, one not.
                    EXPECT_NE(v == 252, ScreenAt(ox + x + 1, oy + y) == 252) << x << "," << y;
                }
            }
        ASSERT_TRUE(DrawFocusRect(dc, &r));
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x)
                ASSERT_EQ(ScreenAt(ox + x, oy + y), 252) << x << "," << y;
        ReleaseDC(onScreen ? nullptr : w, dc);
        DeleteObject(brush);
    }
}

TEST_F(ShapesTest, PatternBrushesKeepTheirPhaseWithTheDeviceAndTakeTheDCsColours) {
    // An 8 by 8 monochrome pattern, rows padded to 2 bytes: one set bit a row,
    // moving right row by row.
    uint8_t bits[16] = {};
    for (int y = 0; y < 8; ++y)
        bits[y * 2] = static_cast<uint8_t>(0x80 >> y);
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, bits);
    HBRUSH brush = CreatePatternBrush(pattern);
    ASSERT_NE(brush, nullptr);
    DeleteObject(pattern); // the brush keeps its own copy

    Dib d(20, 12, false);
    d.Fill(kPaper);
    SetTextColor(d.dc, Grey(kPen));
    SetBkColor(d.dc, Grey(kBrush));
    const RECT r{3, 2, 19, 11};
    ASSERT_EQ(FillRect(d.dc, &r, brush), 1);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 3 && x < 19 && y >= 2 && y < 11;
            // The phase follows the device, not the rectangle. The bit at (x, y) is set when x and
            // y agree mod 8, so (3, 3) and (11, 3) are set even though the fill starts at (3, 2).
            // Set bits come out in the background colour kBrush and clear bits in the text colour
            // kPen.
            const bool bit = (x & 7) == (y & 7);
            EXPECT_EQ(d.At(x, y), !inside ? kPaper : (bit ? kBrush : kPen)) << x << "," << y;
        }
    LOGBRUSH lb{};
    EXPECT_EQ(GetObjectA(brush, sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_PATTERN));
    DeleteObject(brush);

    // Only monochrome bitmaps make pattern brushes.
    Dib colour(8, 8, true);
    // A colour section is refused, so CreatePatternBrush gives no brush for it.
    EXPECT_EQ(CreatePatternBrush(colour.bitmap), nullptr);
    EXPECT_EQ(CreatePatternBrush(nullptr), nullptr);
}

TEST_F(ShapesTest, ColoursResolveThroughTheSelectedSectionsColourTable) {
    // Entries left unset stay black, so index 0 and indices 5 to 255 tie for RGB(0, 0, 0). The
    // test expects 0, the lowest of the tied indices.
    std::vector<RGBQUAD> table(256, RGBQUAD{0, 0, 0, 0});
    table[1] = RGBQUAD{0, 0, 250, 0};   // red (blue, green, red order)
    table[2] = RGBQUAD{240, 0, 0, 0};   // blue
    table[3] = RGBQUAD{128, 128, 128, 0};
    table[4] = RGBQUAD{255, 255, 255, 0};
    // Plain and PALETTERGB colours both map to the nearest table entry. PALETTERGB(120, 130, 140)
    // maps to the 128 grey at index 3, and RGB(250, 250, 250) to the white at index 4.
    const struct {
        COLORREF colour;
        uint8_t index;
    } cases[] = {
        {RGB(255, 0, 0), 1}, {PALETTERGB(250, 20, 0), 1}, {RGB(0, 0, 255), 2},
        {PALETTERGB(120, 130, 140), 3}, {RGB(250, 250, 250), 4}, {RGB(0, 0, 0), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.colour);
        Dib d(4, 2, true, table);
        // Index 9 is black as well, so a pixel left undrawn would read 9 and fail even the black
        // case.
        d.Fill(9);
        HBRUSH brush = CreateSolidBrush(c.colour);
        HPEN pen = CreatePen(PS_SOLID, 1, c.colour);
        const RECT r{0, 0, 2, 2};
        FillRect(d.dc, &r, brush);
        SelectObject(d.dc, pen);
        MoveToEx(d.dc, 2, 1, nullptr);
        // Draws x = 2 and 3 on row 1; the end point at x = 4 is left out, and (3, 1) is the pixel
        // checked.
        LineTo(d.dc, 4, 1);
        EXPECT_EQ(d.At(0, 0), c.index);
        EXPECT_EQ(d.At(3, 1), c.index);
        SelectObject(d.dc, GetStockObject(BLACK_PEN));
        DeleteObject(brush);
        DeleteObject(pen);
    }
}

TEST_F(ShapesTest, ShapesOnAWindowGoThroughItsOriginAndClip) {
    HWND w = gditest::MakeWindow("Shapes", 30, 20, 50, 40);
    HDC dc = GetDC(w);
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SetWindowOrgEx(dc, 10, 5, nullptr);
    HRGN clip = CreateRectRgn(0, 0, 20, 20); // device coordinates
    SelectClipRgn(dc, clip);
    // Logical (10, 5) is the client's corner; the fill stops at the clip.
    Rectangle(dc, 5, 0, 100, 100);
    // The clip's 20 by 20 device pixels lie at screen 30..49 by 20..39, given the client corner at
    // (30, 20). Only those pixels may read 255; the rest of the rectangle and the screen around
    // the window must read anything else.
    for (int y = 15; y < 65; ++y)
        for (int x = 25; x < 85; ++x) {
            const bool inside = x >= 30 && x < 50 && y >= 20 && y < 40;
            ASSERT_EQ(ScreenAt(x, y) == 255, inside) << x << "," << y;
        }
    ReleaseDC(w, dc);
    DeleteObject(clip);
}

TEST_F(ShapesTest, StockAndCreatedObjectsDescribeThemselves) {
    LOGBRUSH lb{};
    ASSERT_EQ(GetObjectA(GetStockObject(WHITE_BRUSH), sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
    EXPECT_EQ(lb.lbColor, RGB(255, 255, 255));
    ASSERT_EQ(GetObjectA(GetStockObject(NULL_BRUSH), sizeof lb, &lb), static_cast<int>(sizeof lb));
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_NULL));

    const struct {
        HGDIOBJ pen;
        UINT style;
        LONG width;
        COLORREF colour;
    } pens[] = {
        {GetStockObject(BLACK_PEN), PS_SOLID, 1, RGB(0, 0, 0)},
        {GetStockObject(WHITE_PEN), PS_SOLID, 1, RGB(255, 255, 255)},
        {GetStockObject(NULL_PEN), PS_NULL, 1, 0},
        {CreatePen(PS_DASH, 0, PALETTERGB(1, 2, 3)), PS_DASH, 1, PALETTERGB(1, 2, 3)},
        {CreatePen(PS_DOT, 4, RGB(9, 9, 9)), PS_DOT, 4, RGB(9, 9, 9)},
    };
    for (const auto& p : pens) {
        LOGPEN lp{};
        ASSERT_EQ(GetObjectA(p.pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
        EXPECT_EQ(lp.lopnStyle, p.style);
        EXPECT_EQ(lp.lopnWidth.x, p.width);
        EXPECT_EQ(lp.lopnColor, p.colour);
    }
    // With size 0 and no buffer, GetObjectA reports the size it needs; with size 0 and a buffer it
    // returns 0. A created pen of width 0 reports width 1, as the null pen does.
    EXPECT_EQ(GetObjectA(GetStockObject(BLACK_PEN), 0, nullptr), static_cast<int>(sizeof(LOGPEN)));
    EXPECT_EQ(GetObjectA(GetStockObject(BLACK_PEN), 0, &lb), 0);
    // Stock objects are never deleted.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
    EXPECT_EQ(GetObjectA(GetStockObject(BLACK_PEN), 0, nullptr), static_cast<int>(sizeof(LOGPEN)));
}

TEST_F(ShapesTest, BadArgumentsAreRefusedAndUnknownDCsDrawNothing) {
    // Not a handle that any call returned, so every call given it must fail.
    HDC bogus = reinterpret_cast<HDC>(static_cast<intptr_t>(0x1234));
    const RECT r{0, 0, 4, 4};
    EXPECT_FALSE(Rectangle(bogus, 0, 0, 4, 4));
    EXPECT_FALSE(LineTo(bogus, 4, 4));
    EXPECT_FALSE(MoveToEx(bogus, 4, 4, nullptr));
    EXPECT_FALSE(InvertRect(bogus, &r));
    EXPECT_FALSE(DrawFocusRect(bogus, &r));
    EXPECT_EQ(FrameRect(bogus, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    Dib d(4, 4, true);
    // A real DC refuses null rectangles and null out-pointers too.
    EXPECT_FALSE(InvertRect(d.dc, nullptr));
    EXPECT_FALSE(GetCurrentPositionEx(d.dc, nullptr));
    // A hidden window's DC draws nowhere and says yes.
    HWND hidden = gditest::MakeWindow("Hidden", 0, 0, 10, 10, nullptr, gditest::PlainProc, WS_POPUP);
    HDC dc = GetDC(hidden);
    EXPECT_TRUE(Rectangle(dc, 0, 0, 5, 5));
    EXPECT_TRUE(LineTo(dc, 5, 5));
    ReleaseDC(hidden, dc);
}

} // namespace
