// A roll-over area of a menu: a hotspot that frames itself in blue while the
// pointer is over it, raising on_rollover and on_rolloff as it comes and goes.
#pragma once

#include "objects/VZCHotspot.h"

class VZCMenuRoll : public VZCHotspot {
public:
    // on_rollover, then framed.
    VZCBool Highlight() override;
    // on_rolloff, then no longer framed.
    VZCBool Unhighlight() override;
    // The frame while the pointer is over it.
    VZCBool Draw(VZCCanvas* canvas, const VZCRect* update) override;

    int16_t m_RolledOver = 0;

private:
    void SetRolledOver(int16_t on);
};
