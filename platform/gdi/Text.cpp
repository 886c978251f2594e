// Fonts and text output through the layer's text engine (platform/text/).
//
// Text is drawn as GDI drew it on a 256-colour display: glyphs in one colour,
// without smoothing. The engine renders a line into a mask; the kernel puts the
// mask onto the DC's surface, so text lands alike on the screen, in DIB
// sections of every depth and row order, and in device bitmaps.
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Hooks.h"
#include "platform/Screen.h"
#include "platform/text/FontEngine.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>
#include <vector>

namespace platform::gdi {

Font::Font() : Object(Kind::Font) {}
Font::~Font() = default;

namespace {

// Only the fields listed here reach the engine. Escapement, orientation, precisions and quality do
// not.
text::FontRequest RequestOf(const LOGFONTA& lf) {
    text::FontRequest request;
    request.height = lf.lfHeight;
    request.width = lf.lfWidth;
    request.weight = lf.lfWeight;
    request.italic = lf.lfItalic != 0;
    request.underline = lf.lfUnderline != 0;
    request.strikeOut = lf.lfStrikeOut != 0;
    request.charSet = lf.lfCharSet;
    request.pitchAndFamily = lf.lfPitchAndFamily;
    // The name need not end in a zero within its field.
    const void* end = std::memchr(lf.lfFaceName, 0, LF_FACESIZE);
    // A name with no zero in its field uses all LF_FACESIZE bytes.
    const size_t length = end ? static_cast<size_t>(static_cast<const char*>(end) - lf.lfFaceName) : LF_FACESIZE;
    request.faceName.assign(lf.lfFaceName, length);
    return request;
}

// Null when no font is selected or the engine found no face for it.
text::Font* FaceOfDc(const DeviceContext& dc) {
    return dc.state.font ? FaceOf(*dc.state.font) : nullptr;
}

text::Anchor AnchorOf(UINT align) {
    // Masking with TA_BASELINE keeps both vertical bits, and TA_BASELINE is the value with both
    // set. So it is tested as a whole, and TA_TOP, 0, falls to the default.
    switch (align & TA_BASELINE) {
    case TA_BASELINE: return text::Anchor::Baseline;
    case TA_BOTTOM: return text::Anchor::Bottom;
    default: return text::Anchor::Top;
    }
}

// The top of the text cell for a y and an anchor.
int64_t CellTop(const text::TextMetrics& m, int64_t y, text::Anchor anchor) {
    // Example: ascent 9, height 11, y 100. The baseline anchor gives a top of 91, the bottom
    // anchor 89, the top anchor 100.
    switch (anchor) {
    case text::Anchor::Baseline: return y - m.ascent;
    case text::Anchor::Bottom: return y - m.height;
    case text::Anchor::Top: break;
    }
    return y;
}

// The advances of a run of text: the font's own, or the caller's.
int64_t WidthOf(text::Font& face, std::string_view text, const INT* dx) {
    // The caller's advances are summed in 64 bits, so large dx values cannot overflow the width.
    if (dx == nullptr)
        return face.Measure(text).cx;
    int64_t width = 0;
    for (size_t i = 0; i < text.size(); ++i)
        width += dx[i];
    return width;
}

// Renders the text with its cell's top-left corner at (x, top) (surface
// coordinates) into a mask over area, which lies inside the surface and the
// clip, and puts the mask's ink onto the surface in one pixel value.
void PaintText(const Target& t, text::Font& face, int64_t x, int64_t top, std::string_view text, const INT* dx,
               const RECT& area, uint32_t pixel) {
    const int32_t w = area.right - area.left, h = area.bottom - area.top;
    if (w <= 0 || h <= 0)
        return;
    // One byte a pixel, as the engine draws.
    static std::vector<uint8_t> bytes;
    bytes.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    const text::Surface mask{bytes.data(), w, w, h};
    const text::PixelBox all{0, 0, w, h};
    // Mask coordinates are surface coordinates less area's corner. Example: area.left 50 and x 40
    // give a mask x of -10, so the first 10 columns of the glyphs fall outside the mask.
    const int64_t maskTop = top - area.top;
    if (dx == nullptr) {
        // The engine draws ink as value 1. The DC's pixel value is applied only by PaintMask.
        face.Draw(mask, all, static_cast<int32_t>(x - area.left), static_cast<int32_t>(maskTop), text::Anchor::Top,
                  text, 1);
    } else {
        int64_t pen = x - area.left;
        for (size_t i = 0; i < text.size(); ++i) {
            // Characters that start far outside the mask cannot reach it.
            if (pen >= -(int64_t{1} << 30) && pen <= (int64_t{1} << 30))
                face.Draw(mask, all, static_cast<int32_t>(pen), static_cast<int32_t>(maskTop), text::Anchor::Top,
                          text.substr(i, 1), 1);
            // The pen moves even when a character is skipped, so those that follow keep their
            // places.
            pen += dx[i];
        }
    }
    PaintMask(t.surface, area, bytes.data(), w, area.left, area.top, pixel);
}

// How far glyphs may reach outside their cell: overhangs, accents, italics.
int64_t InkMargin(const text::TextMetrics& m) { return std::max<int64_t>(4, m.height); }

// Where a line of text goes, in logical coordinates; with TA_UPDATECP the
// current position moves on, whether or not anything can be seen.
struct Placement {
    int64_t left = 0;  // the cell's left edge
    int64_t top = 0;   // the cell's top edge
    int64_t width = 0;
};

// TA_CENTER covers both horizontal bits, so the switch tells left (0), right and centre apart.
// Example: width 60 at x 100. Left gives left 100 and position 160. Right gives left 40 and
// position 40. Centre gives left 70 and position 100. The vertical position never moves.
Placement Place(DeviceContext& d, text::Font& face, int x, int y, std::string_view text, const INT* dx) {
    const UINT align = d.state.textAlign;
    const bool update = (align & TA_UPDATECP) != 0;
    const int64_t originX = update ? d.state.position.x : x;
    const int64_t originY = update ? d.state.position.y : y;
    Placement p;
    p.width = WidthOf(face, text, dx);
    p.left = originX;
    p.top = CellTop(face.Metrics(), originY, AnchorOf(align));
    int64_t next = originX + p.width; // left-aligned text moves the position past it
    switch (align & TA_CENTER) {
    case TA_RIGHT: // right-aligned text moves it to its start
        p.left -= p.width;
        next = p.left;
        break;
    case TA_CENTER:
        p.left -= p.width / 2;
        next = originX;
        break;
    default: break;
    }
    if (update)
        d.state.position.x = static_cast<LONG>(std::clamp<int64_t>(next, INT32_MIN, INT32_MAX));
    return p;
}

// Placement runs before the target is resolved, so TA_UPDATECP moves the position even when
// nothing can be drawn.
BOOL OutputText(DeviceContext& d, int x, int y, UINT options, const RECT* rect, LPCSTR chars, UINT count,
                const INT* dx) {
    if ((chars == nullptr && count > 0) || count > static_cast<UINT>(INT_MAX))
        return FALSE;
    const std::string_view text(chars ? chars : "", count);
    text::Font* face = FaceOfDc(d);
    Placement place;
    if (face != nullptr)
        place = Place(d, *face, x, y, text, dx);
    Target t;
    if (!ResolveTarget(d, t))
        return face != nullptr;
    RECT clip = t.clip;
    // The opaque rectangle is filled with the DC's clip as it stands, before ETO_CLIPPED narrows
    // it. It is filled even when the font has no face.
    if (rect != nullptr && (options & (ETO_OPAQUE | ETO_CLIPPED))) {
        const RECT box = LogicalToSurface(d, t, rect->left, rect->top, rect->right, rect->bottom);
        if (options & ETO_OPAQUE) {
            Pattern bk;
            bk.solid = PixelFor(d, t, d.state.bkColor);
            FillSurface(t, box, bk, RopIndex(PATCOPY));
        }
        if (options & ETO_CLIPPED)
            clip = IntersectRect(clip, box);
    }
    if (face == nullptr) {
        NoteDrawn(t);
        return FALSE;
    }
    const text::TextMetrics& m = face->Metrics();
    const RECT cell = LogicalToSurface(d, t, place.left, place.top, place.left + place.width, place.top + m.height);
    // From here on the narrowed clip also bounds the background cell filled below.
    t.clip = clip;
    if (d.state.bkMode == OPAQUE) {
        Pattern bk;
        bk.solid = PixelFor(d, t, d.state.bkColor);
        FillSurface(t, cell, bk, RopIndex(PATCOPY));
    }
    const int64_t margin = InkMargin(m);
    // The cell grows by the ink margin, clamped so that a cell near the int32 limits cannot wrap.
    const RECT reach{static_cast<LONG>(std::max<int64_t>(int64_t{cell.left} - margin, INT32_MIN)),
                     static_cast<LONG>(std::max<int64_t>(int64_t{cell.top} - margin, INT32_MIN)),
                     static_cast<LONG>(std::min<int64_t>(int64_t{cell.right} + margin, INT32_MAX)),
                     static_cast<LONG>(std::min<int64_t>(int64_t{cell.bottom} + margin, INT32_MAX))};
    // Each part DrawableParts yields gets its own mask, sized to that part only.
    const RECT area = IntersectRect(IntersectRect(reach, clip), RECT{0, 0, t.surface.width, t.surface.height});
    if (!text.empty() && !IsEmptyRect(area))
        for (const RECT& part : DrawableParts(t, area))
            PaintText(t, *face, cell.left, cell.top, text, dx, part, PixelFor(d, t, d.state.textColor));
    NoteDrawn(t);
    return TRUE;
}

BOOL Extent(HDC dc, LPCSTR chars, int count, LPSIZE size) {
    DeviceContext* d = FindDc(dc);
    // A negative count or a null string with characters fails.
    if (d == nullptr || size == nullptr || count < 0 || (chars == nullptr && count > 0))
        return FALSE;
    text::Font* face = FaceOfDc(*d);
    if (face == nullptr)
        return FALSE;
    const text::TextExtent e = face->Measure(std::string_view(chars ? chars : "", static_cast<size_t>(count)));
    *size = SIZE{e.cx, e.cy};
    return TRUE;
}

} // namespace

// Draws straight into the screen's pixels in the given palette index, outside any DC. The font is
// made once: if the engine cannot make it, every later call draws nothing.
void DrawCaptionText(const RECT& area, std::string_view text, uint8_t index, const RECT& clip) {
    // The caption font: the dialogs' sans serif in bold, made on first use.
    static std::unique_ptr<text::Font> font = [] {
        text::FontRequest request;
        request.faceName = "MS Sans Serif";
        request.height = -11;
        request.weight = FW_BOLD;
        return text::Font::Create(request);
    }();
    if (!font || text.empty())
        return;
    const RECT box = IntersectRect(area, clip);
    if (IsEmptyRect(box))
        return;
    const text::Surface surface{screen::Pixels(), screen::Stride(), screen::Width(), screen::Height()};
    // Centres the line vertically. Example: area 0 to 18 with a 13-pixel font gives a top of 2,
    // since integer division drops the half pixel.
    const int64_t top = int64_t{area.top} + (int64_t{area.bottom} - area.top - font->Metrics().height) / 2;
    font->Draw(surface, text::PixelBox{box.left, box.top, box.right, box.bottom}, area.left + 2,
               static_cast<int32_t>(top), text::Anchor::Top, text, index);
    screen::MarkDirty(box);
}

namespace {
// The dialogs' and menus' font, made on first use; null when no face serves it.
text::Font* DialogFont() {
    static std::unique_ptr<text::Font> font = [] {
        text::FontRequest request;
        request.faceName = "MS Sans Serif";
        request.height = -11;
        return text::Font::Create(request);
    }();
    return font.get();
}
} // namespace

// The height comes from the font's metrics, not from the text, so an empty string still has the
// height of a line.
SIZE DialogTextExtent(std::string_view text) {
    text::Font* font = DialogFont();
    if (font == nullptr)
        return SIZE{0, 0};
    return SIZE{font->Measure(text).cx, font->Metrics().height};
}

int DialogTextAscent() {
    text::Font* font = DialogFont();
    return font != nullptr ? font->Metrics().ascent : 0;
}

void DrawDialogText(const RECT& area, std::string_view text, uint8_t index, const RECT& clip, bool centre,
                    bool wrap, bool middle) {
    text::Font* font = DialogFont();
    if (font == nullptr || text.empty())
        return;
    const RECT box = IntersectRect(area, clip);
    if (IsEmptyRect(box))
        return;
    const int64_t width = int64_t{area.right} - area.left;
    // Break into lines: at line ends, and between words when the line is too wide.
    std::vector<std::string_view> lines;
    size_t start = 0;
    // Using <= here lets text that ends in a line break end in one more, empty, line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // A line of one character is never split. Each split takes the longest prefix that ends
        // before a space and fits the width. Example: "ab cd ef", where only "ab cd" fits: the
        // line "ab cd" is kept and "ef" goes on, the space dropped.
        while (wrap && line.size() > 1 && font->Measure(line).cx > width) {
            size_t cut = line.size();
            size_t fit = 0;
            while (cut > 0) {
                cut = line.rfind(' ', cut - 1);
                // A space at position 0 is not a break, so that no empty line comes ahead of the
                // word.
                if (cut == std::string_view::npos || cut == 0)
                    break;
                if (font->Measure(line.substr(0, cut)).cx <= width) {
                    fit = cut;
                    break;
                }
            }
            if (fit == 0)
                break; // one word wider than the area: it stays whole, clipped
            lines.push_back(line.substr(0, fit));
            line.remove_prefix(fit + 1);
        }
        lines.push_back(line);
        if (end == text.size())
            break;
        start = end + 1;
    }
    const int32_t lineHeight = font->Metrics().height;
    int64_t y = area.top;
    // Centres the whole block of lines. More lines than fit give a negative offset, and the block
    // starts above the area.
    if (middle)
        y += (int64_t{area.bottom} - area.top - lineHeight * static_cast<int64_t>(lines.size())) / 2;
    const text::Surface surface{screen::Pixels(), screen::Stride(), screen::Width(), screen::Height()};
    for (std::string_view line : lines) {
        int64_t x = area.left;
        // Each line is centred on its own. A line wider than the area starts left of it.
        if (centre)
            x += (width - font->Measure(line).cx) / 2;
        if (y > box.bottom)
            break;
        font->Draw(surface, text::PixelBox{box.left, box.top, box.right, box.bottom}, static_cast<int32_t>(x),
                   static_cast<int32_t>(y), text::Anchor::Top, line, index);
        y += lineHeight;
    }
    screen::MarkDirty(box);
}

