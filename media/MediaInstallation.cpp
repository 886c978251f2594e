#include "media/MediaInstallation.h"

#include "media/MediaServicesForActions.h"

void InstallMedia() {
    static MediaServicesForActions actionServices;
    SetActionMediaServices(&actionServices);
}
