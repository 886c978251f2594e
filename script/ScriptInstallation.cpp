#include "script/ScriptInstallation.h"

#include "script/ActionCreators.h"

void InstallScript() {
    AddActionCreators();
}
