#include "pages/VZCScrollPanel.h"

#include "objects/VZCScrollbar.h"
#include "pages/VZCPage.h"

#include <algorithm>

namespace {

int16_t Clamp16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

// A position held within [0, content - view], or 0 when the content is smaller.
int32_t Within(int64_t position, int32_t view, int32_t content) {
    return static_cast<int32_t>(std::clamp<int64_t>(position, 0, std::max<int64_t>(0, int64_t{content} - view)));
}

} // namespace

class VZCScrollPanel::BarListener : public VZCDisplayObject {
public:
    explicit BarListener(VZCScrollPanel* panel) : m_ScrollPanel(panel) {}
    VZCBool Notify(int32_t code, const char*, int32_t, int32_t) override {
        if (code == VZCScrollbar::kNotifyGoing)
            m_ScrollPanel->OnBarGoing();
        else if (code == VZCScrollbar::kNotifyValue)
            if (auto* bar = dynamic_cast<VZCScrollbar*>(m_ScrollPanel->m_ScrollBar))
                m_ScrollPanel->OnBarMoved(bar->GetValue());
        return 0;
    }

private:
    VZCScrollPanel* m_ScrollPanel;
};

VZCScrollPanel::VZCScrollPanel() = default;

VZCScrollPanel::~VZCScrollPanel() { AttachScrollBar(nullptr, 0); }

VZCBool VZCScrollPanel::QueryObjects() {
    if (!VZCScrollPanelBase::QueryObjects())
        return 0;
    if (m_ScrollBar != nullptr || m_Page == nullptr)
        return 1;
    for (VZCPanel* panel = m_Page->m_Panels.First(); panel != nullptr; panel = m_Page->m_Panels.Next(panel)) {
        if (panel == this)
            continue;
        VZCDisplayObjectList& objects = panel->Objects();
        for (VZCDisplayObjectBase* object = objects.First(); object != nullptr; object = objects.Next(object)) {
            auto* bar = dynamic_cast<VZCScrollbar*>(object);
            if (bar != nullptr && bar->GetListener() == nullptr && bar->GetTarget() == nullptr &&
                bar->GetController() == nullptr) {
                AttachScrollBar(bar, object->GetId());
                return 1;
            }
        }
    }
    return 1;
}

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

void VZCScrollPanel::AttachScrollBar(VZCDisplayObjectBase* bar, int32_t) {
    if (auto* old = dynamic_cast<VZCScrollbar*>(m_ScrollBar))
        if (m_BarListener != nullptr && old->GetListener() == m_BarListener.get())
            old->SetListener(nullptr);
    m_ScrollBar = bar;
    auto* scrollbar = dynamic_cast<VZCScrollbar*>(bar);
    if (scrollbar == nullptr)
        return;
    if (m_BarListener == nullptr)
        m_BarListener = std::make_unique<BarListener>(this);
    scrollbar->SetListener(m_BarListener.get());
    if (m_Fits)
        scrollbar->Disable();
    else
        scrollbar->Enable();
    TellScrollBar(1);
}

void VZCScrollPanel::TellScrollBar(VZCBool) {
    auto* bar = dynamic_cast<VZCScrollbar*>(m_ScrollBar);
    if (bar == nullptr)
        return;
    // Another object took the bar over: it is no longer this panel's.
    if (bar->GetListener() != m_BarListener.get()) {
        m_ScrollBar = nullptr;
        return;
    }
    const int32_t view = m_Rect.Height();
    const int32_t tops = std::max(0, int32_t{m_Extent.m_Y} - view);
    bar->SetRange(0, tops);
    bar->SetPageStep(std::max(1, view));
    if (bar->GetValue() != m_Scroll.m_Y)
        bar->SetValue(m_Scroll.m_Y);
}

void VZCScrollPanel::OnBarMoved(int32_t value) {
    if (!m_Fits && value != m_Scroll.m_Y)
        MoveView(m_Scroll.m_X, Within(value, m_Rect.Height(), m_Extent.m_Y), 1);
}

void VZCScrollPanel::OnBarGoing() { m_ScrollBar = nullptr; }
