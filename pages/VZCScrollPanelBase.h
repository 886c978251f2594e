// The window panel: the layer between the panel base and every panel kind
// that the panel factory makes. When its window shows it, it raises on_open
// with the Display panel type id, so that what the page data binds to a
// panel's opening runs.
//
// FIXME: its own release of the mouse and the closing of the owner window's
// child windows when it goes come with the scroll and timed panels.
#pragma once

#include "pages/VZCPanel.h"

class VZCScrollPanelBase : public VZCPanel {
public:
    VZCScrollPanelBase() = default;

    // Raises on_open with the Display panel type id, then asks the objects
    // as the panel base does.
    VZCBool QueryObjects() override;
};
