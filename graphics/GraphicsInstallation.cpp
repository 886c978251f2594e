#include "graphics/GraphicsInstallation.h"

void InstallGraphics() {}
