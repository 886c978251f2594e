// The window of a child page: a child window of the window that was active
// when the page came, placed at the host panel or the template's position.
#pragma once

#include "shell/VZCWindowObject.h"

class VZCChildPageWnd : public VZCWindowObject {
public:
    VZCChildPageWnd() = default;
    // Destroys the window and makes the parent the title's active window.
    ~VZCChildPageWnd() override;

    // Shows the panels, lays the page out and makes a visible child window of
    // the parent's window of the page's extent; raises "on_open" and answers
    // whether every panel lets the page go on, then asks for a refresh of this
    // window (which ends the busy state). 0 when a panel cannot show or there
    // is no parent window to hold it.
    VZCBool Activate() override;
    // Takes window option 5 of the page's template.
    VZCBool SetPage() override;
    int32_t GetCaptionHeight() override { return 0; }
    // As the base page's: a waiting refresh first, then the panels; 1 when
    // they painted, else 0.
    VZCBool PaintNow() override;
    // A child page never takes the focus.
    VZCBool CanTakeFocus() override { return 0; }

    // The host panel's position (the template's host flag) or (0, 0); with
    // the template's position flag the page moves to the template's position,
    // below the parent's caption.
    VZCPoint Layout();

private:
    VZCWindowObject* m_ParentWindow = nullptr;
};
