/*
 * Checks the ANSI text calls on bitmaps, windows and the screen: font creation and descriptions,
 * metrics, extents, and TextOutA and ExtTextOutA with alignment, the current position, clipping
 * and given advances. Strings are Greek, converted to single-byte Cp1253, so byte counts equal
 * character counts. Most tests draw on a TextDib, which holds paper, ink and background greys.
 * They use Bounds to find the box of non-paper pixels and compare it with cells worked out from
 * GetTextMetricsA and GetTextExtentPoint32A. Two tests compare against the text engine called
 * directly, and one against DrawCaptionText on the screen.
 */
#include "GdiFixtures.h"

#include "platform/gdi/Hooks.h"
#include "platform/text/Cp1253.h"
#include "platform/text/FontEngine.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

using gditest::Dib;
using gditest::ScreenAt;

namespace {

// Paper, ink and background greys. They are distinct, so Bounds and At can tell text from its
// background.
constexpr uint8_t kPaper = 10;
constexpr uint8_t kInk = 200;
constexpr uint8_t kBack = 100;

COLORREF Grey(uint8_t v) { return RGB(v, v, v); }

// Converts a UTF-8 literal into the single-byte Cp1253 string that the A calls take.
std::string Greek(const char* utf8) { return platform::Utf8ToCp1253(utf8); }

// A positive height asks for the cell height and a negative one for the character height without
// internal leading, as MetricsFollowTheRequestedHeight checks. Width 0 leaves the width to the
// font.
HFONT MakeFont(const char* face, int height, int weight = FW_NORMAL, DWORD charSet = DEFAULT_CHARSET) {
    return CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, charSet, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       PROOF_QUALITY, DEFAULT_PITCH, face);
}

class TextTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ResetForTesting(); }
};

// The smallest rectangle round the pixels that are not paper; empty when there are none.
RECT Bounds(Dib& d, uint8_t paper = kPaper) {
    // Starts inverted, with left at the width and right at 0, so the first non-paper pixel sets
    // all four sides. If no pixel is found, right stays at or below left and the empty rectangle
    // is returned.
    RECT r{d.width, d.height, 0, 0};
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x)
            if (d.At(x, y) != paper) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    return r.right > r.left ? r : RECT{0, 0, 0, 0};
}

void ExpectRect(const RECT& actual, LONG l, LONG t, LONG r, LONG b) {
    EXPECT_EQ(actual.left, l);
    EXPECT_EQ(actual.top, t);
    EXPECT_EQ(actual.right, r);
    EXPECT_EQ(actual.bottom, b);
}

// A Dib ready for text: paper, the font, ink and background colours.
struct TextDib : Dib {
    // The paper is filled before any text is drawn; the background mode is left for each test to
    // set.
    TextDib(int w, int h, HFONT font, bool topDown = true) : Dib(w, h, topDown) {
        Fill(kPaper);
        SelectObject(dc, font);
        SetTextColor(dc, Grey(kInk));
        SetBkColor(dc, Grey(kBack));
    }
};

