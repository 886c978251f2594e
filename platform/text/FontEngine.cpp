/*
 * Renders code page 1253 (or symbol) byte strings as one-bit glyphs from a FreeType face. Create
 * marks the request as symbol or not, asks FaceMatcher for a face, opens it through OpenFace and
 * sizes it in Impl::Size. Size derives GDI-style metrics and underline and strike-out positions.
 * Glyphs for each of the 256 bytes are loaded lazily by GlyphOf into a per-font cache. A byte the
 * primary face lacks is taken from a fallback face that is opened at most once. Measure, Cell and
 * Draw all walk the same cached advances, and Draw paints glyph masks and line fills into an 8-bit
 * surface, clipped to both the clip box and the surface.
 */
#include "platform/text/FontEngine.h"

#include "platform/text/Cp1253.h"
#include "platform/text/FaceMatcher.h"
#include "platform/text/SymbolEncoding.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <new>
#include <vector>

namespace platform::text {
namespace {

// The cell height used when the request's height is 0.
constexpr int32_t kDefaultCellHeight = 16;
// Weights at or above this value are treated as bold.
constexpr int32_t kBoldWeight = 600;
constexpr char32_t kUndefined = 0xFFFD;
// The slant of an italic that the face does not have: about 12 degrees, in 16.16.
constexpr FT_Fixed kObliqueShear = 0x0366A;
constexpr FT_Fixed kOne = 0x10000;

// TEXTMETRICA's pitch bits.
constexpr uint8_t kVariablePitch = 0x01;
constexpr uint8_t kOutline = 0x02;
constexpr uint8_t kTrueType = 0x04;
constexpr uint8_t kFamilySwiss = 0x20;
constexpr uint8_t kFamilyRoman = 0x10;
constexpr uint8_t kFamilyModern = 0x30;

// One FreeType library for the process, kept alive by every font that uses it.
class Library {
public:
    // Initialised once. If FreeType fails to start, the pointer stays null for the life of the
    // process, and every Font::Create returns nullptr.
    static std::shared_ptr<Library> Shared() {
        static std::shared_ptr<Library> shared = [] {
            std::shared_ptr<Library> library(new (std::nothrow) Library());
            if (library && !library->m_Library)
                library.reset();
            return library;
        }();
        return shared;
    }

    ~Library() {
        if (m_Library)
            FT_Done_FreeType(m_Library);
    }

    FT_Library Get() const { return m_Library; }

private:
    // Sets the interpreter version before any face is opened, so it applies to every face loaded
    // through this library.
    Library() {
        if (FT_Init_FreeType(&m_Library) != 0) {
            m_Library = nullptr;
            return;
        }
        // The classic TrueType hinting: crisp one-bit stems, as the fonts'
        // instructions were written for.
        FT_UInt version = TT_INTERPRETER_VERSION_35;
        FT_Property_Set(m_Library, "truetype", "interpreter-version", &version);
    }

    FT_Library m_Library = nullptr;
};

// Holds an open face and records which styles must be synthesised because the file lacks them.
struct FaceSlot {
    FT_Face face = nullptr;
    bool embolden = false;
    bool oblique = false;
    // The face maps only the symbol range: byte b lives at U+F000 + b.
    bool symbolMap = false;

