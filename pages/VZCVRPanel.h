// The panel of a VR scene ("VRPanel"): a generic panel that binds the first
// VideoVRControl among its objects and has it show its current frame again
// after every render.
#pragma once

#include "pages/VZCGenericPanel.h"

class VZCVideoVRControl;

class VZCVRPanel : public VZCGenericPanel {
public:
    VZCVRPanel() = default;
    ~VZCVRPanel() override { m_VRControl = nullptr; }

    // The generic panel's activation, then the first VideoVRControl in list
    // order is bound (none when the panel has none); 0 only when the
    // activation fails.
    VZCBool Activate() override;
    // The panel's render, then the VR control's current frame again.
    VZCBool Render(VZCCanvas* canvas, const VZCRect* area, VZCBool useSlate) override;

    VZCVideoVRControl* VRControl() const { return m_VRControl; }

private:
    VZCVideoVRControl* m_VRControl = nullptr;
};
