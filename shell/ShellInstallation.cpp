/*
 * Installs two function-local static service objects, for the foundation and the data volume,
 * which live until the program exits.
 */
#include "shell/ShellInstallation.h"

#include "shell/FoundationShellServices.h"

void InstallShell() {
    static ShellServicesForFoundation foundation;
    SetShellServices(&foundation);
    static DataVolumeServicesForFoundation dataVolume;
    SetDataVolumeServices(&dataVolume);
}
