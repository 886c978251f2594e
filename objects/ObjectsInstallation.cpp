#include "objects/ObjectsInstallation.h"

#include "objects/DisplayObjectCreators.h"

void InstallObjects() {
    AddDisplayObjectCreators();
}
