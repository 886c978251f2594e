/*
 * Tests Font, built from a FontRequest: how face names and family hints resolve, which style file
 * is loaded, metrics for a positive or negative height, measuring, and drawing single-byte text
 * into an 8-bit Surface. Most tests draw through the Draw helper into a Picture, a buffer filled
 * with paper, and then compare ink counts, first inked rows or whole pixel vectors between two
 * renderings. Text is a byte string, with Greek converted from UTF-8 by Greek(), so each byte is
 * one character and Advance gives its width. The last tests check that drawing stays inside both
 * the clip and the surface, and that malformed requests or surfaces still give a usable font or a
 * draw that writes nothing.
 */
#include "platform/text/FontEngine.h"

#include "platform/text/Cp1253.h"

#include <gtest/gtest.h>

#include <climits>
#include <numeric>
#include <string>
#include <vector>

namespace {

using platform::text::Anchor;
using platform::text::Font;
using platform::text::FontRequest;
using platform::text::PixelBox;
using platform::text::Surface;

// The value written for text; Picture::Ink and At count only pixels equal to it.
constexpr uint8_t kInk = 7;
constexpr uint8_t kPaper = 0;
// Fills the bytes around the surface in the clip test, so any write outside the surface shows up
// as a changed byte.
constexpr uint8_t kGuard = 0xEE;
// The .notdef box: code page 1253 leaves 0xD2 undefined.
constexpr uint8_t kUndefinedByte = 0xD2;

// Sets only face, height and weight; every other field keeps FontRequest's defaults until a test
// overrides it.
FontRequest Request(const std::string& face, int32_t height, int32_t weight = 400) {
    FontRequest request;
    request.faceName = face;
    request.height = height;
    request.weight = weight;
    return request;
}

// A null result is recorded as a nonfatal failure naming the face and still returned, because
// gtest's fatal assertions only work in functions returning void; callers follow up with
// ASSERT_NE.
std::unique_ptr<Font> Make(const FontRequest& request) {
    auto font = Font::Create(request);
    EXPECT_NE(font, nullptr) << request.faceName;
    return font;
}

// Each Greek letter becomes one code page 1253 byte, which is the form Font draws and measures.
std::string Greek(const char* utf8) {
    return platform::Utf8ToCp1253(utf8);
}

// A surface of its own; pixels outside any draw stay paper.
struct Picture {
    int32_t width;
    int32_t height;
    // Row-major, one byte per pixel, with the stride equal to width.
    std::vector<uint8_t> pixels;

    // The product is computed in size_t, so large dimensions cannot overflow int before the vector
    // is sized.
    Picture(int32_t w, int32_t h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, kPaper) {}
    // The surface points into pixels, in the order data, stride, width, height, so the vector must
    // not be resized while the surface is in use.
    Surface AsSurface() { return {pixels.data(), width, width, height}; }
    // A clip covering the whole picture, given as left, top, right, bottom with right and bottom
    // exclusive.
    PixelBox All() const { return {0, 0, width, height}; }
    int Ink() const { return static_cast<int>(std::count(pixels.begin(), pixels.end(), kInk)); }
    // There is no bounds check, so x must lie in [0, width) and y in [0, height).
    bool At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x] == kInk; }
    // The first row with ink, or height when there is none.
    int TopInkRow() const {
        // The scan is row by row, so the first row found holding any ink is the topmost one.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (At(x, y))
                    return y;
        return height;
    }
};

// Uses the Top anchor at (4, 4), so the cell's top-left corner is pixel (4, 4) and the first row
// below the baseline is 4 + ascent; later tests build on this offset.
Picture Draw(Font& font, std::string_view text, int32_t width = 120, int32_t height = 60) {
    Picture picture(width, height);
    Surface surface = picture.AsSurface();
    font.Draw(surface, picture.All(), 4, 4, Anchor::Top, text, kInk);
    return picture;
}

