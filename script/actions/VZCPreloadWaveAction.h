// PRELOADWAVE: page data still names it, but sounds load when they play; it
// does nothing and succeeds.
#pragma once

#include "script/VZCAction.h"

class VZCPreloadWaveAction : public VZCAction {
public:
    VZCPreloadWaveAction();
    VZCBool Perform() override { return 1; }
    void CopyFrom(const VZCPreloadWaveAction& source) { CopyHeader(source); }
};
