/*
 * Keeps a registry of live deferred-callback objects: construction adds the object's address and
 * destruction removes it. FindLive only compares a message value with the registered addresses and
 * never dereferences it.
 */
#include "shell/VZCDeferredCallback.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<VZCDeferredCallback*>& Live() {
    static std::vector<VZCDeferredCallback*> live;
    return live;
}

} // namespace

VZCDeferredCallback::VZCDeferredCallback() { Live().push_back(this); }

VZCDeferredCallback::~VZCDeferredCallback() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

VZCDeferredCallback* VZCDeferredCallback::FindLive(intptr_t value) {
    for (VZCDeferredCallback* callback : Live())
        if (reinterpret_cast<intptr_t>(callback) == value)
            return callback;
    return nullptr;
}