// Each row gives face, charSet, pitchAndFamily, the expected family and symbol mode. Name matching
// ignores case. An unknown or empty name falls back to a family chosen by pitchAndFamily alone.
// Either charSet 2 or the name Symbol turns on symbol mode. In symbol mode, 'a' maps to alpha and
// the metrics report charset 2; otherwise they report 161, whatever charset was requested.
TEST(FontEngineTest, FaceNamesMatchInstalledFaces) {
    const struct {
        const char* face;
        uint8_t charSet;
        uint8_t pitchAndFamily;
        const char* family;
        bool symbol;
    } cases[] = {
        {"Arial", 0, 34, "Liberation Sans", false},
        {"arial", 0, 0, "Liberation Sans", false},
        {"MS Sans Serif", 1, 0, "Liberation Sans", false},
        {"Helv", 1, 0, "Liberation Sans", false},
        {"System", 0, 0, "Liberation Sans", false},
        {"Times New Roman", 0, 18, "Liberation Serif", false},
        {"Courier New", 1, 0, "Liberation Mono", false},
        {"No Such Face", 1, 0, "Liberation Sans", false},
        {"No Such Face", 1, 0x10, "Liberation Serif", false},
        {"No Such Face", 1, 0x31, "Liberation Mono", false},
        {"", 1, 0, "Liberation Sans", false},
        {"DejaVu Serif", 1, 0, "DejaVu Serif", false},
        {"Symbol", 2, 18, "Liberation Serif", true},
        {"SYMBOL", 1, 0, "Liberation Serif", true},
        {"Arial", 2, 0, "Liberation Serif", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        FontRequest request = Request(c.face, 16);
        request.charSet = c.charSet;
        request.pitchAndFamily = c.pitchAndFamily;
        auto font = Make(request);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->FaceFamily(), c.family);
        EXPECT_EQ(font->IsSymbol(), c.symbol);
        EXPECT_EQ(font->CodePoint('a'), c.symbol ? U'\u03B1' : U'a');
        EXPECT_EQ(font->Metrics().charSet, c.symbol ? 2 : 161);
    }
}

// Weights 0 and 300 both load the regular file, and 700 loads the bold file. A requested weight of
// 0 is reported in the metrics as 400.
TEST(FontEngineTest, BoldAndItalicPickTheFacesStyles) {
    const struct {
        int32_t weight;
        bool italic;
        const char* file;
    } cases[] = {
        {400, false, "LiberationSans-Regular.ttf"},
        {0, false, "LiberationSans-Regular.ttf"},
        {300, false, "LiberationSans-Regular.ttf"},
        {700, false, "LiberationSans-Bold.ttf"},
        {400, true, "LiberationSans-Italic.ttf"},
        {700, true, "LiberationSans-BoldItalic.ttf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        FontRequest request = Request("Arial", 16, c.weight);
        request.italic = c.italic;
        auto font = Make(request);
        ASSERT_NE(font, nullptr);
        // FacePath is the path of the loaded font file, checked here by a substring match on the
        // file name.
        EXPECT_NE(font->FacePath().find(c.file), std::string::npos) << font->FacePath();
        EXPECT_EQ(font->Metrics().weight, c.weight == 0 ? 400 : c.weight);
        EXPECT_EQ(font->Metrics().italic, c.italic);
    }
}

// A positive height is the whole cell, ascent plus descent. A negative height is the character
// height, which is the cell minus internal leading: asking for -16 must give height -
// internalLeading == 16, so the cell is at least 16. A height of 0 falls back to a 16-pixel cell.
TEST(FontEngineTest, PositiveHeightIsTheCellNegativeTheCharacterHeight) {
    for (int32_t size : {6, 8, 10, 12, 13, 16, 20, 24, 36, 48, 72}) {
        for (const char* face : {"Arial", "Times New Roman", "Courier New", "Symbol"}) {
            SCOPED_TRACE(std::string(face) + " " + std::to_string(size));
            auto cell = Make(Request(face, size));
            ASSERT_NE(cell, nullptr);
            const auto& m = cell->Metrics();
            EXPECT_EQ(m.height, size);
            EXPECT_EQ(m.ascent + m.descent, m.height);
            EXPECT_GT(m.ascent, m.descent);
            EXPECT_GE(m.internalLeading, 0);
            EXPECT_LT(m.internalLeading, m.height);

            auto character = Make(Request(face, -size));
            ASSERT_NE(character, nullptr);
            const auto& n = character->Metrics();
            EXPECT_EQ(n.height - n.internalLeading, size);
            EXPECT_GE(n.height, size);
            EXPECT_EQ(n.ascent + n.descent, n.height);
        }
    }
    auto fallback = Make(Request("Arial", 0));
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->Metrics().height, 16);
}

