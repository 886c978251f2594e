/*
 * The big video controller panel draws nothing, and its release reaches only the object that holds
 * the mouse capture.
 */
#include "pages/VZCBigVideoControllerPanel.h"

#include "foundation/VZCDispatchGuard.h"
#include "shell/VZCTitleWindows.h"

VZCBool VZCBigVideoControllerPanel::Render(VZCCanvas*, const VZCRect*, VZCBool) { return 1; }

VZCBool VZCBigVideoControllerPanel::OnMouseUp(const VZCPoint& point) {
    VZCDispatchGuard guard;
    const VZCPoint at = ToPanel(point);
    VZCDisplayObjectBase* object = m_Capture;
    if (object == nullptr)
        return 1;
    // An OwnCapture object answers for the panel and keeps the capture.
    if (object->TestStyle(kStyleOwnCapture))
        return object->OnMouseUp(at, 0);
    if (VZCTitleWindows* title = GetTitleWindows())
        title->ReleaseCaptureObject();
    m_Capture = nullptr;
    if (object->GetRect().Contains(at))
        object->OnMouseUp(at, 0);
    return 1;
}