TEST_F(TextTest, ExtentsGrowWithTheTextAndEqualTheEnginesAdvances) {
    HFONT font = MakeFont("Arial", -13);
    ASSERT_NE(font, nullptr);
    TextDib d(1, 1, font);
    // The engine font is requested with the same face, height and weight as MakeFont, so its
    // Measure must match GDI's widths to the pixel.
    platform::text::FontRequest request;
    request.faceName = "Arial";
    request.height = -13;
    request.weight = FW_NORMAL;
    auto engine = platform::text::Font::Create(request);
    ASSERT_NE(engine, nullptr);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(d.dc, &tm));

    const std::string text = Greek("Η καρδιά αντλεί το αίμα σε όλους τους ιστούς");
    LONG previous = -1;
    // n runs from 0 to the full length, so the empty prefix is measured too. Its width is 0, its
    // height is still tmHeight, and it passes the > -1 check on the first pass.
    for (size_t n = 0; n <= text.size(); ++n) {
        SIZE s32{}, s{};
        ASSERT_TRUE(GetTextExtentPoint32A(d.dc, text.data(), static_cast<int>(n), &s32));
        ASSERT_TRUE(GetTextExtentPointA(d.dc, text.data(), static_cast<int>(n), &s));
        EXPECT_EQ(s32.cx, engine->Measure(std::string_view(text).substr(0, n)).cx) << n;
        EXPECT_EQ(s.cx, s32.cx);
        EXPECT_EQ(s32.cy, tm.tmHeight);
        EXPECT_GT(s32.cx, previous) << n; // every character advances, spaces too
        previous = s32.cx;
    }
    SIZE s{};
    // A negative count, a null string with a nonzero count, and a null SIZE are refused. A null
    // string with count 0 succeeds with width 0.
    EXPECT_FALSE(GetTextExtentPoint32A(d.dc, text.data(), -1, &s));
    EXPECT_FALSE(GetTextExtentPoint32A(d.dc, nullptr, 3, &s));
    EXPECT_FALSE(GetTextExtentPoint32A(d.dc, text.data(), 3, nullptr));
    EXPECT_TRUE(GetTextExtentPoint32A(d.dc, nullptr, 0, &s));
    EXPECT_EQ(s.cx, 0);
    DeleteObject(font);
}

TEST_F(TextTest, MetricsFollowTheRequestedHeight) {
    const struct {
        const char* face;
        int height;
        DWORD charSet;
    } cases[] = {
        {"Times New Roman", 16, ANSI_CHARSET}, {"Arial", 20, ANSI_CHARSET}, {"Arial", -11, DEFAULT_CHARSET},
        {"MS Sans Serif", -16, DEFAULT_CHARSET}, {"Symbol", 18, SYMBOL_CHARSET},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.face << " " << c.height);
        HFONT font = MakeFont(c.face, c.height, FW_NORMAL, c.charSet);
        ASSERT_NE(font, nullptr);
        TextDib d(1, 1, font);
        TEXTMETRICA tm{};
        ASSERT_TRUE(GetTextMetricsA(d.dc, &tm));
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        // Positive heights give tmHeight itself. Negative ones give the height less the internal
        // leading: -11 for Arial means tmHeight - tmInternalLeading = 11.
        if (c.height > 0)
            EXPECT_EQ(tm.tmHeight, c.height);
        else
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -c.height);
        EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
        EXPECT_GT(tm.tmAveCharWidth, 0);
        EXPECT_EQ(tm.tmWeight, FW_NORMAL);
        // Every font but the symbol one reports GREEK_CHARSET, even when ANSI_CHARSET was asked
        // for.
        EXPECT_EQ(tm.tmCharSet, c.charSet == SYMBOL_CHARSET ? SYMBOL_CHARSET : GREEK_CHARSET);
        // SYSTEM_FONT is selected back before the font is deleted.
        SelectObject(d.dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
    }
}

TEST_F(TextTest, NewDCsDrawInTheSystemFontAndStockFontsDescribeThemselves) {
    Dib d(1, 1, true);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(d.dc, &tm));
    // A fresh DC reports a 16-pixel bold font, and selecting another font hands back the
    // SYSTEM_FONT handle, so that is the default selection.
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    EXPECT_EQ(SelectObject(d.dc, GetStockObject(DEFAULT_GUI_FONT)), GetStockObject(SYSTEM_FONT));
    for (int index : {SYSTEM_FONT, ANSI_VAR_FONT, DEFAULT_GUI_FONT}) {
        LOGFONTA lf{};
        ASSERT_EQ(GetObjectA(GetStockObject(index), sizeof lf, &lf), static_cast<int>(sizeof lf)) << index;
        // SYSTEM_FONT names its face System, while ANSI_VAR_FONT and DEFAULT_GUI_FONT both name MS
        // Sans Serif.
        EXPECT_STREQ(lf.lfFaceName, index == SYSTEM_FONT ? "System" : "MS Sans Serif");
    }
}

