// BACKPAGE: steps back through the history of page sets.
#pragma once

#include "script/VZCAction.h"

class VZCBackPageAction : public VZCAction {
public:
    VZCBackPageAction() = default;

    // The user state's back operation: the navigation panel of the title's
    // first window steps its page-set history back. 0 when there is no
    // navigation panel.
    VZCBool Perform() override;
    // No parameters: the header alone.
    void CopyFrom(const VZCBackPageAction& source) { CopyHeader(source); }
};
