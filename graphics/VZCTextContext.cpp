/*
 * Draws and measures text through a Win32 device context whose text alignment is switched to
 * TA_UPDATECP, so every ExtTextOutA call starts at the DC's current position and leaves it just
 * after the drawn text. The constructors run Begin, which saves the alignment, selects the style's
 * font (creating it on first use) and moves to the start point; the destructor puts the alignment
 * and font back. DrawParagraph splits text with FindLineBreak, places each line with MoveTo and
 * draws it with DrawBytes, which sets and restores colours and background mode around each run.
 * Extent underlies every measurement, and LineHeight caches the font's height once measured.
 */
#include "graphics/VZCTextContext.h"

#include "foundation/PlatformHelpers.h"
#include "foundation/VZCString.h"
#include "graphics/VZCFont.h"
#include "graphics/VZCFontTable.h"
#include "graphics/VZCSelection.h"
#include "platform/win.h"

#include <climits>
#include <cstring>

namespace {

int32_t TextBytes(const char* text) {
    const size_t n = std::strlen(text);
    // Caps the strlen result at INT32_MAX so byte counts fit the int32_t lengths used throughout.
    return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
}

// Bytes of count characters (negative: the whole text).
int32_t BytesOf(const char* text, int32_t count) { return count < 0 ? TextBytes(text) : CharsToBytes(text, count); }

// Lines may break after these.
bool IsBreakAfter(const char* character) {
    // Only a one-byte character is tested, so a byte inside a longer character that equals a
    // space, tab or hyphen never counts as a break.
    return CharSize(character) == 1 && (*character == ' ' || *character == '\t' || *character == '-');
}

} // namespace

VZCTextContext::VZCTextContext(HDC dc, VZCTextStyle* style, const VZCPoint& start, const VZCRect* clip)
    : m_Style(style) {
    if (clip != nullptr) {
        clip->ToWinRect(&m_ClipRect);
        m_Clip = &m_ClipRect;
        m_WidthLimit = m_ClipRect.right - m_ClipRect.left - 1;
    }
    Begin(dc, start);
}

// Delegates with the format's style, so Begin has already run when m_Format is set; Begin does not
// read the format.
VZCTextContext::VZCTextContext(HDC dc, VZCParagraphFormat* format, const VZCPoint& start, const VZCRect* clip)
    : VZCTextContext(dc, format != nullptr ? format->GetStyle() : nullptr, start, clip) {
    m_Format = format;
}

VZCTextContext::~VZCTextContext() {
    // A context built with a null DC never ran Begin, so there is nothing to restore.
    if (m_DC == nullptr)
        return;
    SetTextAlign(m_DC, m_SavedAlign);
    // The style's font is only deselected, not deleted: the style keeps it for later contexts.
    if (m_PreviousFont != nullptr)
        SelectObject(m_DC, m_PreviousFont);
}

void VZCTextContext::Begin(HDC dc, const VZCPoint& start) {
    if (dc == nullptr)
        return;
    m_DC = dc;
    const UINT align = GetTextAlign(dc);
    // When GetTextAlign fails, 0 is saved and later restored, the default top-left alignment
    // without TA_UPDATECP.
    m_SavedAlign = align == GDI_ERROR ? 0 : align;
    SetTextAlign(dc, m_SavedAlign | TA_UPDATECP);
    if (m_Style != nullptr) {
        if (m_Style->m_Font == nullptr)
            MakeStyleFont();
        if (m_Style->m_Font != nullptr)
            m_PreviousFont = SelectObject(dc, m_Style->m_Font);
    }
    MoveToEx(dc, start.m_X, start.m_Y, nullptr);
    m_LineStartX = start.m_X;
    // Measured after the style font is selected, so the height belongs to that font and not to the
    // DC's previous one.
    m_LineHeight = LineHeight();
}