TEST_F(TextTest, FontsKeepTheirDescriptionAndLiveWhileSelected) {
    LOGFONTA lf{};
    lf.lfHeight = -15;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 1;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    std::strcpy(lf.lfFaceName, "Times New Roman");
    HFONT font = CreateFontIndirectA(&lf);
    ASSERT_NE(font, nullptr);
    LOGFONTA back{};
    ASSERT_EQ(GetObjectA(font, sizeof back, &back), static_cast<int>(sizeof back));
    // GetObjectA hands back the LOGFONTA byte for byte as it was given.
    EXPECT_EQ(std::memcmp(&back, &lf, sizeof lf), 0);
    EXPECT_EQ(GetObjectA(font, 0, nullptr), static_cast<int>(sizeof(LOGFONTA)));

    // A face name that fills its field without a terminator is read to the field's end.
    LOGFONTA full = lf;
    std::memset(full.lfFaceName, 'x', sizeof full.lfFaceName);
    HFONT unnamed = CreateFontIndirectA(&full);
    EXPECT_NE(unnamed, nullptr);
    DeleteObject(unnamed);
    // A null description gives no font.
    EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);

    // Deleted while selected: the handle dies, the DC keeps drawing with the font.
    Dib d(40, 30, true);
    SelectObject(d.dc, font);
    SIZE before{}, after{};
    ASSERT_TRUE(GetTextExtentPoint32A(d.dc, "abc", 3, &before));
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_EQ(GetObjectA(font, sizeof back, &back), 0);
    ASSERT_TRUE(GetTextExtentPoint32A(d.dc, "abc", 3, &after));
    EXPECT_EQ(after.cx, before.cx);
    EXPECT_TRUE(TextOutA(d.dc, 0, 0, "abc", 3));
}

// The reference point (x, y) lies on the text's cell as the alignment says; an
// opaque background fills exactly that cell.
TEST_F(TextTest, AlignmentPlacesTheCellAroundTheReferencePoint) {
    HFONT font = MakeFont("Arial", 20);
    const struct {
        UINT horizontal;
        int widths; // how many halves of the width lie left of x
    } horizontals[] = {{TA_LEFT, 0}, {TA_CENTER, 1}, {TA_RIGHT, 2}};
    const UINT verticals[] = {TA_TOP, TA_BASELINE, TA_BOTTOM};
    for (const auto& h : horizontals)
        for (UINT v : verticals) {
            SCOPED_TRACE(testing::Message() << "align " << (h.horizontal | v));
            TextDib d(120, 70, font);
            SetBkMode(d.dc, OPAQUE);
            // The default alignment, TA_TOP | TA_LEFT, comes back as the previous value.
            EXPECT_EQ(SetTextAlign(d.dc, h.horizontal | v), static_cast<UINT>(TA_TOP | TA_LEFT));
            EXPECT_EQ(GetTextAlign(d.dc), h.horizontal | v);
            TEXTMETRICA tm{};
            SIZE size{};
            GetTextMetricsA(d.dc, &tm);
            GetTextExtentPoint32A(d.dc, "Hx", 2, &size);
            ASSERT_TRUE(TextOutA(d.dc, 60, 35, "Hx", 2));
            // Worked case with size.cx = 30: TA_RIGHT puts the cell from 30 to 60 and TA_CENTER
            // from 45 to 75. Vertically, TA_BASELINE lifts it by tmAscent and TA_BOTTOM by
            // tmHeight.
            const LONG left = 60 - (h.widths == 1 ? size.cx / 2 : h.widths * size.cx / 2);
            const LONG top = 35 - (v == TA_TOP ? 0 : v == TA_BASELINE ? tm.tmAscent : tm.tmHeight);
            // With an opaque background Bounds is the whole cell, cx wide and tmHeight tall, no
            // more and no less.
            ExpectRect(Bounds(d), left, top, left + size.cx, top + tm.tmHeight);

            // Transparent: only ink, inside the cell.
            d.Fill(kPaper);
            SetBkMode(d.dc, TRANSPARENT);
            TextOutA(d.dc, 60, 35, "Hx", 2);
            const RECT ink = Bounds(d);
            EXPECT_GE(ink.left, left);
            EXPECT_GE(ink.top, top);
            EXPECT_LE(ink.right, left + size.cx);
            EXPECT_LE(ink.bottom, top + tm.tmHeight);
            // No pixel may be anything but paper or ink: transparent text paints no background and
            // no in-between shades.
            for (int y = 0; y < d.height; ++y)
                for (int x = 0; x < d.width; ++x)
                    ASSERT_TRUE(d.At(x, y) == kPaper || d.At(x, y) == kInk);
        }
    DeleteObject(font);
}

