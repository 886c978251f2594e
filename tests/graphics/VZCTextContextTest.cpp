// Styled runs and paragraphs drawn on the DC of a small off-screen canvas.
// Styles draw opaque, so that every run's cell shows where the run went.
#include "GraphicsFixture.h"
#include "TextFixture.h"
#include "graphics/VZCFontTable.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "graphics/VZCTextContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using gfxtest::GraphicsTest;
using gfxtest::ImageView;
using gfxtest::TitleColor;
using texttest::Box;
using texttest::Greek;
using texttest::InkBox;

namespace {

// kPaper fills the canvas; kCell, kInk and kMark are indices that Entry turns into style colours,
// and the tests read these same values back from the image to see where each colour was drawn.
constexpr uint8_t kPaper = 50;
constexpr int kCell = 120; // the background of the style's runs
constexpr int kInk = 100;  // the text
constexpr int kMark = 140; // highlight background

VZCColor Entry(int i) {
    const PALETTEENTRY e = TitleColor(i);
    return VZCColor(e.peRed, e.peGreen, e.peBlue);
}

class VZCTextContextTest : public GraphicsTest {
protected:
    // A 400 by 160 canvas cleared to kPaper, and an opaque style whose background, text and
    // highlight background are distinct indices.
    VZCTextContextTest() : m_Canvas(std::make_unique<VZCOffscreenCanvas>(400, 160)) {
        Clear();
        m_Style.m_Size = 300; // 15 pixels
        m_Style.m_Transparent = 0;
        m_Style.m_BackColor = Entry(kCell);
        m_Style.m_TextColor = Entry(kInk);
        m_Style.m_HighlightBackColor = Entry(kMark);
        m_Style.m_HighlightTextColor = Entry(kInk);
    }
    void Clear() { ImageView(m_Canvas->GetImage()).Fill(kPaper); }
    HDC DC() const { return m_Canvas->GetDC(); }
    ImageView View() const { return ImageView(m_Canvas->GetImage()); }
    // Where the cells of the row's runs start and end.
    Box Row(int y) const { return texttest::ValueBox(View(), kCell, y, y + 1); }

    std::unique_ptr<VZCOffscreenCanvas> m_Canvas;
    VZCTextStyle m_Style;
};

// The first context makes the style's font and keeps it in the style for later contexts; it sets
// TA_BASELINE | TA_UPDATECP and moves the current position to the start point, and the DC's font
// and alignment are back once it ends.
TEST_F(VZCTextContextTest, TheStylesFontIsMadeOnceAndSizedInPoints) {
    HGDIOBJ own = SelectObject(DC(), GetStockObject(SYSTEM_FONT));
    SelectObject(DC(), own);
    const UINT align = SetTextAlign(DC(), TA_BASELINE);
    m_Style.m_Size = 200;
    m_Style.m_Bold = 1;
    {
        VZCTextContext context(DC(), &m_Style, VZCPoint(3, 4), nullptr);
        ASSERT_NE(m_Style.m_Font, nullptr);
        TEXTMETRICA tm{};
        ASSERT_TRUE(GetTextMetricsA(DC(), &tm));
        // 200 twips on a display of 96 pixels an inch: 10 pixels high letters.
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 10);
        EXPECT_EQ(tm.tmWeight, 700);
        // LineHeight is the font's height plus its external leading.
        EXPECT_EQ(context.LineHeight(), tm.tmHeight + tm.tmExternalLeading);
        EXPECT_EQ(GetTextAlign(DC()), static_cast<UINT>(TA_BASELINE | TA_UPDATECP));
        POINT p{};
        GetCurrentPositionEx(DC(), &p);
        EXPECT_EQ(p.x, 3);
        EXPECT_EQ(p.y, 4);
        // With no clip rectangle the width limit is expected to be 1000.
        EXPECT_EQ(context.GetWidthLimit(), 1000);
    }
    // The DC has its font and alignment back; the style keeps its font.
    HGDIOBJ font = m_Style.m_Font;
    // SelectObject returning own shows the DC's font had already gone back to own.
    EXPECT_EQ(SelectObject(DC(), own), own);
    EXPECT_EQ(GetTextAlign(DC()), static_cast<UINT>(TA_BASELINE));
    {
        VZCTextContext again(DC(), &m_Style, VZCPoint(0, 0), nullptr);
        EXPECT_EQ(m_Style.m_Font, font);
    }
    SetTextAlign(DC(), align);

