#include "pages/PagesInstallation.h"

void InstallPages() {}