TEST_F(TextTest, UpdatingTheCurrentPositionContinuesTheText) {
    HFONT font = MakeFont("Times New Roman", -14);
    const std::string first = Greek("Η καρδιά "), second = Greek("αντλεί αίμα");
    TextDib pieces(160, 40, font), whole(160, 40, font);
    SIZE size{};
    GetTextExtentPoint32A(whole.dc, (first + second).data(), static_cast<int>(first.size() + second.size()), &size);

    // With TA_UPDATECP the x and y arguments (999 and -999 below) are not used. Text starts at the
    // current position and moves it along.
    SetTextAlign(pieces.dc, TA_UPDATECP | TA_BASELINE);
    MoveToEx(pieces.dc, 5, 25, nullptr);
    ASSERT_TRUE(TextOutA(pieces.dc, 999, 999, first.data(), static_cast<int>(first.size())));
    ASSERT_TRUE(ExtTextOutA(pieces.dc, -999, -999, ETO_CLIPPED, nullptr, second.data(),
                            static_cast<UINT>(second.size()), nullptr));
    POINT at{};
    GetCurrentPositionEx(pieces.dc, &at);
    // The two pieces advance the position by the width of the whole string, and the pictures
    // compared next match drawing it in one go. Splitting the text therefore changes neither width
    // nor placement.
    EXPECT_EQ(at.x, 5 + size.cx);
    EXPECT_EQ(at.y, 25);

    SetTextAlign(whole.dc, TA_BASELINE);
    const std::string both = first + second;
    TextOutA(whole.dc, 5, 25, both.data(), static_cast<int>(both.size()));
    EXPECT_EQ(pieces.Picture(), whole.Picture());

    // Where nothing can be seen the position moves all the same.
    HWND hidden = gditest::MakeWindow("Hidden", 0, 0, 50, 50, nullptr, gditest::PlainProc, WS_POPUP);
    HDC hiddenDc = GetDC(hidden);
    SelectObject(hiddenDc, font);
    SetTextAlign(hiddenDc, TA_UPDATECP);
    MoveToEx(hiddenDc, 5, 25, nullptr);
    EXPECT_TRUE(TextOutA(hiddenDc, 0, 0, both.data(), static_cast<int>(both.size())));
    GetCurrentPositionEx(hiddenDc, &at);
    EXPECT_EQ(at.x, 5 + size.cx);
    ReleaseDC(hidden, hiddenDc);

    // Right-aligned text ends at the position and leaves it at its start; centred
    // text leaves it where it was.
    const struct {
        UINT align;
        LONG moved;
    } cases[] = {{TA_RIGHT, -size.cx}, {TA_CENTER, 0}};
    for (const auto& c : cases) {
        TextDib d(200, 40, font);
        SetTextAlign(d.dc, TA_UPDATECP | c.align);
        MoveToEx(d.dc, 180, 5, nullptr);
        TextOutA(d.dc, 0, 0, both.data(), static_cast<int>(both.size()));
        GetCurrentPositionEx(d.dc, &at);
        EXPECT_EQ(at.x, 180 + c.moved) << c.align;
        // Right-aligned ink ends by 180, and centred ink ends by 180 plus half the width, with one
        // pixel to spare.
        EXPECT_LE(Bounds(d).right, c.align == TA_RIGHT ? 180 : 180 + size.cx / 2 + 1);
    }
    DeleteObject(font);
}

