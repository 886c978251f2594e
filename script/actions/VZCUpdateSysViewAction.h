// UpdateSysView: the system view shows its state again, buttons and pictures.
#pragma once

#include "script/VZCAction.h"

class VZCUpdateSysViewAction : public VZCAction {
public:
    VZCUpdateSysViewAction();

    // Without a system view nothing happens; answers 1.
    VZCBool Perform() override;
    // No parameters: the header alone.
    void CopyFrom(const VZCUpdateSysViewAction& source) { CopyHeader(source); }
};