    // A weight of its own wins over the bold flag.
    VZCTextStyle light;
    light.m_Weight = 300;
    light.m_Bold = 1;
    // m_Weight, when set, becomes tmWeight directly: 300 rather than the 700 that bold gives.
    VZCTextContext context(DC(), &light, VZCPoint(0, 0), nullptr);
    TEXTMETRICA tm{};
    GetTextMetricsA(DC(), &tm);
    EXPECT_EQ(tm.tmWeight, 300);
}

// With a null DC only the clip is used: a clip from 10 to 110 gives a width limit of 99, that is
// right minus left minus 1. Measuring gives 0, LineHeight gives -1, DrawRun fails, DrawParagraph
// still returns true and no font is made.
TEST_F(VZCTextContextTest, WithoutADcNothingIsMeasuredOrDrawn) {
    const VZCRect clip(10, 0, 110, 50);
    VZCTextContext context(nullptr, &m_Style, VZCPoint(0, 0), &clip);
    EXPECT_EQ(context.GetWidthLimit(), 99);
    EXPECT_EQ(context.TextWidth("abc", -1, 0), 0);
    EXPECT_EQ(context.CharsInWidth("abc", 10), 0);
    EXPECT_EQ(context.LineHeight(), -1);
    EXPECT_FALSE(context.DrawRun(-1, "abc", 0));
    EXPECT_TRUE(context.DrawParagraph("abc def", 0));
    EXPECT_EQ(m_Style.m_Font, nullptr);
}

// Each run moves the current position on by its measured width, so after a and b it sits at 5 + wa
// + wb on the same y.
TEST_F(VZCTextContextTest, RunsFollowEachOther) {
    const std::string a = Greek("Ο σκελετός "), b = Greek("του ανθρώπου");
    VZCTextContext context(DC(), &m_Style, VZCPoint(5, 10), nullptr);
    const int wa = context.TextWidth(a.c_str(), -1, 0), wb = context.TextWidth(b.c_str(), -1, 0);
    EXPECT_TRUE(context.DrawRun(-1, a.c_str(), 0));
    EXPECT_TRUE(context.DrawRun(1000, b.c_str(), 0)); // more than the text has: all of it
    POINT p{};
    GetCurrentPositionEx(DC(), &p);
    EXPECT_EQ(p.x, 5 + wa + wb);
    EXPECT_EQ(p.y, 10);
    // One band of cells, top-aligned at the start point.
    const Box all = texttest::ValueBox(View(), kCell);
    EXPECT_EQ(all.left, 5);
    EXPECT_EQ(all.right, 5 + wa + wb);
    EXPECT_EQ(all.top, 10);
    // No characters: nothing drawn; no text: failure.
    Clear();
    EXPECT_TRUE(context.DrawRun(0, a.c_str(), 0));
    EXPECT_FALSE(context.DrawRun(3, nullptr, 0));
    EXPECT_TRUE(InkBox(View(), kPaper).Empty());
}

// With a transparent style, a plain run of a space leaves no mark, while a highlighted one draws
// its cell opaque in the highlight background.
TEST_F(VZCTextContextTest, HighlightedRunsAreOpaqueInTheHighlightColours) {
    m_Style.m_Transparent = 1;
    VZCTextContext context(DC(), &m_Style, VZCPoint(0, 0), nullptr);
    // A space shows only its cell.
    context.DrawRun(-1, " ", 0);
    EXPECT_TRUE(InkBox(View(), kPaper).Empty());
    context.DrawRun(-1, " ", 1);
    const Box box = InkBox(View(), kPaper);
    EXPECT_FALSE(box.Empty());
    EXPECT_EQ(View().At(box.left, box.top), kMark);
    // GetHighlightBackColor fills the passed colour from the style.
    VZCColor colour;
    context.GetHighlightBackColor(colour);
    EXPECT_EQ(colour, Entry(kMark));
    // The DC's own mode and colours are back after each run.
    EXPECT_EQ(GetBkMode(DC()), OPAQUE);
}

