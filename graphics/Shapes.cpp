// The shapes and text of the canvas: each maps its logical coordinates to the
// device, draws inside the canvas's clip and selects its pen, brush or font
// for the one call.
#include "graphics/VZCCanvas.h"
#include "graphics/VZCFont.h"
#include "graphics/VZCSelection.h"
#include "platform/win.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Saturates rather than wraps: 40000 becomes 32767, and -40000 becomes -32768.
int16_t Clamp16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

// A negative length means the text is NUL-terminated; strlen's result is capped at INT32_MAX.
int32_t LengthOf(const char* text, int32_t length) {
    if (length >= 0)
        return length;
    const size_t n = std::strlen(text);
    return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
}

// The font of the drawing state in the DC while measuring.
class MeasuringFont {
public:
    // Selects the font only when there is a DC and the entry has a font handle. The destructor
    // restores the previous font only when a selection took place, so a failed SelectObject leaves
    // nothing to restore.
    MeasuringFont(HDC dc, const VZCFontEntry* font) : m_DC(dc) {
        if (dc != nullptr && font != nullptr && font->GetFont() != nullptr)
            m_Previous = SelectObject(dc, font->GetFont());
    }
    ~MeasuringFont() {
        if (m_Previous != nullptr)
            SelectObject(m_DC, m_Previous);
    }
    MeasuringFont(const MeasuringFont&) = delete;
    MeasuringFont& operator=(const MeasuringFont&) = delete;

private:
    HDC m_DC;
    HGDIOBJ m_Previous = nullptr;
};

} // namespace

void VZCCanvas::FillRect(const VZCRect& rect, const VZCColor& colour) {
    // The brush colour is swapped in only for the one fill and then restored, so the drawing state
    // is unchanged afterwards.
    const VZCColor kept = m_State.m_Brush.m_Color;
    m_State.m_Brush.m_Color = colour;
    FillRectCurrent(rect);
    m_State.m_Brush.m_Color = kept;
}

void VZCCanvas::FillRectCurrent(const VZCRect& rect) {
    ClipScope scope(*this);
    VZCBrushSelection brush(m_DC, m_State.m_Brush, m_State.m_BackColor, m_State.m_Transparent);
    VZCRect device;
    // The mapping runs even without a DC; only the drawing is skipped.
    MapToDevice(device, rect);
    if (m_DC != nullptr)
        Rectangle(m_DC, device.m_Left, device.m_Top, device.m_Right, device.m_Bottom);
}

void VZCCanvas::FrameRect(const VZCRect& rect, const VZCColor& colour) {
    // The pen colour is swapped in only for the one frame and then restored.
    const VZCColor kept = m_State.m_Pen.m_Color;
    m_State.m_Pen.m_Color = colour;
    FrameRectCurrent(rect);
    m_State.m_Pen.m_Color = kept;
}

void VZCCanvas::FrameRectCurrent(const VZCRect& rect) {
    ClipScope scope(*this);
    VZCPenSelection pen(m_DC, m_State.m_Pen, m_State.m_BackColor, m_State.m_Transparent);
    VZCRect device;
    MapToDevice(device, rect);
    if (m_DC != nullptr)
        Rectangle(m_DC, device.m_Left, device.m_Top, device.m_Right, device.m_Bottom);
}

void VZCCanvas::DrawText(int16_t x, int16_t y, const char* text, int32_t length) {
    if (text == nullptr || m_DC == nullptr)
        return;
    ClipScope scope(*this);
    // The selection and the clip scope last until return, which puts the DC back as it was.
    VZCTextSelection selection(m_DC, m_State.m_Font, m_State.m_TextColor, m_State.m_BackColor,
                               m_State.m_Transparent);
    length = LengthOf(text, length);
    // The position is mapped to the device in place; the length is resolved first, so -1 draws the
    // whole NUL-terminated string.
    m_State.m_Forward.MapPoint(x, y);
    TextOutA(m_DC, x, y, text, length);
}

// horizontal 1 centres and 2 right-aligns; vertical 1 centres and 2 bottom-aligns; any other value
// aligns left or top. With rect 0,0–200,100, width 50, ascent 12, descent 4 and leading 2, above
// is 13 and below is 5. Centring gives x 75 and y (100 − 18) / 2 + 13 = 54; right and bottom give
// x 150 and y 95; top gives y 13.
void VZCCanvas::DrawTextInRect(const VZCRect& rect, const char* text, int32_t length, int32_t horizontal,
                               int32_t vertical) {
    if (text == nullptr)
        return;
    length = LengthOf(text, length);
    const int32_t width = TextWidth(text, length);
    TextMetrics metrics;
    GetTextMetrics(metrics);
    const int32_t half = metrics.m_ExternalLeading / 2;
    const int32_t above = metrics.m_Ascent + half;
    const int32_t below = half + metrics.m_Descent;

    int32_t x = rect.m_Left;
    if (horizontal == 1)
        x = (rect.m_Left + rect.m_Right - width) / 2;
    else if (horizontal == 2)
        x = rect.m_Right - width;
    int32_t y = rect.m_Top + above;
    if (vertical == 1)
        y = (rect.m_Top + rect.m_Bottom - above - below) / 2 + above;
    else if (vertical == 2)
        y = rect.m_Bottom - below;
    // The positions can leave 16 bits for large rectangles, so they are clamped.
    DrawText(Clamp16(x), Clamp16(y), text, length);
}

int16_t VZCCanvas::TextWidth(const char* text, int32_t length) {
    if (text == nullptr || m_DC == nullptr)
        return 0;
    // The state's font is selected only while measuring; with no DC or a failed call the width is
    // 0.
    MeasuringFont font(m_DC, m_State.m_Font);
    SIZE size{};
    if (!GetTextExtentPoint32A(m_DC, text, LengthOf(text, length), &size))
        return 0;
    return Clamp16(size.cx);
}

void VZCCanvas::GetTextMetrics(TextMetrics& out) {
    // Zeroed first, so a missing DC or a failed call leaves all metrics 0; each field is clamped
    // to 16 bits.
    out = TextMetrics();
    if (m_DC == nullptr)
        return;
    MeasuringFont font(m_DC, m_State.m_Font);
    TEXTMETRICA tm{};
    if (!GetTextMetricsA(m_DC, &tm))
        return;
    out.m_Ascent = Clamp16(tm.tmAscent);
    out.m_Descent = Clamp16(tm.tmDescent);
    out.m_ExternalLeading = Clamp16(tm.tmExternalLeading);
    out.m_MaxCharWidth = Clamp16(tm.tmMaxCharWidth);
}
