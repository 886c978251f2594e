#include "pages/VZCScrollPanel.h"

#include <algorithm>

namespace {

int16_t Clamp16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

// A position held within [0, content - view], or 0 when the content is smaller.
int32_t Within(int64_t position, int32_t view, int32_t content) {
    return static_cast<int32_t>(std::clamp<int64_t>(position, 0, std::max<int64_t>(0, int64_t{content} - view)));
}

} // namespace

VZCScrollPanel::~VZCScrollPanel() { m_ScrollBar = nullptr; }

VZCBool VZCScrollPanel::Activate() {
    if (!VZCScrollPanelBase::Activate())
        return 0;
    m_Fits = m_Rect.Width() >= m_Extent.m_X && m_Rect.Height() >= m_Extent.m_Y ? 1 : 0;
    return 1;
}

void VZCScrollPanel::MoveView(int32_t x, int32_t y, VZCBool redraw) {
    SetScroll(VZCPoint(Clamp16(x), Clamp16(y)));
    TellScrollBar(redraw);
    if (redraw)
        Render(nullptr, nullptr, 1);
}

void VZCScrollPanel::ScrollTo(int32_t x, int32_t y, VZCBool redraw) {
    if (m_Fits)
        return;
    MoveView(Within(x, m_Rect.Width(), m_Extent.m_X), Within(y, m_Rect.Height(), m_Extent.m_Y), redraw);
}

int32_t VZCScrollPanel::Step(int32_t position, int32_t view, int32_t content, int32_t kind, int32_t amount,
                             bool forward) const {
    int64_t by = 0;
    switch (kind) {
    case kScrollPixel: by = 1; break;
    case kScrollView: by = view; break;
    case kScrollAmount: by = amount; break;
    default: return position;
    }
    return Within(forward ? int64_t{position} + by : int64_t{position} - by, view, content);
}

void VZCScrollPanel::ScrollBack(int32_t kind, int32_t amount) {
    if (!m_Fits)
        MoveView(Step(m_Scroll.m_X, m_Rect.Width(), m_Extent.m_X, kind, amount, false), m_Scroll.m_Y, 1);
}

void VZCScrollPanel::ScrollForward(int32_t kind, int32_t amount) {
    if (!m_Fits)
        MoveView(Step(m_Scroll.m_X, m_Rect.Width(), m_Extent.m_X, kind, amount, true), m_Scroll.m_Y, 1);
}

void VZCScrollPanel::ScrollUp(int32_t kind, int32_t amount) {
    if (!m_Fits)
        MoveView(m_Scroll.m_X, Step(m_Scroll.m_Y, m_Rect.Height(), m_Extent.m_Y, kind, amount, false), 1);
}

void VZCScrollPanel::ScrollDown(int32_t kind, int32_t amount) {
    if (!m_Fits)
        MoveView(m_Scroll.m_X, Step(m_Scroll.m_Y, m_Rect.Height(), m_Extent.m_Y, kind, amount, true), 1);
}

void VZCScrollPanel::AttachScrollBar(VZCDisplayObject* bar, int32_t) {
    m_ScrollBar = bar;
    TellScrollBar(1);
}

// FIXME: the scroll bar (its range, value and enabling) follows the view once
// the bar is built.
void VZCScrollPanel::TellScrollBar(VZCBool) {}