// With a null style the highlight colour comes back as a default VZCColor, and a highlighted space
// leaves no mark even though the DC is opaque; text still draws in the DC's own font and colours.
TEST_F(VZCTextContextTest, WithoutAStyleTextIsTransparentInTheDcsFont) {
    SetBkMode(DC(), OPAQUE);
    SetBkColor(DC(), PALETTERGB(255, 255, 255));
    SetTextColor(DC(), PALETTERGB(0, 0, 0));
    VZCTextContext context(DC(), static_cast<VZCTextStyle*>(nullptr), VZCPoint(0, 0), nullptr);
    VZCColor colour(1, 1, 1);
    context.GetHighlightBackColor(colour);
    EXPECT_EQ(colour, VZCColor());
    context.DrawRun(-1, " ", 1);
    EXPECT_TRUE(InkBox(View(), kPaper).Empty());
    context.DrawRun(-1, Greek("Άλφα").c_str(), 0);
    EXPECT_FALSE(InkBox(View(), kPaper).Empty());
    EXPECT_EQ(GetBkMode(DC()), OPAQUE);
}

// TextWidth(text, n, start) measures n characters from offset start, with -1 meaning to the end,
// and keeps the result for GetLastWidth; a start past the end or null text gives 0.
TEST_F(VZCTextContextTest, MeasuresCharactersFromAnyPoint) {
    const std::string text = Greek("Νευρικό σύστημα");
    VZCTextContext context(DC(), &m_Style, VZCPoint(0, 0), nullptr);
    SIZE whole{};
    GetTextExtentPoint32A(DC(), text.c_str(), static_cast<int>(text.size()), &whole);
    EXPECT_EQ(context.TextWidth(text.c_str(), -1, 0), whole.cx);
    EXPECT_EQ(context.GetLastWidth(), whole.cx);
    SIZE part{};
    GetTextExtentPoint32A(DC(), text.c_str() + 8, 3, &part);
    EXPECT_EQ(context.TextWidth(text.c_str(), 3, 8), part.cx);
    EXPECT_EQ(context.GetLastWidth(), part.cx);
    EXPECT_EQ(context.TextWidth(text.c_str(), -1, 100), 0); // past the end
    EXPECT_EQ(context.TextWidth(nullptr, -1, 0), 0);
}

