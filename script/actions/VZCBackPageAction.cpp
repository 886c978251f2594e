#include "script/actions/VZCBackPageAction.h"

#include "shell/VZCTitle.h"
#include "shell/VZCUserState.h"

VZCBool VZCBackPageAction::Perform() {
    VZCTitle* title = GetTitle();
    VZCUserState* user = title != nullptr ? title->GetUserState() : nullptr;
    return user != nullptr ? user->Refresh() : 0;
}
