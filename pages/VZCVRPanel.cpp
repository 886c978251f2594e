/*
 * Binds the first VideoVRControl object through the page media services at activation, and after
 * each successful render has that control show its current frame.
 */
#include "pages/VZCVRPanel.h"

#include "pages/KeywordRegistry.h"
#include "pages/PageMediaServices.h"

VZCBool VZCVRPanel::Activate() {
    if (!VZCGenericPanel::Activate())
        return 0;
    // Cleared first, so a panel whose objects hold no such control binds none.
    m_VRControl = nullptr;
    for (VZCDisplayObjectBase* object = m_Objects.First(); object != nullptr; object = m_Objects.Next(object))
        if (object->GetTypeId() == ObjectTypeIds::VideoVRControl) {
            m_VRControl = GetPageMediaServices()->AsVRControl(object);
            break;
        }
    return 1;
}

VZCBool VZCVRPanel::Render(VZCCanvas* canvas, const VZCRect* area, VZCBool useSlate) {
    if (!VZCGenericPanel::Render(canvas, area, useSlate))
        return 0;
    if (m_VRControl != nullptr)
        GetPageMediaServices()->ShowCurrentFrame(m_VRControl);
    return 1;
}
