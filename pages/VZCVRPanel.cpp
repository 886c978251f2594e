#include "pages/VZCVRPanel.h"

#include "pages/KeywordRegistry.h"

VZCBool VZCVRPanel::Activate() {
    if (!VZCGenericPanel::Activate())
        return 0;
    m_VRControl = nullptr;
    for (VZCDisplayObject* object = m_Objects.First(); object != nullptr; object = m_Objects.Next(object))
        if (object->GetTypeId() == ObjectTypeIds::VideoVRControl) {
            m_VRControl = object;
            break;
        }
    return 1;
}

VZCBool VZCVRPanel::Render(VZCCanvas* canvas, const VZCRect* area, VZCBool useSlate) {
    return VZCGenericPanel::Render(canvas, area, useSlate);
}
