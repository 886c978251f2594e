/*
 * Asks the page object services for the system view and has it update, with both arguments 1. A
 * missing service or view is skipped, and the answer is 1 either way.
 */
#include "script/actions/VZCUpdateSysViewAction.h"

#include "pages/KeywordRegistry.h"
#include "pages/PageObjectServices.h"
#include "pages/SysViewControl.h"

VZCUpdateSysViewAction::VZCUpdateSysViewAction() { m_TypeId = ActionIds::UpdateSysView; }

VZCBool VZCUpdateSysViewAction::Perform() {
    PageObjectServices* objects = GetPageObjectServices();
    if (SysViewControl* view = objects != nullptr ? objects->GetSystemView() : nullptr)
        view->Update(1, 1);
    return 1;
}
