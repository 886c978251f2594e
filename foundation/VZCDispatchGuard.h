// Deletion that waits for the handler to return. While a guard is held
// (a mouse or key message being routed, an event being raised, the action
// queue running), objects given to DeleteWhenSafe are only collected; the
// outermost guard deletes them when it ends, in the order given. So a page,
// panel or window that a handler closes is never deleted under the code
// that is still running on it.
#pragma once

#include "foundation/VZCObject.h"

class VZCDispatchGuard {
public:
    VZCDispatchGuard();
    ~VZCDispatchGuard();
    VZCDispatchGuard(const VZCDispatchGuard&) = delete;
    VZCDispatchGuard& operator=(const VZCDispatchGuard&) = delete;

    // Whether any guard is held.
    static bool Active();
    // Whether the outermost guard is deleting what was handed to it: code
    // run from those destructors must not take messages off the queue, for
    // a handler run there would find the lists half torn down.
    static bool Deleting();
};

// Deletes the object now when no guard is held, else when the outermost ends.
// The caller has already unlinked it from everything that could reach it.
void DeleteWhenSafe(VZCObject* object);
// Whether the object waits for deletion.
bool IsAwaitingDeletion(const VZCObject* object);