TEST_F(TextTest, ExtTextOutFillsAndClipsToItsRectangle) {
    HFONT font = MakeFont("Arial", 40, FW_BOLD);
    const RECT box{10, 10, 40, 30};
    {
        SCOPED_TRACE("opaque without text, whatever the background mode");
        TextDib d(60, 50, font);
        SetBkMode(d.dc, TRANSPARENT);
        // ETO_OPAQUE fills the rectangle with the background colour kBack, even in TRANSPARENT
        // mode and with no text at all.
        ASSERT_TRUE(ExtTextOutA(d.dc, 0, 0, ETO_OPAQUE, &box, "", 0, nullptr));
        ExpectRect(Bounds(d), 10, 10, 40, 30);
        EXPECT_EQ(d.At(10, 10), kBack);
    }
    {
        SCOPED_TRACE("clipped");
        TextDib d(60, 50, font);
        SetBkMode(d.dc, OPAQUE);
        // A 40-pixel bold "WM" at (5, 5) is bigger than the box, so Bounds equal to the box shows
        // that both ink and background are cut at its edges.
        ASSERT_TRUE(ExtTextOutA(d.dc, 5, 5, ETO_CLIPPED, &box, "WM", 2, nullptr));
        ExpectRect(Bounds(d), 10, 10, 40, 30);
    }
    {
        SCOPED_TRACE("not clipped");
        TextDib d(60, 50, font);
        SetBkMode(d.dc, TRANSPARENT);
        ASSERT_TRUE(ExtTextOutA(d.dc, 5, 5, 0, &box, "WM", 2, nullptr));
        const RECT ink = Bounds(d);
        // Without ETO_CLIPPED the same ink spills past at least one edge of the box.
        EXPECT_TRUE(ink.left < 10 || ink.bottom > 30 || ink.right > 40);
    }
    {
        SCOPED_TRACE("opaque and clipped: the rectangle, then the ink inside it");
        TextDib d(60, 50, font);
        SetBkMode(d.dc, OPAQUE);
        ASSERT_TRUE(ExtTextOutA(d.dc, 5, 5, ETO_OPAQUE | ETO_CLIPPED, &box, "WM", 2, nullptr));
        ExpectRect(Bounds(d), 10, 10, 40, 30);
        int ink = 0;
        for (int y = 10; y < 30; ++y)
            for (int x = 10; x < 40; ++x)
                ink += d.At(x, y) == kInk ? 1 : 0;
        EXPECT_GT(ink, 0);
    }
    DeleteObject(font);
}

TEST_F(TextTest, GivenAdvancesPlaceEachCharacter) {
    HFONT font = MakeFont("Arial", 16);
    TextDib d(80, 20, font);
    SetBkMode(d.dc, OPAQUE);
    const INT dx[] = {20, 20, 20};
    // Each of the three characters advances by its dx entry of 20, not by its own width, so the
    // opaque cell runs from 4 to 4 + 3 * 20 = 64.
    ASSERT_TRUE(ExtTextOutA(d.dc, 4, 2, 0, nullptr, "lll", 3, dx));
    TEXTMETRICA tm{};
    GetTextMetricsA(d.dc, &tm);
    ExpectRect(Bounds(d), 4, 2, 64, 2 + tm.tmHeight);
    // Each character's ink lies in its own 20 pixels, near their start.
    for (int i = 0; i < 3; ++i) {
        int ink = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 4 + 20 * i; x < 4 + 20 * i + 8; ++x)
                ink += d.At(x, y) == kInk ? 1 : 0;
        EXPECT_GT(ink, 0) << i;
    }
}

