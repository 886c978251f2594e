/*
 * Gives the shell one static graphics-services object, built on the first call.
 */
#include "graphics/GraphicsInstallation.h"

#include "graphics/GraphicsServicesForShell.h"

void InstallGraphics() {
    static GraphicsServicesForShell shellServices;
    SetShellGraphicsServices(&shellServices);
}
