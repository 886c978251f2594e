// Objects that the main window calls back when a WM_USER message carrying
// them arrives (the deferred action queue is one). Only objects that are
// alive are called: each registers itself while it exists, so a stale or
// forged pointer in a message is ignored.
#pragma once

#include "foundation/VZCComponent.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCDeferredCallback : public VZCComponent {
public:
    VZCDeferredCallback();
    ~VZCDeferredCallback() override;

    // The deferred work; called from the main window's WM_USER.
    virtual VZCBool Run() = 0;

    // The live callback object whose address is the value, or null.
    static VZCDeferredCallback* FindLive(intptr_t value);
};
