#include "script/ScriptInstallation.h"

#include "script/ScriptServicesForShell.h"

void InstallScript() {
    static ScriptServicesForShell shellServices;
    SetShellScriptServices(&shellServices);
}
