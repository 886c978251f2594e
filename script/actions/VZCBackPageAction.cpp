/*
 * Performs the back step through the title's user state; 0 without one.
 */
#include "script/actions/VZCBackPageAction.h"

#include "shell/TitleParts.h"
#include "shell/VZCUserState.h"

VZCBool VZCBackPageAction::Perform() {
    VZCUserState* user = GetTitleUserState();
    return user != nullptr ? user->Refresh() : 0;
}