void VZCTextContext::MakeStyleFont() {
    // Clears the cached height so the next LineHeight call measures the new font rather than the
    // old one.
    m_LineHeight = -1;
    LOGFONTA lf{};
    // A negative lfHeight asks for the character height rather than the cell height, in pixels
    // converted from the style's twips.
    lf.lfHeight = -TwipsToPixels(m_Style->m_Size, m_DC);
    lf.lfWeight = m_Style->EffectiveWeight();
    lf.lfItalic = static_cast<BYTE>(m_Style->m_Italic != 0);
    lf.lfUnderline = static_cast<BYTE>(m_Style->m_Underline != 0);
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = PROOF_QUALITY;
    CopyFaceName(lf.lfFaceName, m_Style->m_FaceName.Text());
    m_Style->m_Font = CreateFontIndirectA(&lf);
}

BOOL VZCTextContext::DrawRun(int32_t count, const char* text, VZCBool highlight) {
    if (text == nullptr || m_DC == nullptr)
        return FALSE;
    if (count == 0)
        return TRUE;
    return DrawBytes(text, BytesOf(text, count), highlight);
}

BOOL VZCTextContext::DrawBytes(const char* text, int32_t bytes, VZCBool highlight) {
    if (m_Style == nullptr) {
        // Without a style the DC's own font and colours stay; only the background is made
        // transparent for the run.
        const int mode = SetBkMode(m_DC, TRANSPARENT);
        // TA_UPDATECP alone makes ExtTextOutA ignore its (0, 0) and draw at the current position,
        // advancing it past the run; the previous alignment comes back afterwards.
        const UINT align = SetTextAlign(m_DC, TA_UPDATECP);
        const BOOL result = ExtTextOutA(m_DC, 0, 0, ETO_CLIPPED, m_Clip, text, static_cast<UINT>(bytes), nullptr);
        SetBkMode(m_DC, mode);
        SetTextAlign(m_DC, align);
        return result;
    }
    const VZCTextStyle& s = *m_Style;
    // Opaque when the style is not transparent or the run is highlighted, so highlight colours
    // always fill the background.
    const int mode = SetBkMode(m_DC, s.m_Transparent == 0 || highlight ? OPAQUE : TRANSPARENT);
    const COLORREF textColor = SetTextColor(m_DC, ToPaletteRgb(highlight ? s.m_HighlightTextColor : s.m_TextColor));
    const COLORREF backColor = SetBkColor(m_DC, ToPaletteRgb(highlight ? s.m_HighlightBackColor : s.m_BackColor));
    const UINT align = SetTextAlign(m_DC, TA_UPDATECP);
    const BOOL result = ExtTextOutA(m_DC, 0, 0, ETO_CLIPPED, m_Clip, text, static_cast<UINT>(bytes), nullptr);
    SetBkColor(m_DC, backColor);
    SetTextColor(m_DC, textColor);
    SetBkMode(m_DC, mode);
    SetTextAlign(m_DC, align);
    return result;
}

int32_t VZCTextContext::FindLineBreak(const char* text, int32_t width) {
    // Text that fits whole needs no break, answered as 0.
    if (Extent(text, TextBytes(text)) <= width)
        return 0;
    int32_t fitted = 0;
    // Walks character by character but measures only at break points, keeping the byte count after
    // the last break character that still fits. Example: in "ab cd ef" with a width that holds "ab
    // cd " but not the whole, it answers 6. When not even the first break fits, it answers 0,
    // which DrawParagraph treats as the whole rest on one line.
    for (int32_t at = 0; text[at] != 0;) {
        const bool boundary = IsBreakAfter(text + at);
        at += CharSize(text + at);
        if (!boundary)
            continue;
        if (Extent(text, at) > width)
            break;
        fitted = at;
    }
    return fitted;
}