    // Frees the face even when OpenFace returned false after FT_New_Face succeeded. Callers
    // therefore never free a half-opened slot themselves.
    ~FaceSlot() {
        if (face)
            FT_Done_Face(face);
    }
};

struct Glyph {
    bool loaded = false;
    int32_t advance = 0;
    // From the pen to the bitmap's left column, and from the baseline up to its top row.
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t rows = 0;
    // width * rows, 1 where the glyph inks.
    std::vector<uint8_t> mask;
};

// Font design units to pixels, rounded to nearest.
int32_t Scale(long units, long ppem, long unitsPerEm) {
    // For example, 1638 units at 16 ppem with 2048 units per em gives 12.8, which rounds to 13.
    return static_cast<int32_t>(std::lround(static_cast<double>(units) * ppem / unitsPerEm));
}

// Saturates 64-bit pen sums so that very long strings cannot wrap.
int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

bool OpenFace(FT_Library library, const FaceChoice& choice, bool bold, bool italic, FaceSlot& slot) {
    if (FT_New_Face(library, choice.path.c_str(), choice.index, &slot.face) != 0) {
        slot.face = nullptr;
        return false;
    }
    if (!FT_IS_SCALABLE(slot.face) || slot.face->units_per_EM == 0)
        return false;
    // Uses a Unicode charmap when the face has one; otherwise it falls back to the symbol charmap,
    // which IndexIn then addresses through 0xF000 + byte.
    if (FT_Select_Charmap(slot.face, FT_ENCODING_UNICODE) != 0) {
        if (FT_Select_Charmap(slot.face, FT_ENCODING_MS_SYMBOL) != 0)
            return false;
        slot.symbolMap = true;
    }
    // The file's own style flags: fontconfig's answer may claim a style it only
    // means to synthesise.
    slot.embolden = bold && !(slot.face->style_flags & FT_STYLE_FLAG_BOLD);
    slot.oblique = italic && !(slot.face->style_flags & FT_STYLE_FLAG_ITALIC);
    if (slot.oblique) {
        // Applies x' = x + shear * y, so points above the baseline lean to the right. The
        // transform stays on the face for every later glyph load.
        FT_Matrix shear = {kOne, kObliqueShear, 0, kOne};
        FT_Set_Transform(slot.face, &shear, nullptr);
    }
    return true;
}

} // namespace

// The library member is declared before the face slots, so it is destroyed after them and the
// faces are always freed while FreeType is still alive.
struct Font::Impl {
    std::shared_ptr<Library> library;
    FaceSlot primary;
    FaceSlot fallback;
    // Set on the first lookup, so a fallback that fails to open is not retried.
    bool fallbackTried = false;
    bool bold = false;
    bool italic = false;
    bool symbol = false;
    FT_UInt ppemX = 0;
    FT_UInt ppemY = 0;
    std::string family;
    std::string path;
    TextMetrics metrics;
    // Rows below the baseline (negative: above) where the lines start, and their thickness.
    int32_t underlineTop = 0;
    int32_t underlineThickness = 1;
    int32_t strikeTop = 0;
    int32_t strikeThickness = 1;
    // One entry per byte; each one is filled on first use by GlyphOf.
    std::array<Glyph, 256> glyphs;

    char32_t CodePoint(uint8_t byte) const { return symbol ? SymbolToUnicode(byte) : Cp1253ToUnicode(byte); }

    FT_UInt IndexIn(const FaceSlot& slot, char32_t codePoint, uint8_t byte) const {
        // A symbol-mapped face ignores the code point and is looked up by the raw byte.
        return FT_Get_Char_Index(slot.face, slot.symbolMap ? 0xF000 + byte : codePoint);
    }

    // Must be called after Size has set ppemX and ppemY, because the fallback face is sized to the
    // same values. A fallback with the same file as the primary is skipped.
    FaceSlot* Fallback() {
        if (!fallbackTried) {
            fallbackTried = true;
            auto choice = FaceMatcher::Shared().Fallback(bold, italic);
            if (choice && choice->path != path && OpenFace(library->Get(), *choice, bold, italic, fallback)) {
                if (FT_Set_Pixel_Sizes(fallback.face, ppemX, ppemY) != 0) {
                    FT_Done_Face(fallback.face);
                    fallback.face = nullptr;
                }
            } else if (fallback.face) {
                FT_Done_Face(fallback.face);
                fallback.face = nullptr;
            }
        }
        return fallback.face ? &fallback : nullptr;
    }

    Glyph& GlyphOf(uint8_t byte) {
        Glyph& glyph = glyphs[byte];
        if (glyph.loaded)
            return glyph;
        // Marked as loaded before rendering, so a glyph that fails to render stays empty instead
        // of being retried.
        glyph.loaded = true;
        const char32_t codePoint = CodePoint(byte);
        FaceSlot* slot = &primary;
        FT_UInt index = 0;
        // An undefined byte keeps index 0 and draws the primary face's missing-glyph shape. So
        // does a character that neither face has.
        if (codePoint != kUndefined) {
            index = IndexIn(primary, codePoint, byte);
            if (index == 0) {
                if (FaceSlot* other = Fallback()) {
                    if (FT_UInt there = IndexIn(*other, codePoint, byte)) {
                        slot = other;
                        index = there;
                    }
                }
            }
        }
        Render(*slot, index, glyph);
        return glyph;
    }

