/*
 * The generic panel raises on_load after the timed panel activates, and its release goes to the
 * capture object or, when there is none, closes the child windows and raises on_click.
 */
#include "pages/VZCGenericPanel.h"

#include "foundation/VZCDispatchGuard.h"
#include "pages/KeywordRegistry.h"
#include "shell/SharedMediaPlayers.h"
#include "shell/VZCTitleWindows.h"
#include "shell/VZCWindowObject.h"

VZCBool VZCGenericPanel::Activate() {
    // A failed timed-panel activation raises no on_load.
    if (!VZCTimedPanel::Activate())
        return 0;
    FireEvent(EventIds::on_load, PanelTypeIds::Display.Value());
    return 1;
}

VZCBool VZCGenericPanel::OnMouseUp(const VZCPoint& point) {
    VZCDispatchGuard guard;
    const VZCPoint at = ToPanel(point);
    VZCDisplayObjectBase* object = m_Capture;
    if (object != nullptr && object->TestStyle(kStyleOwnCapture))
        return object->OnMouseUp(at, 0);
    if (object != nullptr) {
        if (VZCTitleWindows* title = GetTitleWindows())
            title->ReleaseCaptureObject();
        m_Capture = nullptr;
        if (m_Window != nullptr)
            m_Window->CloseChildren(1);
        // A release outside the captured object's rectangle is a miss, so the media stop instead.
        if (object->GetRect().Contains(at))
            object->OnMouseUp(at, 0);
        else
            StopAllMedia(0);
        return 1;
    }
    // With no capture, the media stop before the child windows close and on_click is raised.
    StopAllMedia(0);
    VZCBool closed = 0;
    CloseChildWindows(&closed, 1);
    FireEvent(EventIds::on_click, m_PanelType.Value());
    return 0;
}
