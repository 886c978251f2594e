/*
 * Paints the first window first, then asks WinHelp for the help file's contents, answering whether
 * that call succeeded.
 */
#include "script/actions/VZCHelpAction.h"

#include "foundation/TitleGlobals.h"
#include "platform/win.h"
#include "shell/VZCTitleWindows.h"

VZCBool VZCHelpAction::Perform() {
    VZCTitleWindows* title = GetTitleWindows();
    if (title != nullptr && title->GetFirstWindow() != nullptr)
        title->GetFirstWindow()->PaintNow();
    return WinHelpA(GetMainWindow(), HelpFile(), HELP_CONTENTS, 0) ? 1 : 0;
}
