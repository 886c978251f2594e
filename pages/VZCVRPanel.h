// The panel of a VR scene ("VRPanel"): a generic panel that binds the first
// VideoVRControl among its objects and has it show its current frame again
// after every render.
//
// FIXME: the VR control shows its frame again once the control is built;
// until then the panel renders as a generic panel does.
#pragma once

#include "pages/VZCGenericPanel.h"

class VZCVRPanel : public VZCGenericPanel {
public:
    VZCVRPanel() = default;
    ~VZCVRPanel() override { m_VRControl = nullptr; }

    // The generic panel's activation, then the first VideoVRControl in list
    // order is bound (none when the panel has none); 0 only when the
    // activation fails.
    VZCBool Activate() override;
    VZCBool Render(VZCCanvas* canvas, const VZCRect* area, VZCBool useSlate) override;

    VZCDisplayObject* VRControl() const { return m_VRControl; }

private:
    VZCDisplayObject* m_VRControl = nullptr;
};
