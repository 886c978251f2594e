#include "script/ScriptInstallation.h"

#include "script/FoundationScriptServices.h"

void InstallScript() {
    static ScriptServicesForFoundation foundation;
    SetScriptServices(&foundation);
}
