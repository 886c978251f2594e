// The layer's text engine: fonts matched by face name, loaded with FreeType,
// measured as GDI measures them and drawn in monochrome into 8-bit surfaces,
// as text looked on a 256-colour display. Internal to platform/; the engine
// reaches it only through the GDI calls.
//
// How the GDI calls use it:
// - CreateFontIndirectA / CreateFontA: copy the LOGFONTA fields into a
//   FontRequest and keep the Font that Font::Create answers in the HFONT's
//   object. Create answers null only when no scalable font is installed at
//   all; CreateFontIndirectA then answers NULL.
// - GetTextMetricsA: copy Font::Metrics() into TEXTMETRICA; the field names
//   match (height is tmHeight, and so on).
// - GetTextExtentPoint32A / GetTextExtentPointA: SIZE = Font::Measure(text),
//   the sum of the bytes' advances by tmHeight.
// - TextOutA / ExtTextOutA: the text cell starts at x for TA_LEFT, at
//   x - width for TA_RIGHT and x - width / 2 for TA_CENTER, where width is
//   Measure(text).cx; TA_TOP, TA_BASELINE and TA_BOTTOM choose the Anchor.
//   For OPAQUE background mode (or ETO_OPAQUE) fill Font::Cell() (or the
//   given rectangle) with the background colour first, then Font::Draw()
//   with the text colour's palette index, the DC's clip box (intersected with
//   the ETO_CLIPPED rectangle) as the clip, and the DC's surface. Draw answers
//   the advance, which TA_UPDATECP adds to the current position.
//   Text is code page 1253 bytes, or the symbol encoding for a symbol font;
//   the font decodes it, the caller passes the bytes as they are.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform::text {

// The LOGFONTA fields the engine sets.
struct FontRequest {
    // > 0: the cell height in pixels (tmHeight); < 0: minus the character
    // height (the em, without internal leading); 0: a cell of 16 pixels.
    // Sizes beyond kMaxPixelSize pixels are taken as kMaxPixelSize.
    int32_t height = 0;
    // The average character width; 0 keeps the face's proportions.
    int32_t width = 0;
    // 0 counts as 400; 600 and more draw bold.
    int32_t weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    // kSymbolCharset makes a symbol font, as the face name "Symbol" does.
    uint8_t charSet = 1;
    // The family in the high four bits (FF_ROMAN 0x10, FF_SWISS 0x20,
    // FF_MODERN 0x30, ...), FIXED_PITCH 1 in the low: they choose the face
    // class of a name no face answers to.
    uint8_t pitchAndFamily = 0;
    std::string faceName;
};

constexpr uint8_t kSymbolCharset = 2;
constexpr uint8_t kGreekCharset = 161;
// Larger cells than a 640 x 480 screen could show are not made: a font's
// glyph cache grows with the square of its size.
constexpr int32_t kMaxPixelSize = 512;

// TEXTMETRICA's fields, in pixels.
struct TextMetrics {
    int32_t height = 0;          // ascent + descent
    int32_t ascent = 0;          // above the baseline, within the cell
    int32_t descent = 0;         // below the baseline
    int32_t internalLeading = 0; // height - character height (accents live here)
    int32_t externalLeading = 0; // extra space the face suggests between lines
    int32_t aveCharWidth = 0;
    int32_t maxCharWidth = 0;
    int32_t weight = 400;
    bool italic = false;
    bool underlined = false;
    bool struckOut = false;
    // As TEXTMETRICA has them: 0x01 set for variable pitch, 0x02 outline,
    // 0x04 TrueType, and the family in the high bits.
    uint8_t pitchAndFamily = 0;
    // What the font decodes: kSymbolCharset, or kGreekCharset for code page 1253.
    uint8_t charSet = kGreekCharset;
};

struct TextExtent {
    int32_t cx = 0;
    int32_t cy = 0;
};

// A rectangle of pixels: left and top inside, right and bottom outside.
struct PixelBox {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// Where the y of a draw lies in the text cell.
enum class Anchor : uint8_t { Top, Baseline, Bottom };

// An 8-bit surface: one palette index per pixel, rows stride bytes apart
// (stride >= width). The font never writes outside width by height.
struct Surface {
    uint8_t* pixels = nullptr;
    int32_t stride = 0;
    int32_t width = 0;
    int32_t height = 0;
};

class Font {
public:
    static std::unique_ptr<Font> Create(const FontRequest& request);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const TextMetrics& Metrics() const;
    // The family of the face that draws, e.g. "Liberation Sans".
    const std::string& FaceFamily() const;
    // The face's file (tests and diagnostics).
    const std::string& FacePath() const;
    bool IsSymbol() const;
    // The character a byte stands for in this font's encoding; 0xFFFD for
    // bytes the encoding leaves undefined (they draw the face's missing-glyph box).
    char32_t CodePoint(uint8_t byte) const;

    // The pen advance of one byte, in pixels.
    int32_t Advance(uint8_t byte);
    // The sum of the advances by tmHeight (widths beyond 2^31 - 1 stop there).
    TextExtent Measure(std::string_view text);
    // The text cell of a draw at (x, y): the rectangle an opaque background fills.
    PixelBox Cell(int32_t x, int32_t y, Anchor anchor, std::string_view text);
    // Draws text with its cell's left edge at x, in one palette index, with
    // the font's underline and strike-out, writing only inside clip and the
    // surface. Answers the advance (Measure(text).cx).
    int32_t Draw(const Surface& surface, const PixelBox& clip, int32_t x, int32_t y, Anchor anchor,
                 std::string_view text, uint8_t colour);

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_Impl;
};

} // namespace platform::text