// faceTried makes a failed creation final: the engine is asked only once for each font object.
text::Font* FaceOf(Font& font) {
    if (!font.face && !font.faceTried) {
        font.faceTried = true;
        font.face = text::Font::Create(RequestOf(font.logFont));
    }
    return font.face.get();
}

} // namespace platform::gdi

namespace gdi = platform::gdi;

// A font no face serves is refused before it gets a handle.
HFONT CreateFontIndirectA(const LOGFONTA* lf) {
    if (lf == nullptr)
        return nullptr;
    auto font = std::make_shared<gdi::Font>();
    font->logFont = *lf;
    if (gdi::FaceOf(*font) == nullptr)
        return nullptr;
    return static_cast<HFONT>(gdi::Register(font));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic != 0);
    lf.lfUnderline = static_cast<BYTE>(underline != 0);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut != 0);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (faceName != nullptr) {
        const void* end = std::memchr(faceName, 0, LF_FACESIZE);
        // At most LF_FACESIZE - 1 bytes are copied, so the zero-filled field always keeps a
        // terminating zero.
        const size_t length = end ? static_cast<size_t>(static_cast<const char*>(end) - faceName) : LF_FACESIZE - 1;
        std::memcpy(lf.lfFaceName, faceName, std::min<size_t>(length, LF_FACESIZE - 1));
    }
    return CreateFontIndirectA(&lf);
}

