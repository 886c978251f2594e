/*
 * Activates as a generic panel, then syncs the overview map panel to its box.
 */
#include "pages/VZCViewerPanel.h"

#include "pages/PageObjectServices.h"

VZCBool VZCViewerPanel::Activate() {
    if (!VZCGenericPanel::Activate())
        return 0;
    GetPageObjectServices()->SyncMapPanelToBox();
    return 1;
}
