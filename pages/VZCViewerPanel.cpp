#include "pages/VZCViewerPanel.h"

#include "objects/VZCScrollingDude.h"

VZCBool VZCViewerPanel::Activate() {
    if (!VZCGenericPanel::Activate())
        return 0;
    if (VZCScrollingDude* map = GetCurrentMap())
        map->SyncPanelToBox();
    return 1;
}
