#include "media/MediaInstallation.h"

#include "media/MediaServicesForActions.h"
#include "media/MediaServicesForShell.h"

void InstallMedia() {
    static MediaServicesForShell shellServices;
    SetShellMediaServices(&shellServices);
    static MediaServicesForActions actionServices;
    SetActionMediaServices(&actionServices);
}