TEST(FontEngineTest, MetricsGrowWithHeight) {
    for (const char* face : {"Arial", "Times New Roman", "Courier New"}) {
        SCOPED_TRACE(face);
        platform::text::TextMetrics previous;
        // Starts at 0, so the first size only needs a positive advance.
        int32_t previousAdvance = 0;
        // Each step up in character height must strictly increase height, ascent, average width
        // and the advance; descent and external leading may stay the same.
        for (int32_t size : {-8, -12, -16, -24, -32, -48}) {
            auto font = Make(Request(face, size));
            ASSERT_NE(font, nullptr);
            const auto& m = font->Metrics();
            EXPECT_GT(m.height, previous.height);
            EXPECT_GT(m.ascent, previous.ascent);
            EXPECT_GE(m.descent, previous.descent);
            EXPECT_GT(m.aveCharWidth, previous.aveCharWidth);
            EXPECT_GE(m.maxCharWidth, m.aveCharWidth);
            EXPECT_GE(m.externalLeading, previous.externalLeading);
            EXPECT_GT(font->Advance(0xD9), previousAdvance); // Ω
            previous = m;
            previousAdvance = font->Advance(0xD9);
        }
    }
}

// At the same size, weight 700 must measure at least as wide as 400 and must ink strictly more
// pixels. The 260-pixel surface lets the ink comparison cover more of the line.
TEST(FontEngineTest, BoldIsWiderAndDarker) {
    const std::string text = Greek("Ανατομία του ανθρώπου");
    for (const char* face : {"Arial", "Times New Roman", "Courier New", "Symbol"}) {
        SCOPED_TRACE(face);
        auto regular = Make(Request(face, -16, 400));
        auto bold = Make(Request(face, -16, 700));
        ASSERT_TRUE(regular && bold);
        EXPECT_GE(bold->Measure(text).cx, regular->Measure(text).cx);
        EXPECT_GE(bold->Metrics().aveCharWidth, regular->Metrics().aveCharWidth);
        EXPECT_GT(Draw(*bold, text, 260).Ink(), Draw(*regular, text, 260).Ink());
    }
}

// Draws one 32-pixel "l" and compares the mean inked column one row below its top with the mean on
// the last row above the baseline. An upright stem would give equal means; the test requires the
// top to lie more than 2 pixels to the right.
TEST(FontEngineTest, ItalicLeansRight) {
    // The DejaVu faces of the base package have no italic: those lean by slanting.
    for (const char* face : {"Arial", "Times New Roman", "Courier New", "DejaVu Sans", "DejaVu Serif"}) {
        SCOPED_TRACE(face);
        FontRequest request = Request(face, -32);
        request.italic = true;
        auto italic = Make(request);
        ASSERT_NE(italic, nullptr);
        const Picture picture = Draw(*italic, "l", 60, 60);
        // The mean inked column of the top and the bottom rows of the stem.
        auto meanColumn = [&](int y) {
            int sum = 0, count = 0;
            for (int x = 0; x < picture.width; ++x) {
                if (picture.At(x, y)) {
                    sum += x;
                    ++count;
                }
            }
            return count ? static_cast<double>(sum) / count : -1.0;
        };
        const int top = picture.TopInkRow();
        // With the Top anchor at y = 4, this is the last row above the baseline.
        const int bottom = 4 + italic->Metrics().ascent - 1;
        ASSERT_LT(top, bottom);
        EXPECT_GT(meanColumn(top + 1), meanColumn(bottom) + 2);
    }
}

// Requests half, double and minus double the natural average width. For example, a natural width
// of 7 gives 3, 14 and -14. The reported aveCharWidth must equal the absolute value, so the sign
// is ignored. The height must not change, and the advance of 'n' must move in the same direction
// as the width.
TEST(FontEngineTest, ARequestedWidthNarrowsOrWidens) {
    auto natural = Make(Request("Arial", -16));
    ASSERT_NE(natural, nullptr);
    const int32_t naturalWidth = natural->Metrics().aveCharWidth;
    for (int32_t width : {naturalWidth / 2, naturalWidth * 2, -naturalWidth * 2}) {
        SCOPED_TRACE(width);
        FontRequest request = Request("Arial", -16);
        request.width = width;
        auto font = Make(request);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->Metrics().aveCharWidth, std::abs(width));
        EXPECT_EQ(font->Metrics().height, natural->Metrics().height);
        const int32_t advance = font->Advance('n');
        if (std::abs(width) > naturalWidth) {
            EXPECT_GT(advance, natural->Advance('n'));
        } else {
            EXPECT_LT(advance, natural->Advance('n'));
        }
    }
}