// The same text comes out alike on the screen, in bitmaps of every depth and
// row order, and as the text engine itself draws it.
TEST_F(TextTest, TextLandsAlikeOnEverySurface) {
    const std::string text = Greek("Άτλας ανατομίας: ο σκελετός");
    constexpr int kW = 200, kH = 30, kX = 3, kY = 4;
    platform::text::FontRequest request;
    request.faceName = "Times New Roman";
    request.height = 18;
    auto engine = platform::text::Font::Create(request);
    ASSERT_NE(engine, nullptr);
    std::vector<uint8_t> reference(kW * kH, 0);
    // The engine draws the reference straight into a byte buffer with the value 1 where ink falls;
    // the rest stays 0.
    engine->Draw(platform::text::Surface{reference.data(), kW, kW, kH}, platform::text::PixelBox{0, 0, kW, kH}, kX,
                 kY, platform::text::Anchor::Top, text, 1);
    // At least 50 ink pixels, so an empty picture cannot pass the comparisons.
    ASSERT_GT(std::count(reference.begin(), reference.end(), 1), 50);

    HFONT font = MakeFont("Times New Roman", 18);
    auto draw = [&](HDC dc) {
        SelectObject(dc, font);
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        return TextOutA(dc, kX, kY, text.data(), static_cast<int>(text.size()));
    };
    auto expectInk = [&](auto isInk) {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                ASSERT_EQ(isInk(x, y), reference[static_cast<size_t>(y * kW + x)] == 1) << x << "," << y;
    };
    for (bool topDown : {true, false}) {
        SCOPED_TRACE(topDown ? "top-down section" : "bottom-up section");
        Dib d(kW, kH, topDown);
        // White paper with black text, so on the 8-bit sections ink reads as index 0.
        d.Fill(255);
        ASSERT_TRUE(draw(d.dc));
        expectInk([&](int x, int y) { return d.At(x, y) == 0; });
    }
    {
        SCOPED_TRACE("24-bit section");
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = kW;
        // A positive biHeight makes the section bottom-up, so row y lies at kH - 1 - y.
        info.bmiHeader.biHeight = kH;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        void* bits = nullptr;
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(bitmap, nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        // Rows are padded to 4 bytes: (200 * 3 + 3) & ~3 = 600, which is already a multiple of 4.
        const int stride = (kW * 3 + 3) & ~3;
        // 0xFF in every byte is white; ink is all three channels at 0.
        std::memset(bits, 0xFF, static_cast<size_t>(stride) * kH);
        ASSERT_TRUE(draw(dc));
        const uint8_t* p = static_cast<const uint8_t*>(bits);
        expectInk([&](int x, int y) {
            const uint8_t* px = p + (kH - 1 - y) * stride + 3 * x;
            return px[0] == 0 && px[1] == 0 && px[2] == 0;
        });
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    {
        SCOPED_TRACE("monochrome bitmap");
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateBitmap(kW, kH, 1, 1, nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        // WHITENESS sets every bit to 1, and the black text then clears the inked bits.
        PatBlt(dc, 0, 0, kW, kH, WHITENESS);
        ASSERT_TRUE(draw(dc));
        // Read back through a copy: 0 bits come out in the text colour.
        Dib copy(kW, kH, true);
        SetTextColor(copy.dc, RGB(0, 0, 0));
        SetBkColor(copy.dc, RGB(255, 255, 255));
        BitBlt(copy.dc, 0, 0, kW, kH, dc, 0, 0, SRCCOPY);
        expectInk([&](int x, int y) { return copy.At(x, y) == 0; });
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    {
        SCOPED_TRACE("window on the screen, through its origin");
        HWND w = gditest::MakeWindow("Text", 40, 50, kW + 20, kH + 20);
        HDC dc = GetDC(w);
        const RECT all{0, 0, kW + 20, kH + 20};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // Logical (0, 0) moves 10 right and 5 down from the client corner, which the test takes to
        // be at (40, 50). Ink at x, y is therefore read at screen 50 + x, 55 + y.
        SetWindowOrgEx(dc, -10, -5, nullptr);
        ASSERT_TRUE(draw(dc));
        expectInk([&](int x, int y) { return ScreenAt(40 + 10 + x, 50 + 5 + y) == 0; });
        ReleaseDC(w, dc);
    }
    DeleteObject(font);
}

TEST_F(TextTest, TextStaysInsideTheClipRegion) {
    HFONT font = MakeFont("Arial", 24);
    TextDib clipped(100, 30, font), free(100, 30, font);
    HRGN left = CreateRectRgn(0, 0, 40, 30);
    // The clip keeps device columns 0..39, and the unclipped twin shows what belongs there.
    SelectClipRgn(clipped.dc, left);
    for (TextDib* d : {&clipped, &free}) {
        SetBkMode(d->dc, OPAQUE);
        TextOutA(d->dc, 2, 2, "Clipped", 7);
    }
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(clipped.At(x, y), x < 40 ? free.At(x, y) : kPaper) << x << "," << y;
    DeleteObject(left);
    SelectObject(clipped.dc, GetStockObject(SYSTEM_FONT));
    SelectObject(free.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST_F(TextTest, BadCallsAnswerNoAndDrawNothing) {
    // Not a handle any call returned, so each call must fail: with FALSE, or with GDI_ERROR for
    // the alignment calls.
    HDC bogus = reinterpret_cast<HDC>(static_cast<intptr_t>(0x4321));
    TEXTMETRICA tm{};
    SIZE s{};
    EXPECT_FALSE(TextOutA(bogus, 0, 0, "a", 1));
    EXPECT_FALSE(ExtTextOutA(bogus, 0, 0, 0, nullptr, "a", 1, nullptr));
    EXPECT_FALSE(GetTextMetricsA(bogus, &tm));
    EXPECT_FALSE(GetTextExtentPoint32A(bogus, "a", 1, &s));
    EXPECT_EQ(SetTextAlign(bogus, TA_BASELINE), GDI_ERROR);
    EXPECT_EQ(GetTextAlign(bogus), GDI_ERROR);
    Dib d(10, 10, true);
    d.Fill(kPaper);
    EXPECT_FALSE(TextOutA(d.dc, 0, 0, "a", -1));
    EXPECT_FALSE(TextOutA(d.dc, 0, 0, nullptr, 1));
    EXPECT_FALSE(GetTextMetricsA(d.dc, nullptr));
    // A null string with count 0 succeeds, as it does for the extent calls.
    EXPECT_TRUE(TextOutA(d.dc, 0, 0, nullptr, 0));
    // Far outside any surface.
    SetBkMode(d.dc, TRANSPARENT);
    // Extreme coordinates must neither fail nor land on the Dib. With TRANSPARENT only ink could
    // appear, and Bounds must stay empty.
    EXPECT_TRUE(TextOutA(d.dc, INT_MAX, INT_MIN, "abc", 3));
    EXPECT_TRUE(TextOutA(d.dc, INT_MIN, INT_MAX, "abc", 3));
    // The advances add up past INT_MAX and then swing by INT_MIN; the test expects none of the
    // three characters on the Dib.
    const INT huge[] = {INT_MAX, INT_MAX, INT_MIN};
    EXPECT_TRUE(ExtTextOutA(d.dc, -50, 0, 0, nullptr, "abc", 3, huge));
    ExpectRect(Bounds(d), 0, 0, 0, 0);
}

TEST_F(TextTest, CaptionTextStaysInsideItsAreaAndClip) {
    const std::string title = Greek("Άτλας Ανατομίας");
    const RECT area{20, 10, 300, 30};
    const RECT clip{0, 0, 90, 484};
    // Draws the title on the screen with the given area, the value 255 and the clip. Every pixel
    // reading 255 in the scanned 400 by 60 must fall where area and clip overlap, x 20..89 by y
    // 10..29, and there must be more than 20 of them.
    platform::gdi::DrawCaptionText(area, title, 255, clip);
    int ink = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 400; ++x) {
            if (ScreenAt(x, y) != 255)
                continue;
            ++ink;
            ASSERT_TRUE(x >= 20 && x < 90 && y >= 10 && y < 30) << x << "," << y;
        }
    EXPECT_GT(ink, 20);
}

} // namespace
