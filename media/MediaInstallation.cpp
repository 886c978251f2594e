#include "media/MediaInstallation.h"

#include "media/MediaServicesForGraphics.h"
#include "media/MediaServicesForObjects.h"

void InstallMedia() {
    static MediaServicesForGraphics graphicsServices;
    SetGraphicsMediaServices(&graphicsServices);
    static MediaServicesForObjects objectsServices;
    SetObjectsMediaServices(&objectsServices);
}
