// Styled text straight onto a device context, from the DC's current
// position: each run starts where the one before ended, paragraphs wrap after
// spaces, tabs and hyphens inside a width, and lines advance by the font's
// line height. A context lives for one drawing or measuring pass; it selects
// its style's font (made on first use and kept by the style) and gives the DC
// back its font and text alignment when it ends.
#pragma once

#include "foundation/VZCColor.h"
#include "foundation/VZCComponent.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCRect.h"
#include "foundation/VZCTypes.h"
#include "platform/types.h"

#include <cstdint>

class VZCParagraphFormat;
class VZCTextStyle;

class VZCTextContext : public VZCComponent {
public:
    // Without a style text is drawn transparently in the DC's own font and
    // colours. Without a clip rectangle lines are 1000 pixels wide; with one,
    // its width less one, and runs are clipped to it. Without a DC the
    // context measures 0 and draws nothing.
    VZCTextContext(HDC dc, VZCTextStyle* style, const VZCPoint& start, const VZCRect* clip);
    // In the format's style, wrapped and aligned by the format.
    VZCTextContext(HDC dc, VZCParagraphFormat* format, const VZCPoint& start, const VZCRect* clip);
    ~VZCTextContext() override;
    VZCTextContext(const VZCTextContext&) = delete;
    VZCTextContext& operator=(const VZCTextContext&) = delete;

    // Draws count characters (negative: all of them) at the current position,
    // which moves past them; highlighted runs are drawn opaque in the
    // style's highlight colours. Answers ExtTextOutA's answer; 0 without a DC
    // or text, 1 for no characters.
    BOOL DrawRun(int32_t count, const char* text, VZCBool highlight);
    // Draws the paragraph wrapped at the width; answers the last run's answer
    // (1 when nothing was drawn). The position ends on the last line, moved
    // down by the format's space after, at the start x.
    BOOL DrawParagraph(const char* text, VZCBool highlight);
    // The width of count characters (-1: the rest) from the first-th.
    int32_t TextWidth(const char* text, int32_t count, int32_t first);
    // The characters up to and including the first at which the text reaches
    // or passes the width; all of them when it never does.
    int32_t CharsInWidth(const char* text, int32_t width);
    // tmHeight + tmExternalLeading of the DC's font, measured once.
    int32_t LineHeight();
    void GetHighlightBackColor(VZCColor& out) const;

    int32_t GetWidthLimit() const { return m_WidthLimit; }
    int32_t GetLastWidth() const { return m_LastWidth; }

private:
    void Begin(HDC dc, const VZCPoint& start);
    // The bytes after which the line breaks; 0 when the text goes on one line.
    int32_t FindLineBreak(const char* text, int32_t width);
    // Pixels of the first bytes of the text.
    int32_t Extent(const char* text, int32_t bytes);
    BOOL DrawBytes(const char* text, int32_t bytes, VZCBool highlight);
    void MakeStyleFont();
    void MoveTo(int32_t x, int32_t y);
    POINT Position();

    // The width of a line when no clip rectangle limits it.
    static constexpr int32_t kUnclippedWidth = 1000;

    VZCTextStyle* m_Style = nullptr;
    VZCParagraphFormat* m_Format = nullptr;
    HDC m_DC = nullptr;
    int32_t m_LineHeight = -1;
    int32_t m_WidthLimit = kUnclippedWidth;
    int32_t m_LineStartX = 0;
    int32_t m_LastWidth = 0;
    RECT* m_Clip = nullptr; // &m_ClipRect, or null
    RECT m_ClipRect{};
    UINT m_SavedAlign = 0;
    HGDIOBJ m_PreviousFont = nullptr;
};
