#include "media/MediaInstallation.h"

#include "media/MediaServicesForShell.h"

void InstallMedia() {
    static MediaServicesForShell shellServices;
    SetShellMediaServices(&shellServices);
}
