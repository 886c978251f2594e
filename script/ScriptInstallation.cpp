#include "script/ScriptInstallation.h"

void InstallScript() {}
