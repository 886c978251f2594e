#include "script/actions/VZCHelpAction.h"

#include "platform/win.h"
#include "shell/VZCTitle.h"

VZCBool VZCHelpAction::Perform() {
    VZCTitle* title = GetTitle();
    if (title != nullptr && title->GetFirstWindow() != nullptr)
        title->GetFirstWindow()->PaintNow();
    return WinHelpA(GetMainWindow(), HelpFile(), HELP_CONTENTS, 0) ? 1 : 0;
}