// Measure's cx must equal the sum of the per-byte Advance values, and cy must equal the cell
// height. This holds for the empty string, which sums to 0, and for control bytes, the undefined
// byte and 0xFF.
TEST(FontEngineTest, ExtentIsTheSumOfAdvancesByTheCellHeight) {
    auto font = Make(Request("Times New Roman", -14));
    ASSERT_NE(font, nullptr);
    const std::string texts[] = {
        "",
        "a",
        "Hello, world",
        Greek("Ο σκελετός"),
        Greek("Ο σκελετός του ανθρώπου αποτελείται από 206 οστά."),
        std::string("\x00\x01\x7F\xD2\xFF", 5),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const auto extent = font->Measure(text);
        int32_t sum = 0;
        for (char c : text)
            sum += font->Advance(static_cast<uint8_t>(c));
        EXPECT_EQ(extent.cx, sum);
        EXPECT_EQ(extent.cy, font->Metrics().height);
    }
    // Every prefix is narrower than the text it starts.
    const std::string paragraph = Greek("Η καρδιά αντλεί το αίμα σε όλους τους ιστούς.");
    // Requires every byte of the paragraph, spaces included, to have a positive advance.
    for (size_t length = 1; length < paragraph.size(); ++length)
        EXPECT_LT(font->Measure(paragraph.substr(0, length)).cx, font->Measure(paragraph.substr(0, length + 1)).cx);
}

TEST(FontEngineTest, GreekLettersDrawGlyphsNotTheMissingBox) {
    // Code page 1253 letter bytes: the listed ones plus the range 0xC0 to 0xFE, skipping the
    // undefined byte.
    std::vector<uint8_t> greek = {0xA2, 0xB8, 0xB9, 0xBA, 0xBC, 0xBE, 0xBF};
    for (int byte = 0xC0; byte <= 0xFE; ++byte) {
        if (byte != kUndefinedByte)
            greek.push_back(static_cast<uint8_t>(byte));
    }
    // For each face and weight, every letter must ink something and must differ pixel for pixel
    // from the .notdef box drawn for the undefined byte, so no letter silently falls back to the
    // missing-glyph box.
    for (const char* face : {"Arial", "Times New Roman", "Courier New", "MS Sans Serif"}) {
        for (int32_t weight : {400, 700}) {
            SCOPED_TRACE(std::string(face) + " " + std::to_string(weight));
            auto font = Make(Request(face, -16, weight));
            ASSERT_NE(font, nullptr);
            const Picture box = Draw(*font, std::string(1, static_cast<char>(kUndefinedByte)), 40, 40);
            EXPECT_GT(box.Ink(), 0);
            for (uint8_t byte : greek) {
                const Picture letter = Draw(*font, std::string(1, static_cast<char>(byte)), 40, 40);
                EXPECT_GT(letter.Ink(), 0) << int{byte};
                EXPECT_NE(letter.pixels, box.pixels) << int{byte};
            }
        }
    }
}