// CharsInWidth also counts the character that crosses the width: a single pixel already holds one
// character, and one pixel past two characters gives three, while zero or negative widths give
// none.
TEST_F(VZCTextContextTest, CharactersInAWidthIncludeTheOneThatReachesIt) {
    const std::string text = Greek("σώμα");
    VZCTextContext context(DC(), &m_Style, VZCPoint(0, 0), nullptr);
    auto upTo = [&](int n) { return context.TextWidth(text.c_str(), n, 0); };
    const struct {
        const char* why;
        int width;
        int32_t chars;
    } cases[] = {
        {"no width", 0, 0},
        {"negative", -5, 0},
        {"one pixel", 1, 1},
        {"exactly two characters", upTo(2), 2},
        {"a pixel more than two", upTo(2) + 1, 3},
        {"a pixel less than three", upTo(3) - 1, 3},
        {"the whole text", upTo(4), 4},
        {"wider than the text", upTo(4) + 50, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(context.CharsInWidth(text.c_str(), c.width), c.chars);
    }
    EXPECT_EQ(context.CharsInWidth(nullptr, 100), 0);
}

// Paragraphs whose width limit is the width of a piece of their text, so that
// each case says where its lines must break.
class VZCParagraphTest : public VZCTextContextTest {
protected:
    // Every paragraph starts at kLeft, kTop, and the clip's left edge is kLeft.
    static constexpr int kLeft = 10;
    static constexpr int kTop = 5;

    // Measures text in the fixture's style on a context of its own, so the widths match what a
    // paragraph draws.
    int Width(const std::string& text) {
        VZCTextContext measure(DC(), &m_Style, VZCPoint(0, 0), nullptr);
        return measure.TextWidth(text.c_str(), -1, 0);
    }
    // Draws the paragraph in a clip rectangle from kLeft whose width limit is
    // the limit, and answers each line's cell; the position after it in end.
    std::vector<Box> Draw(const std::string& text, int limit, VZCParagraphFormat* format, POINT& end,
                          int* lineHeight = nullptr) {
        Clear();
        // The right edge is kLeft + limit + 1 because the width limit comes out as right - left -
        // 1, as WithoutADcNothingIsMeasuredOrDrawn shows with 110 - 10 - 1 = 99.
        const VZCRect clip(kLeft, 0, static_cast<int16_t>(kLeft + limit + 1), 160);
        // A format, when given, supplies the style and the layout; otherwise the fixture's style
        // draws the paragraph.
        VZCTextContext context = format != nullptr ? VZCTextContext(DC(), format, VZCPoint(kLeft, kTop), &clip)
                                                   : VZCTextContext(DC(), &m_Style, VZCPoint(kLeft, kTop), &clip);
        EXPECT_TRUE(context.DrawParagraph(text.c_str(), 0));
        GetCurrentPositionEx(DC(), &end);
        const int height = context.LineHeight();
        if (lineHeight != nullptr)
            *lineHeight = height;
        std::vector<Box> lines;
        // Lines are found by stepping down one line height at a time from the first line's top,
        // which space before pushes down, until a row shows no cell.
        const int top = kTop + (format != nullptr ? format->m_SpaceBefore : 0);
        for (int y = top; y < View().height && !Row(y).Empty(); y += height)
            lines.push_back(Row(y));
        return lines;
    }
};

// Each limit is the width of the expected first line, so the break must fall just after the space,
// tab or hyphen that ends it, with that character kept on the earlier line.
TEST_F(VZCParagraphTest, LinesBreakAfterSpacesTabsAndHyphens) {
    const struct {
        const char* why;
        const char* text;
        const char* limit; // the width limit is this text's width
        std::vector<const char*> lines;
    } cases[] = {
        {"at a space", "Η καρδιά αντλεί το αίμα", "Η καρδιά αντλεί ", {"Η καρδιά αντλεί ", "το αίμα"}},
        {"after a hyphen when the space does not fit", "ανατομία-φυσιολογία και", "ανατομία-φυσιολογία",
         {"ανατομία-", "φυσιολογία και"}},
        {"after a tab", "Οστά:\tκρανίο, σπόνδυλοι", "Οστά:\tκρανίο", {"Οστά:\t", "κρανίο, ", "σπόνδυλοι"}},
        {"over several lines", "Ο σκελετός του ανθρώπου αποτελείται από 206 οστά", "Ο σκελετός του ",
         {"Ο σκελετός του ", "ανθρώπου ", "αποτελείται ", "από 206 οστά"}},
        {"no wider than the limit", "το αίμα", "το αίμα", {"το αίμα"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const int limit = Width(Greek(c.limit));
        POINT end{};
        int height = 0;
        const std::vector<Box> lines = Draw(Greek(c.text), limit, nullptr, end, &height);
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t k = 0; k < lines.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(lines[k].left, kLeft);
            // Each line's cell is as wide as its expected text, a trailing space or tab included.
            EXPECT_EQ(lines[k].Width(), Width(Greek(c.lines[k])));
        }
        // The position stays on the last line, back at the start x.
        EXPECT_EQ(end.x, kLeft);
        // end.y is kTop plus one line height for each line after the first.
        EXPECT_EQ(end.y, kTop + height * static_cast<int>(lines.size() - 1));
    }
}

// A word longer than the limit, alone or followed by more text, is expected to give a single line
// of cells running past the limit up to the clip's edge at kLeft + limit + 1.
TEST_F(VZCParagraphTest, AWordWiderThanTheLimitStaysOnOneLine) {
    for (const char* text : {"ηλεκτροεγκεφαλογράφημα", "ηλεκτροεγκεφαλογράφημα και"}) {
        SCOPED_TRACE(text);
        const int limit = Width(Greek("ηλεκτρο"));
        POINT end{};
        const std::vector<Box> lines = Draw(Greek(text), limit, nullptr, end);
        ASSERT_EQ(lines.size(), 1u);
        // Drawn beyond the limit, up to the clip rectangle's edge.
        EXPECT_EQ(lines[0].left, kLeft);
        EXPECT_EQ(lines[0].right, kLeft + limit + 1);
    }
}

TEST_F(VZCParagraphTest, FormatsAlignAndIndent) {
    const std::string text = Greek("Η καρδιά αντλεί το αίμα");
    const std::string first = Greek("Η καρδιά αντλεί "), second = Greek("το αίμα");
    const int w1 = Width(first), w2 = Width(second);
    const struct {
        const char* why;
        char alignment;
        int firstIndent, restIndent;
        int left1, left2; // expected starts of the two lines
    } cases[] = {
        {"left", 'L', 0, 0, 0, 0},
        {"left with indents", 'L', 12, 4, 12, 4},
        {"unknown alignment is left", 'X', 12, 4, 12, 4},
        {"right", 'R', 0, 0, 0, 0},
        {"right ignores indents", 'R', 12, 4, 0, 0},
        {"centred", 'C', 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The first line's room leaves out its indent: the same break.
        const int limit = w1 + c.firstIndent;
        VZCParagraphFormat format;
        format.m_Style = &m_Style;
        format.m_Alignment = c.alignment;
        format.m_FirstIndent = c.firstIndent;
        format.m_RestIndent = c.restIndent;
        POINT end{};
        const std::vector<Box> lines = Draw(text, limit, &format, end);
        ASSERT_EQ(lines.size(), 2u);
        // Left alignment starts lines at their indents; right alignment ends every line at kLeft +
        // limit; centring puts (limit - width) / 2 on the left, so a limit of 100 and a width of
        // 60 start at kLeft + 20.
        int left1 = kLeft + c.left1, left2 = kLeft + c.left2;
        if (c.alignment == 'R') {
            left1 = kLeft + limit - w1;
            left2 = kLeft + limit - w2;
        } else if (c.alignment == 'C') {
            left1 = kLeft + (limit - w1) / 2;
            left2 = kLeft + (limit - w2) / 2;
        }
        EXPECT_EQ(lines[0].left, left1);
        EXPECT_EQ(lines[0].Width(), w1);
        EXPECT_EQ(lines[1].left, left2);
        EXPECT_EQ(lines[1].Width(), w2);
        if (c.alignment == 'R') {
            EXPECT_EQ(lines[1].right, kLeft + limit); // the right edge of the width limit
        }
    }
}

// Space before moves the first line down 6 pixels, and space after adds 9 below the last line to
// the final position.
TEST_F(VZCParagraphTest, SpaceBeforeAndAfter) {
    VZCParagraphFormat format;
    format.m_Style = &m_Style;
    format.m_SpaceBefore = 6;
    format.m_SpaceAfter = 9;
    const std::string text = Greek("Η καρδιά αντλεί το αίμα");
    POINT end{};
    int height = 0;
    const std::vector<Box> lines = Draw(text, Width(Greek("Η καρδιά αντλεί ")), &format, end, &height);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].top, kTop + 6);
    EXPECT_EQ(lines[1].top, kTop + 6 + height);
    // The row just above the lowered first line stays empty.
    EXPECT_TRUE(Row(kTop + 5).Empty());
    EXPECT_EQ(end.x, kLeft);
    EXPECT_EQ(end.y, kTop + 6 + height + 9);
}

// A format that has only a style id looks the style up in the table set by SetTitleFontTable; the
// test expects the format to be given that style pointer and the style to get its font.
TEST_F(VZCParagraphTest, AFormatFindsItsStyleInTheTitlesTable) {
    VZCFontTable table;
    auto* style = new VZCTextStyle;
    style->m_Id = 4;
    style->m_Size = 300;
    style->m_Transparent = 0;
    style->m_BackColor = Entry(kCell);
    table.Styles().Append(style);
    SetTitleFontTable(&table);
    VZCParagraphFormat format;
    format.m_StyleId = 4;
    {
        VZCTextContext context(DC(), &format, VZCPoint(0, 0), nullptr);
        EXPECT_EQ(format.m_Style, style);
        EXPECT_NE(style->m_Font, nullptr);
        context.DrawParagraph(" ", 0);
        // The space draws its cell at the origin in the style's kCell colour.
        EXPECT_EQ(View().At(0, 0), kCell);
    }
    // A format whose style is missing draws without one.
    VZCParagraphFormat orphan;
    orphan.m_StyleId = 5;
    Clear();
    VZCTextContext context(DC(), &orphan, VZCPoint(0, 0), nullptr);
    context.DrawParagraph(" ", 0);
    // Without a style the space leaves no mark at all.
    EXPECT_TRUE(InkBox(View(), kPaper).Empty());
    // Clears the table pointer before the local table goes out of scope.
    SetTitleFontTable(nullptr);
}

} // namespace
