#include "objects/ObjectsInstallation.h"

#include "objects/ObjectsServicesForShell.h"

void InstallObjects() {
    static ObjectsServicesForShell shellServices;
    SetShellObjectsServices(&shellServices);
}
