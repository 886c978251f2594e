#include "pages/PagesInstallation.h"

#include "pages/PageServicesForGraphics.h"

void InstallPages() {
    static PageServicesForGraphics graphicsServices;
    SetGraphicsPageServices(&graphicsServices);
}