    static void Render(const FaceSlot& slot, FT_UInt index, Glyph& glyph) {
        const FT_Int32 flags = FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO;
        // If loading the real glyph fails, glyph 0 is tried instead. A failure with index 0 itself
        // gives up at once.
        if (FT_Load_Glyph(slot.face, index, flags) != 0 && (index == 0 || FT_Load_Glyph(slot.face, 0, flags) != 0))
            return;
        FT_GlyphSlot loaded = slot.face->glyph;
        // Rounds the 26.6 advance to whole pixels. For example, 600 becomes (600 + 32) >> 6 = 9.
        glyph.advance = static_cast<int32_t>((loaded->advance.x + 32) >> 6);
        if (loaded->format == FT_GLYPH_FORMAT_OUTLINE && slot.embolden) {
            // One pixel wider and one pixel further, as bold was simulated on the display.
            FT_Outline_EmboldenXY(&loaded->outline, 64, 0);
            glyph.advance += 1;
        }
        if (loaded->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(loaded, FT_RENDER_MODE_MONO) != 0)
            return;
        const FT_Bitmap& bitmap = loaded->bitmap;
        if (bitmap.width == 0 || bitmap.rows == 0 || !bitmap.buffer)
            return;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
            return;
        const size_t width = bitmap.width, rows = bitmap.rows;
        glyph.mask.assign(width * rows, 0);
        for (size_t row = 0; row < rows; ++row) {
            // The pitch may be negative, and the signed product still reaches the right row.
            const unsigned char* line = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
            uint8_t* out = glyph.mask.data() + row * width;
            for (size_t column = 0; column < width; ++column) {
                // Mono bitmaps pack pixels most significant bit first. Gray bitmaps count as ink
                // from 128 upward.
                const bool ink = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (line[column >> 3] & (0x80 >> (column & 7)))
                                                                         : line[column] >= 128;
                out[column] = ink ? 1 : 0;
            }
        }
        glyph.width = static_cast<int32_t>(width);
        glyph.rows = static_cast<int32_t>(rows);
        glyph.left = loaded->bitmap_left;
        glyph.top = loaded->bitmap_top;
    }

