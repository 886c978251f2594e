// The window of an index page: a caption window during whose life the
// navigation panel's second button is disabled.
#pragma once

#include "pages/windows/VZCCaptionWindow.h"

class VZCIndexPageWnd : public VZCCaptionWindow {
public:
    VZCIndexPageWnd() = default;
    // Enables the navigation panel's second button again (with a redraw),
    // then closes as a caption window.
    ~VZCIndexPageWnd() override;

    // Disables the navigation panel's second button (with a redraw), then
    // opens as a caption window and answers what that answers.
    VZCBool Activate() override;
};
