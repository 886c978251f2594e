/*
 * Keeps a view offset inside the content extent and shows the vertical offset on a bound scroll
 * bar. Every scroll request ends in MoveView, which narrows the point to 16 bits, sets the scroll,
 * updates the bar and, when asked, redraws. The nested BarListener is registered with the page
 * object services as the bar's listener, and it reports the bar's moves back through OnBarMoved
 * and its removal through OnBarGoing. m_Fits is set in Activate and, while it is set, scrolling is
 * refused. The panel does not own the bar; it owns only its listener.
 */
#include "pages/VZCScrollPanel.h"

#include "pages/PageObjectServices.h"
#include "pages/VZCPage.h"

#include <algorithm>

namespace {

// Saturates rather than wraps when narrowing to 16 bits, e.g. 40000 becomes 32767 and -40000
// becomes -32768.
int16_t Clamp16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

// A position held within [0, content - view], or 0 when the content is smaller.
int32_t Within(int64_t position, int32_t view, int32_t content) {
    // Example: view 200 and content 500 allow 0 to 300, so 350 gives 300 and -10 gives 0; content
    // 150 allows only 0. The 64-bit sum keeps content - view from overflowing.
    return static_cast<int32_t>(std::clamp<int64_t>(position, 0, std::max<int64_t>(0, int64_t{content} - view)));
}

} // namespace

class VZCScrollPanel::BarListener : public ScrollBarClient {
public:
    // The services build the listener object around this client; the pointer in m_Object is how
    // the bar is recognised as this panel's.
    explicit BarListener(VZCScrollPanel* panel)
        : m_ScrollPanel(panel), m_Object(GetPageObjectServices()->NewScrollBarListener(this)) {}
    void OnBarValue() override {
        int32_t value = 0;
        // The panel moves only when the bar's value can be read back.
        if (GetPageObjectServices()->GetScrollBarValue(m_ScrollPanel->m_ScrollBar, value))
            m_ScrollPanel->OnBarMoved(value);
    }
    void OnBarGoing() override { m_ScrollPanel->OnBarGoing(); }
    // The object set as the bar's listener.
    VZCDisplayObjectBase* Object() const { return m_Object.get(); }

private:
    VZCScrollPanel* m_ScrollPanel;
    std::unique_ptr<VZCDisplayObjectBase> m_Object;
};

VZCScrollPanel::VZCScrollPanel() = default;

// Unbinding first removes this panel's listener from the bar while m_BarListener still exists.
VZCScrollPanel::~VZCScrollPanel() { AttachScrollBar(nullptr, 0); }

VZCBool VZCScrollPanel::QueryObjects() {
    if (!VZCScrollPanelBase::QueryObjects())
        return 0;
    // A bar that is already bound, or a panel with no page, ends the search.
    if (m_ScrollBar != nullptr || m_Page == nullptr)
        return 1;
    // Only the page's other panels are searched, and the first free bar found is bound.
    for (VZCPanel* panel = m_Page->m_Panels.First(); panel != nullptr; panel = m_Page->m_Panels.Next(panel)) {
        if (panel == this)
            continue;
        VZCDisplayObjectList& objects = panel->Objects();
        for (VZCDisplayObjectBase* object = objects.First(); object != nullptr; object = objects.Next(object)) {
            if (GetPageObjectServices()->IsFreeScrollBar(object)) {
                AttachScrollBar(object, object->GetId());
                return 1;
            }
        }
    }
    return 1;
}

VZCBool VZCScrollPanel::Activate() {
    if (!VZCScrollPanelBase::Activate())
        return 0;
    // Example: a 300x200 rect with a 300x500 extent does not fit, so scrolling stays enabled.
    m_Fits = m_Rect.Width() >= m_Extent.m_X && m_Rect.Height() >= m_Extent.m_Y ? 1 : 0;
    return 1;
}

void VZCScrollPanel::MoveView(int32_t x, int32_t y, VZCBool redraw) {
    // MoveView does not hold the point within the content; ScrollTo, Step and OnBarMoved do that
    // before calling it.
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
    // An unknown kind returns the position unchanged, so the view does not move.
    int64_t by = 0;
    switch (kind) {
    case kScrollPixel: by = 1; break;
    case kScrollView: by = view; break;
    case kScrollAmount: by = amount; break;
    default: return position;
    }
    // Example: position 100, view 200, content 500 with a view step forward gives 300; another
    // step gives 500, held to 300.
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

void VZCScrollPanel::AttachScrollBar(VZCDisplayObjectBase* bar, int32_t) {
    PageObjectServices* objects = GetPageObjectServices();
    // The listener is cleared only when it is still this panel's, so a bar another object took
    // over keeps its listener.
    if (m_BarListener != nullptr && objects->GetScrollBarListener(m_ScrollBar) == m_BarListener->Object())
        objects->SetScrollBarListener(m_ScrollBar, nullptr);
    // The pointer is stored even when the object is not a scroll bar; no listener is set in that
    // case.
    m_ScrollBar = bar;
    if (!objects->IsScrollBar(bar))
        return;
    if (m_BarListener == nullptr)
        m_BarListener = std::make_unique<BarListener>(this);
    objects->SetScrollBarListener(bar, m_BarListener->Object());
    objects->EnableScrollBar(bar, m_Fits ? 0 : 1);
    TellScrollBar(1);
}

void VZCScrollPanel::TellScrollBar(VZCBool) {
    PageObjectServices* objects = GetPageObjectServices();
    if (!objects->IsScrollBar(m_ScrollBar))
        return;
    // Another object took the bar over: it is no longer this panel's.
    if (objects->GetScrollBarListener(m_ScrollBar) != (m_BarListener != nullptr ? m_BarListener->Object() : nullptr)) {
        m_ScrollBar = nullptr;
        return;
    }
    const int32_t view = m_Rect.Height();
    // Example: extent 500 and view 200 give tops 300, so the bar spans tops 0 to 300; the view is
    // passed as at least 1.
    const int32_t tops = std::max(0, int32_t{m_Extent.m_Y} - view);
    objects->SetScrollBarPosition(m_ScrollBar, tops, std::max(1, view), m_Scroll.m_Y);
}

void VZCScrollPanel::OnBarMoved(int32_t value) {
    // A value equal to the current top is ignored, which avoids a redraw that would change
    // nothing.
    if (!m_Fits && value != m_Scroll.m_Y)
        MoveView(m_Scroll.m_X, Within(value, m_Rect.Height(), m_Extent.m_Y), 1);
}

// The listener is kept for a later bar.
void VZCScrollPanel::OnBarGoing() { m_ScrollBar = nullptr; }
