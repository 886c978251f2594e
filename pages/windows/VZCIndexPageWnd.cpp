#include "pages/windows/VZCIndexPageWnd.h"

#include "pages/VZCNavigationPanel.h"

VZCIndexPageWnd::~VZCIndexPageWnd() {
    if (VZCNavigationPanel* panel = VZCNavigationPanel::Find())
        panel->PanelButtonSetB(1);
}

VZCBool VZCIndexPageWnd::Activate() {
    // The button goes off before the window opens, so that it cannot be
    // pressed while the index page comes up.
    if (VZCNavigationPanel* panel = VZCNavigationPanel::Find())
        panel->PanelButtonSetA(1);
    return VZCCaptionWindow::Activate();
}