// Each accented or diaeresis form must start on a higher row than its plain vowel and must add
// ink.
TEST(FontEngineTest, AccentsSitAboveTheLettersAndFinalSigmaDiffers) {
    auto font = Make(Request("Arial", -20));
    ASSERT_NE(font, nullptr);
    const struct {
        const char* plain;
        const char* accented;
    } pairs[] = {{"α", "ά"}, {"ε", "έ"}, {"ο", "ό"}, {"ω", "ώ"}, {"ι", "ί"}, {"υ", "ύ"}, {"ι", "ϊ"}, {"υ", "ΰ"}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.accented);
        const Picture plain = Draw(*font, Greek(pair.plain));
        const Picture accented = Draw(*font, Greek(pair.accented));
        EXPECT_LT(accented.TopInkRow(), plain.TopInkRow());
        EXPECT_GT(accented.Ink(), plain.Ink());
    }
    // Final sigma must draw differently from medial sigma and must reach below the baseline.
    const Picture sigma = Draw(*font, Greek("σ"));
    const Picture finalSigma = Draw(*font, Greek("ς"));
    EXPECT_GT(finalSigma.Ink(), 0);
    EXPECT_NE(finalSigma.pixels, sigma.pixels);
    // The final form descends below the baseline; the medial one does not.
    const int baselineRow = 4 + font->Metrics().ascent;
    auto inkBelow = [&](const Picture& picture) {
        for (int y = baselineRow + 1; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (picture.At(x, y))
                    return true;
        return false;
    };
    EXPECT_TRUE(inkBelow(finalSigma));
    EXPECT_FALSE(inkBelow(sigma));
}

// At the same size, symbol mode must produce the same pixels and advance for a Latin byte as the
// serif face does for the matching Greek letter.
TEST(FontEngineTest, SymbolFontDrawsGreekForLatinBytes) {
    auto symbol = Make(Request("Symbol", -18));
    auto times = Make(Request("Times New Roman", -18));
    ASSERT_TRUE(symbol && times);
    const struct {
        char symbolByte;
        const char* greek;
    } cases[] = {{'a', "α"}, {'b', "β"}, {'W', "Ω"}, {'S', "Σ"}, {'V', "ς"}, {'p', "π"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.greek);
        EXPECT_EQ(Draw(*symbol, std::string(1, c.symbolByte)).pixels, Draw(*times, Greek(c.greek)).pixels);
        EXPECT_EQ(symbol->Advance(static_cast<uint8_t>(c.symbolByte)),
                  times->Advance(static_cast<uint8_t>(Greek(c.greek)[0])));
    }
    // Every defined byte of the encoding draws its sign, from the face or its fallback.
    const Picture box = Draw(*symbol, std::string(1, '\x80'));
    for (int byte = 0x21; byte <= 0xFE; ++byte) {
        // CodePoint returns 0xFFFD for bytes the encoding leaves undefined; those draw the box and
        // are skipped.
        if (symbol->CodePoint(static_cast<uint8_t>(byte)) == 0xFFFD)
            continue;
        const Picture sign = Draw(*symbol, std::string(1, static_cast<char>(byte)));
        EXPECT_GT(sign.Ink(), 0) << byte;
        EXPECT_NE(sign.pixels, box.pixels) << byte;
    }
}

// The anchor says which line of the cell y names. Top puts the top at y, Baseline puts it at y -
// ascent, and Bottom puts it at y - height. Each case picks y so the top lands on row 10; with an
// ascent of 15, for example, the Baseline case passes y = 25. Cell and pixels must then match the
// Top case, and Draw must return the measured width.
TEST(FontEngineTest, AnchorsPlaceTheCellAroundY) {
    auto font = Make(Request("Arial", 18));
    ASSERT_NE(font, nullptr);
    const auto& m = font->Metrics();
    const std::string text = Greek("Καρδιά");
    const int32_t width = font->Measure(text).cx;
    const struct {
        Anchor anchor;
        int32_t y;
    } cases[] = {{Anchor::Top, 10}, {Anchor::Baseline, 10 + m.ascent}, {Anchor::Bottom, 10 + m.height}};
    Picture reference(100, 50);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        const PixelBox cell = font->Cell(5, c.y, c.anchor, text);
        EXPECT_EQ(cell.left, 5);
        EXPECT_EQ(cell.top, 10);
        EXPECT_EQ(cell.right, 5 + width);
        EXPECT_EQ(cell.bottom, 10 + m.height);

        Picture picture(100, 50);
        Surface surface = picture.AsSurface();
        EXPECT_EQ(font->Draw(surface, picture.All(), 5, c.y, c.anchor, text, kInk), width);
        // Top is listed first, so the reference is filled before the other anchors are compared
        // against it.
        if (c.anchor == Anchor::Top)
            reference = picture;
        EXPECT_EQ(picture.pixels, reference.pixels);
    }
}

