#include "objects/ObjectsInstallation.h"

#include "objects/DisplayObjectCreators.h"
#include "objects/ObjectServicesForActions.h"

void InstallObjects() {
    static ObjectServicesForActions actionServices;
    SetActionObjectServices(&actionServices);
    AddDisplayObjectCreators();
}
