/*
 * Installs one instance each of the graphics and the shell page services, which live until the
 * program exits.
 */
#include "pages/PagesInstallation.h"

#include "pages/PageServicesForGraphics.h"
#include "pages/PageServicesForShell.h"

void InstallPages() {
    static PageServicesForGraphics graphicsServices;
    SetGraphicsPageServices(&graphicsServices);
    static PageServicesForShell shellServices;
    SetShellPageServices(&shellServices);
}
