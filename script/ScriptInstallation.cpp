/*
 * Installs the script layer into the foundation, graphics, page and shell layers and registers its
 * action creators. The service objects are function-local statics, so they live until program
 * exit, and a second call reinstalls the same instances.
 */
#include "script/ScriptInstallation.h"

#include "script/ActionCreators.h"
#include "script/FoundationScriptServices.h"
#include "script/ScriptServicesForGraphics.h"
#include "script/ScriptServicesForPages.h"
#include "script/ScriptServicesForShell.h"

void InstallScript() {
    static ScriptServicesForFoundation foundation;
    SetScriptServices(&foundation);
    static ScriptServicesForGraphics graphicsServices;
    SetGraphicsScriptServices(&graphicsServices);
    AddActionCreators();
    static ScriptServicesForPages pageServices;
    SetPageScriptServices(&pageServices);
    static ScriptServicesForShell shellServices;
    SetShellScriptServices(&shellServices);
}
