#include "media/MediaInstallation.h"

void InstallMedia() {}
