#include "media/MediaInstallation.h"

#include "media/MediaCreators.h"
#include "media/MediaServicesForActions.h"
#include "media/MediaServicesForGraphics.h"
#include "media/MediaServicesForObjects.h"

void InstallMedia() {
    static MediaServicesForActions actionServices;
    SetActionMediaServices(&actionServices);
    static MediaServicesForGraphics graphicsServices;
    SetGraphicsMediaServices(&graphicsServices);
    static MediaServicesForObjects objectsServices;
    SetObjectsMediaServices(&objectsServices);
    AddMediaCreators();
}
