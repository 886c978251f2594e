#include "script/ScriptInstallation.h"

#include "script/ScriptServicesForGraphics.h"

void InstallScript() {
    static ScriptServicesForGraphics graphicsServices;
    SetGraphicsScriptServices(&graphicsServices);
}
