// The canvas's rectangles and text, drawn on small off-screen canvases.
#include "GraphicsFixture.h"
#include "TextFixture.h"
#include "graphics/VZCCanvas.h"
#include "graphics/VZCFont.h"
#include "graphics/VZCOffscreenCanvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using gfxtest::GraphicsTest;
using gfxtest::ImageView;
using gfxtest::TitleColor;
using texttest::Box;
using texttest::Greek;
using texttest::InkBox;

namespace {

// Pixel value every canvas starts with; Picture and InkBox treat any other value as drawn.
constexpr uint8_t kPaper = 50;
constexpr int kInk = 100; // the palette entry of the drawing colours
constexpr int kCell = 120; // of the background of opaque text

// Colour of title palette entry i, so a shape drawn in Entry(i) is expected to land as pixel value
// i on the 8-bit canvas; e.g. Entry(100) is RGB(100, 155, 188), since 700 & 0xFF is 188.
VZCColor Entry(int i) {
    const PALETTEENTRY e = TitleColor(i);
    return VZCColor(e.peRed, e.peGreen, e.peBlue);
}

// Built on GraphicsTest, so the title palette is realised and the DC pool exists before any canvas
// is made.
class VZCCanvasShapesTest : public GraphicsTest {
protected:
    // A top-down canvas of its own, filled with the paper.
    std::unique_ptr<VZCOffscreenCanvas> MakeCanvas(int16_t w, int16_t h) {
        auto canvas = std::make_unique<VZCOffscreenCanvas>(w, h);
        // Writing the bytes directly makes the paper exactly index kPaper, with no colour matching
        // through GDI.
        ImageView(canvas->GetImage()).Fill(kPaper);
        return canvas;
    }
    // Rows of the picture, '#' for the ink and '.' for the paper.
    static std::vector<std::string> Picture(const VZCOffscreenCanvas& canvas) {
        // Reads by picture row through ImageView, so row 0 is the top whatever the bitmap's order;
        // any value other than paper or ink shows as '?', which makes a stray colour fail the
        // comparison.
        const ImageView view(canvas.GetImage());
        std::vector<std::string> rows;
        for (int y = 0; y < view.height; ++y) {
            std::string row;
            for (int x = 0; x < view.width; ++x)
                row += view.At(x, y) == kPaper ? '.' : view.At(x, y) == kInk ? '#' : '?';
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(VZCCanvasShapesTest, FillCoversOnePixelLessThanItsRectangle) {
    // A W by H area from (x, y) is filled with (x, y, x + W + 1, y + H + 1).
    auto canvas = MakeCanvas(6, 5);
    // Here W = 3 and H = 2: the rectangle (1, 1, 5, 4) spans 4 by 3, but the picture shows columns
    // 1 to 3 of rows 1 and 2.
    canvas->FillRect(VZCRect(1, 1, 1 + 3 + 1, 1 + 2 + 1), Entry(kInk));
    EXPECT_EQ(Picture(*canvas), (std::vector<std::string>{
                                    "......",
                                    ".###..",
                                    ".###..",
                                    "......",
                                    "......",
                                }));
    // The brush colour of the drawing state is back.
    EXPECT_EQ(canvas->DrawState().m_Brush.m_Color, VZCColor());
}

TEST_F(VZCCanvasShapesTest, FrameIsAnOutlineInsideItsRectangle) {
    auto canvas = MakeCanvas(6, 5);
    // The outline runs from column 0 to right - 1 = 4 and from row 0 to bottom - 1 = 3, one pixel
    // further than a fill of the same rectangle reaches; column 5 and row 4 stay paper.
    canvas->FrameRect(VZCRect(0, 0, 5, 4), Entry(kInk));
    EXPECT_EQ(Picture(*canvas), (std::vector<std::string>{
                                    "#####.",
                                    "#...#.",
                                    "#...#.",
                                    "#####.",
                                    "......",
                                }));
    // Drawing with an explicit colour leaves the state's pen at its default colour afterwards.
    EXPECT_EQ(canvas->DrawState().m_Pen.m_Color, VZCColor());
}

TEST_F(VZCCanvasShapesTest, CurrentPenAndBrushOfTheDrawingState) {
    auto canvas = MakeCanvas(7, 7);
    VZCDrawState& state = canvas->DrawState();
    state.m_Brush.m_Color = Entry(kInk);
    // The brush colour comes from the drawing state; the fill of (2, 2, 5, 5) shows columns and
    // rows 2 to 3, the same one-short rule as FillRect.
    canvas->FillRectCurrent(VZCRect(2, 2, 5, 5));
    state.m_Pen = VZCPenRecord(1, Entry(kInk), 0);
    // The pen record of width 1 outlines the whole 7 by 7 canvas.
    canvas->FrameRectCurrent(VZCRect(0, 0, 7, 7));
    EXPECT_EQ(Picture(*canvas), (std::vector<std::string>{
                                    "#######",
                                    "#.....#",
                                    "#.##..#",
                                    "#.##..#",
                                    "#.....#",
                                    "#.....#",
                                    "#######",
                                }));
}

TEST_F(VZCCanvasShapesTest, ShapesAreMappedAndClipped) {
    auto canvas = MakeCanvas(6, 4);
    // Logical (10, 10) is the canvas's top-left pixel.
    canvas->Offset(10, 10);
    canvas->SetClipRect(VZCRect(10, 10, 13, 14));
    RECT before{};
    // The clip box is taken before drawing so the check after it can show FillRect left the DC's
    // clip as it found it.
    GetClipBox(canvas->GetDC(), &before);
    canvas->FillRect(VZCRect(11, 11, 17, 14), Entry(kInk));
    EXPECT_EQ(Picture(*canvas), (std::vector<std::string>{
                                    "......",
                                    ".##...",
                                    ".##...",
                                    "......",
                                }));
    RECT after{};
    GetClipBox(canvas->GetDC(), &after);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

TEST_F(VZCCanvasShapesTest, ACanvasWithoutImageDrawsNothing) {
    // A canvas made without size has no DC; every drawing call below must return without effect,
    // the width must be 0 and the metrics must stay zero.
    VZCOffscreenCanvas canvas;
    ASSERT_EQ(canvas.GetDC(), nullptr);
    canvas.FillRect(VZCRect(0, 0, 5, 5), Entry(kInk));
    canvas.FrameRect(VZCRect(0, 0, 5, 5), Entry(kInk));
    canvas.DrawText(0, 10, "text", -1);
    canvas.DrawTextInRect(VZCRect(0, 0, 50, 20), "text", -1, 1, 1);
    EXPECT_EQ(canvas.TextWidth("text", -1), 0);
    VZCCanvas::TextMetrics metrics;
    canvas.GetTextMetrics(metrics);
    EXPECT_EQ(metrics.m_Ascent, 0);
}

TEST_F(VZCCanvasShapesTest, TextWidthGrowsWithTheText) {
    auto canvas = MakeCanvas(8, 8);
    const std::string text = Greek("Ο σκελετός του ανθρώπου αποτελείται από 206 οστά.");
    int previous = 0;
    // Each length n measures the first n bytes. CP1253 holds one byte per letter, so each added
    // letter or space must add width strictly.
    for (size_t n = 1; n <= text.size(); ++n) {
        const int width = canvas->TextWidth(text.data(), static_cast<int32_t>(n));
        EXPECT_GT(width, previous) << n;
        previous = width;
    }
    // A length of -1 measures up to the terminator and must equal the width at full length; a
    // length of 0 and a null text both give 0.
    EXPECT_EQ(canvas->TextWidth(text.c_str(), -1), previous);
    EXPECT_EQ(canvas->TextWidth(text.c_str(), 0), 0);
    EXPECT_EQ(canvas->TextWidth(nullptr, 5), 0);

    // A larger font of the registry measures wider.
    VZCCanvasState state(canvas.get());
    // The font is set on the canvas through a VZCCanvasState; Times New Roman at 24 must measure
    // wider than the default font did.
    state.SetFont(FontRef(VZCFontDescriptor(VZCFontDescriptor::kTimesNewRoman, 24, 0, 0)));
    EXPECT_GT(canvas->TextWidth(text.c_str(), -1), previous);
}

TEST_F(VZCCanvasShapesTest, MetricsOfTheStateFont) {
    auto canvas = MakeCanvas(8, 8);
    VZCCanvasState state(canvas.get());
    state.SetFont(FontRef(VZCFontDescriptor(VZCFontDescriptor::kArial, 20, 0, 0)));
    VZCCanvas::TextMetrics metrics;
    canvas->GetTextMetrics(metrics);
    // A positive height is the whole cell.
    EXPECT_EQ(metrics.m_Ascent + metrics.m_Descent, 20);
    EXPECT_GT(metrics.m_Ascent, metrics.m_Descent);
    EXPECT_GE(metrics.m_ExternalLeading, 0);
    EXPECT_GT(metrics.m_MaxCharWidth, 5);
}

TEST_F(VZCCanvasShapesTest, TextSitsOnItsBaseline) {
    auto canvas = MakeCanvas(120, 40);
    VZCCanvas::TextMetrics metrics;
    // Metrics of the default font, taken before drawing, bound the ink's top.
    canvas->GetTextMetrics(metrics);
    const std::string text = Greek("άνοσο");
    canvas->DrawText(10, 25, text.c_str(), -1);
    const Box ink = InkBox(ImageView(canvas->GetImage()), kPaper);
    ASSERT_FALSE(ink.Empty());
    // Letters without descenders stand on the baseline (round ones may dip a
    // pixel below); the accent is above.
    EXPECT_NEAR(ink.bottom, 25, 1);
    EXPECT_GE(ink.top, 25 - metrics.m_Ascent);
    EXPECT_GE(ink.left, 10);
    // The right edge may pass the measured width by one pixel.
    EXPECT_LE(ink.right, 10 + canvas->TextWidth(text.c_str(), -1) + 1);
    // The DC keeps baseline alignment afterwards.
    EXPECT_EQ(GetTextAlign(canvas->GetDC()), static_cast<UINT>(TA_BASELINE));
}

TEST_F(VZCCanvasShapesTest, TextLengths) {
    const std::string text = Greek("Καρδιά");
    auto whole = MakeCanvas(80, 30);
    whole->DrawText(2, 20, text.c_str(), -1);
    auto counted = MakeCanvas(80, 30);
    counted->DrawText(2, 20, text.c_str(), static_cast<int32_t>(text.size()));
    auto none = MakeCanvas(80, 30);
    none->DrawText(2, 20, text.c_str(), 0);

    const ImageView a(whole->GetImage()), b(counted->GetImage());
    // Drawing with -1 and with the byte count must give byte-identical images over Stride times
    // height.
    EXPECT_EQ(std::memcmp(a.bits, b.bits, static_cast<size_t>(a.Stride()) * a.height), 0);
    EXPECT_FALSE(InkBox(a, kPaper).Empty());
    // A length of 0 draws nothing.
    EXPECT_TRUE(InkBox(ImageView(none->GetImage()), kPaper).Empty());
}

TEST_F(VZCCanvasShapesTest, TransparentTextHasNoBackgroundBox) {
    // A space shows only its cell's background.
    for (const int32_t transparent : {1, 0}) {
        SCOPED_TRACE(transparent);
        auto canvas = MakeCanvas(40, 30);
        canvas->DrawState().m_Transparent = transparent;
        canvas->DrawState().m_BackColor = Entry(kInk);
        // A space has no glyph ink, so only an opaque background can change pixels. With
        // m_BackColor set to Entry(kInk), the opaque case must paint exactly the cell: from x 5
        // over TextWidth, and from baseline minus ascent down to baseline plus descent.
        canvas->DrawText(5, 20, " ", 1);
        const Box box = InkBox(ImageView(canvas->GetImage()), kPaper);
        if (transparent) {
            EXPECT_TRUE(box.Empty());
        } else {
            VZCCanvas::TextMetrics metrics;
            canvas->GetTextMetrics(metrics);
            EXPECT_EQ(box.left, 5);
            EXPECT_EQ(box.Width(), canvas->TextWidth(" ", 1));
            EXPECT_EQ(box.top, 20 - metrics.m_Ascent);
            EXPECT_EQ(box.bottom, 20 + metrics.m_Descent);
        }
    }
}

TEST_F(VZCCanvasShapesTest, TextOutsideTheClipIsNotDrawn) {
    auto canvas = MakeCanvas(80, 30);
    // Only x from 40 onward may be drawn; the word starts at x 2, and no ink may appear left of
    // the clip.
    canvas->SetClipRect(VZCRect(40, 0, 80, 30));
    RECT before{};
    GetClipBox(canvas->GetDC(), &before);
    canvas->DrawText(2, 20, Greek("ώμος").c_str(), -1);
    EXPECT_TRUE(InkBox(ImageView(canvas->GetImage()), kPaper).Empty());
    RECT after{};
    GetClipBox(canvas->GetDC(), &after);
    // Drawing text must leave the DC's clip box unchanged.
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

TEST_F(VZCCanvasShapesTest, TextPlacedInARectangle) {
    // Drawn opaque, so that the text's cell shows where it went; the tonos of
    // the capital reaches left of it.
    const std::string text = Greek("Ύλη");
    const VZCRect rect(20, 10, 100, 50);
    const struct {
        int32_t horizontal, vertical;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 2}, {1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.horizontal << "," << c.vertical);
        auto canvas = MakeCanvas(120, 60);
        canvas->DrawState().m_Transparent = 0;
        canvas->DrawState().m_BackColor = Entry(kCell);
        canvas->DrawState().m_TextColor = Entry(kInk);
        VZCCanvas::TextMetrics m;
        canvas->GetTextMetrics(m);
        const int width = canvas->TextWidth(text.c_str(), -1);
        const int height = m.m_Ascent + m.m_Descent;
        // Half the external leading insets the text cell from the top and from the bottom of the
        // rectangle.
        const int half = m.m_ExternalLeading / 2;
        canvas->DrawTextInRect(rect, text.c_str(), -1, c.horizontal, c.vertical);
        // The box is taken of kCell pixels, the cell's background, because accents can reach
        // outside the cell and would widen an InkBox.
        const Box box = texttest::ValueBox(ImageView(canvas->GetImage()), kCell);
        const int left[] = {20, (20 + 100 - width) / 2, 100 - width};
        // Middle case, for height 16 and half 1: (60 - 16 - 2) / 2 + 1 = 22; bottom case: 50 - 1 -
        // 16 = 33.
        const int top[] = {10 + half, (10 + 50 - height - 2 * half) / 2 + half, 50 - half - height};
        EXPECT_EQ(box.left, left[c.horizontal]);
        EXPECT_EQ(box.Width(), width);
        EXPECT_EQ(box.top, top[c.vertical]);
        EXPECT_EQ(box.bottom - box.top, height);
    }
}

TEST_F(VZCCanvasShapesTest, CentredTextWiderThanItsRectangleStartsLeftOfIt) {
    auto canvas = MakeCanvas(160, 30);
    const std::string text = Greek("Αναπνευστικό σύστημα");
    const VZCRect rect(60, 0, 80, 30);
    const int width = canvas->TextWidth(text.c_str(), -1);
    ASSERT_GT(width, rect.Width());
    // Centred text is not clipped to its rectangle: its start is (60 + 80 - width) / 2, which is
    // below 60 once the width passes 20, so ink spills out on both sides.
    canvas->DrawTextInRect(rect, text.c_str(), -1, 1, 1);
    const Box box = InkBox(ImageView(canvas->GetImage()), kPaper);
    EXPECT_LT(box.left, 60);
    EXPECT_GT(box.right, 80);
}

} // namespace