BOOL GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    if (d == nullptr || metrics == nullptr)
        return FALSE;
    platform::text::Font* face = gdi::FaceOfDc(*d);
    if (face == nullptr)
        return FALSE;
    const platform::text::TextMetrics& m = face->Metrics();
    // Fields the engine does not report take fixed values.
    TEXTMETRICA tm{};
    tm.tmHeight = m.height;
    tm.tmAscent = m.ascent;
    tm.tmDescent = m.descent;
    tm.tmInternalLeading = m.internalLeading;
    tm.tmExternalLeading = m.externalLeading;
    tm.tmAveCharWidth = m.aveCharWidth;
    tm.tmMaxCharWidth = m.maxCharWidth;
    tm.tmWeight = m.weight;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = m.italic ? 1 : 0;
    tm.tmUnderlined = m.underlined ? 1 : 0;
    tm.tmStruckOut = m.struckOut ? 1 : 0;
    tm.tmPitchAndFamily = m.pitchAndFamily;
    tm.tmCharSet = m.charSet;
    *metrics = tm;
    return TRUE;
}

BOOL GetTextExtentPointA(HDC dc, LPCSTR text, int count, LPSIZE size) {
    return gdi::Extent(dc, text, count, size);
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size) {
    return gdi::Extent(dc, text, count, size);
}

UINT SetTextAlign(HDC dc, UINT align) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    if (d == nullptr)
        return GDI_ERROR;
    const UINT previous = d->state.textAlign;
    // Only the update, horizontal and vertical bits are kept, and the previous value is returned.
    d->state.textAlign = align & (TA_UPDATECP | TA_CENTER | TA_BASELINE);
    return previous;
}

UINT GetTextAlign(HDC dc) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    return d ? d->state.textAlign : GDI_ERROR;
}

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    if (d == nullptr)
        return FALSE;
    return gdi::OutputText(*d, x, y, options, rect, text, count, dx);
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    // A negative count fails here, before the conversion to an unsigned count.
    if (d == nullptr || count < 0)
        return FALSE;
    return gdi::OutputText(*d, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}