BOOL VZCTextContext::DrawParagraph(const char* text, VZCBool highlight) {
    if (text == nullptr || m_DC == nullptr)
        return TRUE;
    // Alignments other than 'C' and 'R' draw from the indent, as left-aligned text.
    const char alignment = m_Format != nullptr ? m_Format->m_Alignment : 'L';
    const bool aligned = alignment == 'C' || alignment == 'R';
    int32_t indent = m_Format != nullptr ? m_Format->m_FirstIndent : 0;
    const int32_t restIndent = m_Format != nullptr ? m_Format->m_RestIndent : 0;
    // The first line starts at the first indent, below the format's space before; later lines use
    // the rest indent.
    MoveTo(m_LineStartX + indent, Position().y + (m_Format != nullptr ? m_Format->m_SpaceBefore : 0));

    BOOL result = TRUE;
    while (*text != 0 && result) {
        // The width left after the current indent bounds the break; with no break found the rest
        // of the text goes on this line.
        const int32_t lineBreak = FindLineBreak(text, m_WidthLimit - indent);
        const int32_t bytes = lineBreak > 0 ? lineBreak : TextBytes(text);
        if (aligned) {
            m_LastWidth = Extent(text, bytes);
            const int32_t room = m_WidthLimit - m_LastWidth;
            // Aligned lines ignore the indent: the room left in the width limit goes before the
            // line for 'R' and is halved for 'C'. Example: limit 300 and a 200-pixel line give x
            // offsets 100 and 50 from the line start.
            MoveTo(m_LineStartX + (alignment == 'R' ? room : room / 2), Position().y);
        }
        result = DrawBytes(text, bytes, highlight);
        if (lineBreak == 0)
            break;
        // Down by one line height, starting at the rest indent.
        MoveTo(m_LineStartX + restIndent, Position().y + LineHeight());
        text += lineBreak;
        indent = restIndent;
    }
    // Back to the start x so the next run or paragraph begins at the left.
    MoveTo(m_LineStartX, Position().y + (m_Format != nullptr ? m_Format->m_SpaceAfter : 0));
    return result;
}

int32_t VZCTextContext::TextWidth(const char* text, int32_t count, int32_t first) {
    int32_t width = 0;
    if (text != nullptr && m_DC != nullptr) {
        // A negative first counts as 0; count then starts from that character.
        const char* from = text + CharsToBytes(text, first > 0 ? first : 0);
        width = Extent(from, BytesOf(from, count));
    }
    // Recorded even when nothing could be measured, so GetLastWidth then reads 0.
    m_LastWidth = width;
    return width;
}

int32_t VZCTextContext::CharsInWidth(const char* text, int32_t width) {
    if (m_DC == nullptr || text == nullptr || width <= 0)
        return 0;
    int32_t chars = 0;
    for (int32_t at = 0; text[at] != 0;) {
        at += CharSize(text + at);
        ++chars;
        // Example: characters 10 pixels wide and width 25 give extents 10, 20, 30, so it answers
        // 3, the character that passes the width included.
        if (Extent(text, at) >= width)
            break;
    }
    return chars;
}

int32_t VZCTextContext::LineHeight() {
    // Zero or negative means not yet measured; a failed GetTextMetricsA leaves it so, and the next
    // call tries again.
    if (m_LineHeight <= 0 && m_DC != nullptr) {
        TEXTMETRICA tm{};
        if (GetTextMetricsA(m_DC, &tm))
            m_LineHeight = tm.tmHeight + tm.tmExternalLeading;
    }
    return m_LineHeight;
}

void VZCTextContext::GetHighlightBackColor(VZCColor& out) const {
    out = m_Style != nullptr ? m_Style->m_HighlightBackColor : VZCColor();
}

int32_t VZCTextContext::Extent(const char* text, int32_t bytes) {
    SIZE size{};
    // 0 also when the extent call fails, so failures read as empty text.
    if (m_DC == nullptr || !GetTextExtentPointA(m_DC, text, bytes, &size))
        return 0;
    return size.cx;
}

void VZCTextContext::MoveTo(int32_t x, int32_t y) { MoveToEx(m_DC, x, y, nullptr); }

POINT VZCTextContext::Position() {
    POINT p{};
    GetCurrentPositionEx(m_DC, &p);
    return p;
}
