#include "script/actions/VZCUpdateSysViewAction.h"

#include "pages/KeywordRegistry.h"
#include "pages/SysViewControl.h"
#include "script/ActionObjectServices.h"

VZCUpdateSysViewAction::VZCUpdateSysViewAction() { m_TypeId = ActionIds::UpdateSysView; }

VZCBool VZCUpdateSysViewAction::Perform() {
    ActionObjectServices* objects = GetActionObjectServices();
    if (SysViewControl* view = objects != nullptr ? objects->GetSystemView() : nullptr)
        view->Update(1, 1);
    return 1;
}
