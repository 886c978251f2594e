#include "media/MediaInstallation.h"

#include "media/MediaCreators.h"

void InstallMedia() {
    AddMediaCreators();
}
