#include "objects/ObjectsInstallation.h"

void InstallObjects() {}
