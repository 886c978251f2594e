#include "pages/VZCScrollPanelBase.h"

#include "foundation/VZCDispatchGuard.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPage.h"
#include "platform/win.h"
#include "shell/SharedMediaPlayers.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCWindowObject.h"

VZCScrollPanelBase::~VZCScrollPanelBase() {
    // A page that another page has replaced in its window (deleted once the
    // change is over) leaves the new page's child windows alone.
    VZCTitleWindows* title = GetTitleWindows();
    if (m_Window != nullptr && title != nullptr && title->HasWindow(m_Window) && m_Window->GetPage() == m_Page) {
        VZCBool closed = 0;
        CloseChildWindows(&closed, 1);
    }
    RefocusFocusWindow();
}

void VZCScrollPanelBase::RefocusFocusWindow() {
    VZCTitleWindows* title = GetTitleWindows();
    VZCWindowObject* focus = title != nullptr ? title->GetFocusWindow() : nullptr;
    if (focus != nullptr && title->HasWindow(focus) && focus->GetHwnd() != nullptr)
        SetFocus(focus->GetHwnd());
}

VZCBool VZCScrollPanelBase::QueryObjects() {
    VZCDispatchGuard guard; // what the opening's actions close goes after this call
    FireEvent(EventIds::on_open, PanelTypeIds::Display.Value());
    return VZCPanel::QueryObjects();
}

VZCBool VZCScrollPanelBase::OnMouseUp(const VZCPoint& point) {
    VZCDispatchGuard guard;
    const VZCPoint at = ToPanel(point);
    TitleBusyScope busy;
    VZCTitleWindows* title = GetTitleWindows();
    VZCBool answer = 1;
    if (VZCDisplayObjectBase* object = m_Capture) {
        if (title != nullptr)
            title->ReleaseCaptureObject();
        m_Capture = nullptr;
        // No panel of the title asks to keep the media playing on a release,
        // so nothing is kept here.
        const VZCBool keepMedia = 0;
        VZCBool closed = 0;
        if (!CloseChildWindows(&closed, 0)) {
            answer = 0;
        } else if (!closed || keepMedia) {
            if (object->TestStyle(kStyleOwnCapture) || object->HitTest(at))
                object->OnMouseUp(at, keepMedia);
            else
                StopAllMedia(0);
        }
    } else {
        VZCBool closed = 0;
        answer = CloseChildWindows(&closed, 0);
    }
    RefocusFocusWindow();
    return answer;
}