    bool Size(const FontRequest& request, FaceClass faceClass);
};

// Sets the pixel size from the request and fills metrics plus the underline and strike-out
// geometry. It has to run after OpenFace, and before any GlyphOf call outside it.
bool Font::Impl::Size(const FontRequest& request, FaceClass faceClass) {
    FT_Face face = primary.face;
    const long unitsPerEm = face->units_per_EM;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    // A version of 0xFFFF stands for a missing OS/2 table, so the face is treated as having none.
    if (os2 && os2->version == 0xFFFF)
        os2 = nullptr;

    // GDI's cell is the Windows ascent and descent; faces without them use the typographic ones.
    long winAscent = os2 ? os2->usWinAscent : face->ascender;
    long winDescent = os2 ? os2->usWinDescent : -face->descender;
    if (winAscent <= 0 || winDescent < 0 || winAscent + winDescent <= 0) {
        // For example, with 2048 units per em this gives 1638 units of ascent and 410 of descent.
        winAscent = unitsPerEm * 4 / 5;
        winDescent = unitsPerEm - winAscent;
    }

    // A positive height is the cell height; a negative height is the em size in pixels.
    const int64_t asked = std::clamp<int64_t>(request.height, -kMaxPixelSize, kMaxPixelSize);
    const int64_t cell = asked == 0 ? kDefaultCellHeight : asked;
    long ppem = 0;
    if (cell > 0)
        ppem = std::lround(static_cast<double>(cell) * unitsPerEm / (winAscent + winDescent));
    else
        ppem = static_cast<long>(-cell);
    ppem = std::max(1L, ppem);

    int32_t ascent = Scale(winAscent, ppem, unitsPerEm);
    int32_t descent = Scale(winDescent, ppem, unitsPerEm);
    // For example, cell 16 with ascents 1854 and 434 at 2048 units per em gives ppem 14, ascent 13
    // and descent 3.
    if (cell > 0) {
        // A cell height is kept exactly; the descent takes up the rounding.
        ascent = std::min<int32_t>(ascent, static_cast<int32_t>(cell));
        descent = static_cast<int32_t>(cell) - ascent;
    }

    const long averageUnits = os2 ? os2->xAvgCharWidth : 0;
    long ppemWide = ppem;
    const int64_t askedWidth = std::min<int64_t>(std::abs(static_cast<int64_t>(request.width)), kMaxPixelSize);
    // The asked width stretches the horizontal em so that the average width matches it. For
    // example, ppem 14 with xAvgCharWidth 904 gives a natural width of about 6.18, so an asked
    // width of 8 gives ppemWide 18.
    if (askedWidth > 0 && averageUnits > 0) {
        const double natural = static_cast<double>(averageUnits) * ppem / unitsPerEm;
        ppemWide = std::clamp<long>(std::lround(ppem * askedWidth / natural), 1, 4L * kMaxPixelSize);
    }
    ppemX = static_cast<FT_UInt>(ppemWide);
    ppemY = static_cast<FT_UInt>(ppem);
    if (FT_Set_Pixel_Sizes(face, ppemX, ppemY) != 0)
        return false;

    TextMetrics& m = metrics;
    m.ascent = ascent;
    m.descent = descent;
    m.height = ascent + descent;
    // The cell height minus the em height, and never negative.
    m.internalLeading = std::max<int32_t>(0, m.height - static_cast<int32_t>(ppem));
    if (hhea) {
        const long typographic = hhea->Ascender - hhea->Descender;
        // Counts only the part of the line gap that the Windows cell does not already cover.
        const long gap = hhea->Line_Gap - ((winAscent + winDescent) - typographic);
        m.externalLeading = std::max<int32_t>(0, Scale(gap, ppem, unitsPerEm));
    }
    const int32_t extra = primary.embolden ? 1 : 0;
    if (askedWidth > 0 && averageUnits > 0)
        m.aveCharWidth = static_cast<int32_t>(askedWidth) + extra;
    else if (averageUnits > 0)
        m.aveCharWidth = Scale(averageUnits, ppemWide, unitsPerEm) + extra;
    else
        m.aveCharWidth = GlyphOf('x').advance;
    const long widest = hhea ? hhea->advance_Width_Max : face->max_advance_width;
    m.maxCharWidth = std::max(Scale(widest, ppemWide, unitsPerEm) + extra, m.aveCharWidth);
    m.weight = request.weight <= 0 ? 400 : request.weight;
    m.italic = request.italic;
    m.underlined = request.underline;
    m.struckOut = request.strikeOut;
    m.charSet = symbol ? kSymbolCharset : kGreekCharset;
    uint8_t familyBits = kFamilySwiss;
    if (faceClass == FaceClass::Serif)
        familyBits = kFamilyRoman;
    else if (faceClass == FaceClass::Mono)
        familyBits = kFamilyModern;
    // The variable-pitch bit is set for faces that are not fixed width.
    m.pitchAndFamily = static_cast<uint8_t>((FT_IS_FIXED_WIDTH(face) ? 0 : kVariablePitch) | kOutline |
                                            (FT_IS_SFNT(face) ? kTrueType : 0) | familyBits);

    underlineThickness = std::max(1, Scale(face->underline_thickness, ppem, unitsPerEm));
    const int32_t underlineCentre = Scale(-face->underline_position, ppem, unitsPerEm);
    // Keeps the line inside the descent and below the baseline. For example, centre 2, thickness 1
    // and descent 3 give underlineTop 2.
    underlineTop = std::max(0, std::min(underlineCentre - underlineThickness / 2, descent - underlineThickness));
    if (os2 && os2->yStrikeoutSize > 0) {
        strikeThickness = std::max(1, Scale(os2->yStrikeoutSize, ppem, unitsPerEm));
        strikeTop = -Scale(os2->yStrikeoutPosition, ppem, unitsPerEm);
    } else {
        strikeThickness = underlineThickness;
        // Without OS/2 strike-out data, the line sits 30% of the em above the baseline. For
        // example, ppem 14 gives -4.
        strikeTop = -std::max(1, static_cast<int32_t>(ppem * 3 / 10));
    }
    return true;
}

Font::Font(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Create(const FontRequest& request) {
    // Every failure below returns nullptr, and the partly built Impl frees its faces as it is
    // destroyed.
    std::unique_ptr<Impl> impl(new (std::nothrow) Impl());
    if (!impl)
        return nullptr;
    impl->library = Library::Shared();
    if (!impl->library)
        return nullptr;
    impl->bold = request.weight >= kBoldWeight;
    impl->italic = request.italic;
    impl->symbol = request.charSet == kSymbolCharset;
    if (!impl->symbol) {
        std::string_view name = request.faceName;
        static constexpr std::string_view kSymbolFace = "symbol";
        // A face named "symbol" in any letter case counts as a symbol font even when the charset
        // does not say so.
        impl->symbol = name.size() == kSymbolFace.size() &&
                       std::equal(name.begin(), name.end(), kSymbolFace.begin(), [](char a, char b) {
                           return (a >= 'A' && a <= 'Z' ? a + ('a' - 'A') : a) == b;
                       });
    }

    auto choice = FaceMatcher::Shared().Find(request.faceName, request.pitchAndFamily, impl->symbol, impl->bold,
                                             impl->italic);
    if (!choice || !OpenFace(impl->library->Get(), *choice, impl->bold, impl->italic, impl->primary))
        return nullptr;
    impl->family = choice->family;
    impl->path = choice->path;
    if (!impl->Size(request, choice->faceClass))
        return nullptr;
    std::unique_ptr<Font> font(new (std::nothrow) Font(std::move(impl)));
    return font;
}

const TextMetrics& Font::Metrics() const {
    return m_Impl->metrics;
}

const std::string& Font::FaceFamily() const {
    return m_Impl->family;
}

const std::string& Font::FacePath() const {
    return m_Impl->path;
}

bool Font::IsSymbol() const {
    return m_Impl->symbol;
}

char32_t Font::CodePoint(uint8_t byte) const {
    return m_Impl->CodePoint(byte);
}

int32_t Font::Advance(uint8_t byte) {
    return m_Impl->GlyphOf(byte).advance;
}

// The height is always the cell height, whatever the text.
TextExtent Font::Measure(std::string_view text) {
    int64_t width = 0;
    for (char c : text)
        width += m_Impl->GlyphOf(static_cast<uint8_t>(c)).advance;
    return {Clamp32(width), m_Impl->metrics.height};
}

PixelBox Font::Cell(int32_t x, int32_t y, Anchor anchor, std::string_view text) {
    const TextMetrics& m = m_Impl->metrics;
    int64_t top = y;
    if (anchor == Anchor::Baseline)
        top -= m.ascent;
    else if (anchor == Anchor::Bottom)
        top -= m.height;
    // The box runs from the anchored top across the measured width, one cell tall.
    return {x, Clamp32(top), Clamp32(int64_t{x} + Measure(text).cx), Clamp32(top + m.height)};
}

int32_t Font::Draw(const Surface& surface, const PixelBox& clip, int32_t x, int32_t y, Anchor anchor,
                   std::string_view text, uint8_t colour) {
    const TextMetrics& m = m_Impl->metrics;
    int64_t baseline = y;
    if (anchor == Anchor::Top)
        baseline += m.ascent;
    else if (anchor == Anchor::Bottom)
        baseline -= m.descent;

    // An invalid surface makes areaRight and areaBottom zero, so nothing is painted, but the pen
    // still advances and the width is still returned.
    const bool valid = surface.pixels && surface.width > 0 && surface.height > 0 && surface.stride >= surface.width;
    const int64_t areaLeft = std::max<int64_t>(clip.left, 0);
    const int64_t areaTop = std::max<int64_t>(clip.top, 0);
    const int64_t areaRight = valid ? std::min<int64_t>(clip.right, surface.width) : 0;
    const int64_t areaBottom = valid ? std::min<int64_t>(clip.bottom, surface.height) : 0;
    const bool visible = valid && areaLeft < areaRight && areaTop < areaBottom;

    // Paints [left, right) x [top, bottom) where the mask (rows of maskWidth) inks; no mask fills.
    auto paint = [&](int64_t left, int64_t top, int64_t right, int64_t bottom, const uint8_t* mask,
                     int64_t maskWidth) {
        // Clips the rectangle to the area. The mask is indexed relative to the rectangle's own
        // left and top, so clipped columns and rows are skipped correctly.
        const int64_t x0 = std::max(left, areaLeft), x1 = std::min(right, areaRight);
        const int64_t y0 = std::max(top, areaTop), y1 = std::min(bottom, areaBottom);
        for (int64_t row = y0; row < y1; ++row) {
            uint8_t* out = surface.pixels + static_cast<size_t>(row) * static_cast<size_t>(surface.stride);
            if (!mask) {
                std::fill(out + x0, out + x1, colour);
                continue;
            }
            const uint8_t* in = mask + (row - top) * maskWidth;
            for (int64_t column = x0; column < x1; ++column) {
                if (in[column - left])
                    out[column] = colour;
            }
        }
    };

    int64_t pen = x;
    for (char c : text) {
        const Glyph& glyph = m_Impl->GlyphOf(static_cast<uint8_t>(c));
        // Glyphs without a bitmap, such as spaces or failed loads, paint nothing but still advance
        // the pen.
        if (visible && glyph.width > 0) {
            const int64_t left = pen + glyph.left;
            const int64_t top = baseline - glyph.top;
            paint(left, top, left + glyph.width, top + glyph.rows, glyph.mask.data(), glyph.width);
        }
        pen += glyph.advance;
    }
    if (visible && m.underlined) {
        const int64_t top = baseline + m_Impl->underlineTop;
        // The underline and strike-out span from the start x to the final pen, so they cover the
        // advance of trailing spaces.
        paint(x, top, pen, top + m_Impl->underlineThickness, nullptr, 0);
    }
    if (visible && m.struckOut) {
        const int64_t top = baseline + m_Impl->strikeTop;
        paint(x, top, pen, top + m_Impl->strikeThickness, nullptr, 0);
    }
    return Clamp32(pen - x);
}

} // namespace platform::text
