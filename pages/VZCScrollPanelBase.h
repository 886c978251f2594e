// The window panel: the layer between the panel base and every panel kind
// that the panel factory makes. When its window shows it, it raises on_open
// with the Display panel type id, so that what the page data binds to a
// panel's opening runs; a release of the mouse closes the owner window's
// child windows before the object that held the mouse gets it.
#pragma once

#include "pages/VZCPanel.h"

class VZCScrollPanelBase : public VZCPanel {
public:
    VZCScrollPanelBase() = default;
    // Closes the owner window's child windows and gives the focus back to
    // the title's focus window.
    ~VZCScrollPanelBase() override;
    VZCScrollPanelBase(const VZCScrollPanelBase&) = delete;
    VZCScrollPanelBase& operator=(const VZCScrollPanelBase&) = delete;

    // Raises on_open with the Display panel type id, then asks the objects
    // as the panel base does.
    VZCBool QueryObjects() override;
    // The capture is released and the owner window's child windows close;
    // unless that closed a window, the object that held the capture gets the
    // release when it keeps the capture itself or the point hits it (else
    // the foreground media stop). The title's focus window then takes the
    // focus again. 0 only when the child windows could not be closed.
    VZCBool OnMouseUp(const VZCPoint& point) override;

protected:
    // The title's focus window, when it is still one of the title's, takes the focus.
    static void RefocusFocusWindow();
};
