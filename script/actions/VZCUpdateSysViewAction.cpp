#include "script/actions/VZCUpdateSysViewAction.h"

#include "objects/VZCSysViewContext.h"
#include "pages/KeywordRegistry.h"
#include "shell/VZCTitle.h"
#include "shell/VZCUserState.h"

VZCUpdateSysViewAction::VZCUpdateSysViewAction() { m_TypeId = ActionIds::UpdateSysView; }

VZCBool VZCUpdateSysViewAction::Perform() {
    VZCTitle* title = GetTitle();
    VZCUserState* user = title != nullptr ? title->GetUserState() : nullptr;
    if (VZCSysViewContext* view = user != nullptr ? user->GetSystemView() : nullptr)
        view->Update(1, 1);
    return 1;
}