// Underline and strike-out each draw a solid row spanning exactly the text's advance. Underline
// rows lie from the first row below the baseline to the cell bottom. Strike rows lie below the
// internal leading and above the baseline. Underlining does not change Measure.
TEST(FontEngineTest, UnderlineAndStrikeOutSpanTheAdvance) {
    const std::string text = Greek("Μύες και οστά");
    for (const char* face : {"Arial", "Times New Roman"}) {
        SCOPED_TRACE(face);
        FontRequest request = Request(face, -16);
        auto plain = Make(request);
        request.underline = true;
        auto underlined = Make(request);
        request.underline = false;
        request.strikeOut = true;
        auto struck = Make(request);
        ASSERT_TRUE(plain && underlined && struck);
        EXPECT_TRUE(underlined->Metrics().underlined);
        EXPECT_TRUE(struck->Metrics().struckOut);
        const auto& m = plain->Metrics();
        const int32_t width = plain->Measure(text).cx;
        EXPECT_EQ(underlined->Measure(text).cx, width);

        // A row fully inked across [x, x + width), and nothing outside that span on it.
        auto solidRows = [&](const Picture& picture) {
            std::vector<int> rows;
            for (int y = 0; y < picture.height; ++y) {
                // Columns 3 and 4 + width must be paper, so a line that overshoots the advance on
                // either side is not counted as solid.
                bool solid = !picture.At(3, y) && !picture.At(4 + width, y);
                for (int x = 4; solid && x < 4 + width; ++x)
                    solid = picture.At(x, y);
                if (solid)
                    rows.push_back(y);
            }
            return rows;
        };
        const int baselineRow = 4 + m.ascent; // the first row below the baseline
        // Plain text must give no solid row, so any row found in the styled drawings comes from
        // the decoration.
        EXPECT_TRUE(solidRows(Draw(*plain, text, 200)).empty());
        const auto under = solidRows(Draw(*underlined, text, 200));
        ASSERT_FALSE(under.empty());
        EXPECT_GE(under.front(), baselineRow);
        EXPECT_LT(under.back(), 4 + m.height);
        const auto strike = solidRows(Draw(*struck, text, 200));
        ASSERT_FALSE(strike.empty());
        EXPECT_LT(strike.back(), baselineRow);
        EXPECT_GT(strike.front(), 4 + m.internalLeading);
    }
}

// Each case draws into a 40 by 24 paper surface placed at (8, 6) inside a 64 by 40 guard-filled
// buffer. Afterwards, every byte off the surface must still be the guard value, and every surface
// pixel outside the clip must still be paper. The clips include ones larger than the surface,
// beyond it, inverted and empty, and positions include values near the int32 limits.
TEST(FontEngineTest, DrawingNeverLeavesTheClipOrTheSurface) {
    // A 40 x 24 surface inside a larger guarded buffer, its rows 64 bytes apart.
    constexpr int kStride = 64, kRows = 40, kLeft = 8, kTop = 6, kWidth = 40, kHeight = 24;
    // Bold italic with both decorations, so slant, weight and lines are all drawn at the edges.
    FontRequest request = Request("Times New Roman", -22, 700);
    request.italic = true;
    request.underline = true;
    request.strikeOut = true;
    auto font = Make(request);
    ASSERT_NE(font, nullptr);
    const std::string text = Greek("Άγγιξέ με ςύ ΏΫ jgq");
    const struct {
        const char* why;
        PixelBox clip;
        int32_t x;
        int32_t y;
        Anchor anchor;
    } cases[] = {
        {"inside", {0, 0, kWidth, kHeight}, 2, 2, Anchor::Top},
        {"off the left and top", {0, 0, kWidth, kHeight}, -30, -12, Anchor::Top},
        {"off the right and bottom", {0, 0, kWidth, kHeight}, 30, 20, Anchor::Top},
        {"baseline at the top edge", {0, 0, kWidth, kHeight}, 0, 0, Anchor::Baseline},
        {"bottom anchor below", {0, 0, kWidth, kHeight}, 0, kHeight + 5, Anchor::Bottom},
        {"clip wider than the surface", {-100, -100, 1000, 1000}, -5, -3, Anchor::Top},
        {"small clip", {10, 5, 20, 12}, 0, 0, Anchor::Top},
        {"clip to the right of the surface", {50, 0, 90, kHeight}, 0, 0, Anchor::Top},
        {"inverted clip", {30, 20, 10, 5}, 0, 0, Anchor::Top},
        {"empty clip", {10, 10, 10, 10}, 0, 0, Anchor::Top},
        {"far away", {0, 0, kWidth, kHeight}, INT32_MAX - 10, INT32_MIN + 10, Anchor::Baseline},
        {"far left", {0, 0, kWidth, kHeight}, INT32_MIN, INT32_MAX, Anchor::Bottom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<uint8_t> buffer(kStride * kRows, kGuard);
        for (int y = 0; y < kHeight; ++y)
            std::fill_n(buffer.begin() + (kTop + y) * kStride + kLeft, kWidth, kPaper);
        // The data pointer is the surface's top-left byte, and rows are 64 bytes apart.
        Surface surface{buffer.data() + kTop * kStride + kLeft, kStride, kWidth, kHeight};
        font->Draw(surface, c.clip, c.x, c.y, c.anchor, text, kInk);
        int inked = 0;
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kStride; ++column) {
                const uint8_t pixel = buffer[row * kStride + column];
                const int x = column - kLeft, y = row - kTop;
                const bool onSurface = x >= 0 && x < kWidth && y >= 0 && y < kHeight;
                // Right and bottom are exclusive, so an inverted or empty clip contains no pixel
                // and nothing may be inked.
                const bool inClip = x >= c.clip.left && x < c.clip.right && y >= c.clip.top && y < c.clip.bottom;
                if (!onSurface) {
                    ASSERT_EQ(pixel, kGuard) << column << "," << row;
                } else if (!inClip) {
                    ASSERT_EQ(pixel, kPaper) << x << "," << y;
                }
                // By this point the asserts have shown that any ink lies on the surface inside the
                // clip.
                inked += pixel == kInk;
            }
        }
        // Only these two cases place text where some of it must show.
        if (std::string_view(c.why) == "inside" || std::string_view(c.why) == "small clip") {
            EXPECT_GT(inked, 0);
        }
    }
}

