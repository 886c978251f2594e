// The window of a base page: it borrows the title's main window, places the
// page at the client origin and shows the panels there.
#pragma once

#include "shell/VZCWindowObject.h"

class VZCBasePageWnd : public VZCWindowObject {
public:
    VZCBasePageWnd() = default;
    ~VZCBasePageWnd() override = default;

    // Takes the main window, places the page at (0, 0), shows the panels,
    // raises "on_open" and answers whether every panel lets the page go on;
    // then asks the main window for a refresh of this window, which ends the
    // busy state. A failed panel show answers 0.
    VZCBool Activate() override;
    // Takes window options 5 and 6 of the page's template.
    VZCBool SetPage() override;
    int32_t GetCaptionHeight() override { return 0; }
    // A refresh still waiting for this window is carried out first; then the
    // panels paint. 0, with nothing painted, when the refresh cannot be.
    VZCBool PaintNow() override;

    // The main window's client rectangle; the page goes to (0, 0).
    VZCRect Layout();
};
