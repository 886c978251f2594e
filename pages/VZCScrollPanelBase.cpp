#include "pages/VZCScrollPanelBase.h"

#include "foundation/VZCDispatchGuard.h"
#include "pages/KeywordRegistry.h"

VZCBool VZCScrollPanelBase::QueryObjects() {
    VZCDispatchGuard guard; // what the opening's actions close goes after this call
    FireEvent(EventIds::on_open, PanelTypeIds::Display.Value());
    return VZCPanel::QueryObjects();
}
