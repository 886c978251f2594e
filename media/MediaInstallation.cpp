#include "media/MediaInstallation.h"

#include "media/MediaServicesForGraphics.h"

void InstallMedia() {
    static MediaServicesForGraphics graphicsServices;
    SetGraphicsMediaServices(&graphicsServices);
}