// Out-of-range requests, each also given width INT32_MIN, must still yield a font with a positive
// height no larger than twice kMaxPixelSize and a positive average width. Drawing them at a
// negative position must complete.
TEST(FontEngineTest, BadRequestsAndSurfacesAreHarmless) {
    const struct {
        const char* why;
        FontRequest request;
    } requests[] = {
        {"huge height", Request("Arial", 1000000)},
        {"most negative height", Request("Arial", INT32_MIN)},
        {"negative weight", Request("Arial", 12, -5)},
        {"huge weight", Request("Arial", 12, INT32_MAX)},
        {"long face name", Request(std::string(300, 'x'), 12)},
        {"face name with bytes", Request("\xC1\xF1\xE9\xE1\xEB \x01\xFF", 12)},
    };
    for (const auto& c : requests) {
        SCOPED_TRACE(c.why);
        FontRequest request = c.request;
        // INT32_MIN has no negation representable in int32.
        request.width = INT32_MIN;
        auto font = Make(request);
        ASSERT_NE(font, nullptr);
        const auto& m = font->Metrics();
        EXPECT_GT(m.height, 0);
        EXPECT_LE(m.height, 2 * platform::text::kMaxPixelSize);
        EXPECT_GT(m.aveCharWidth, 0);
        Picture picture(16, 16);
        Surface surface = picture.AsSurface();
        font->Draw(surface, picture.All(), -3, -2, Anchor::Top, Greek("Άλφα"), kInk);
    }

    auto font = Make(Request("Arial", 12));
    ASSERT_NE(font, nullptr);
    std::vector<uint8_t> pixels(16 * 16, kPaper);
    const std::string text = Greek("Κείμενο");
    // A null buffer, a stride smaller than the width, a zero width and a negative height.
    const Surface bad[] = {
        {nullptr, 16, 16, 16},
        {pixels.data(), 8, 16, 16}, // rows overlap
        {pixels.data(), 16, 0, 16},
        {pixels.data(), 16, 16, -4},
    };
    for (const Surface& surface : bad)
        EXPECT_EQ(font->Draw(surface, {0, 0, 16, 16}, 0, 0, Anchor::Top, text, kInk), font->Measure(text).cx);
    // Three of the bad surfaces share this buffer; none of them may write ink to it.
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kInk), 0);

}

} // namespace
