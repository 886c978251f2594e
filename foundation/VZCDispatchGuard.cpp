/*
 * Keeps one process-wide record of how deeply guards are nested and which objects wait to be
 * deleted. DeleteWhenSafe deletes an object at once when no guard is held; otherwise it adds the
 * object to the list, once only. The destructor of the outermost guard deletes the listed objects
 * in the order they were given.
 */
#include "foundation/VZCDispatchGuard.h"

#include <algorithm>
#include <vector>

namespace {

struct Pending {
    int depth = 0;
    bool deleting = false;
    std::vector<VZCObject*> objects;
};

Pending& State() {
    static Pending pending;
    return pending;
}

} // namespace

VZCDispatchGuard::VZCDispatchGuard() { ++State().depth; }

VZCDispatchGuard::~VZCDispatchGuard() {
    Pending& pending = State();
    // An inner guard only lowers the depth.
    if (pending.depth > 1) {
        --pending.depth;
        return;
    }
    // Still counted while deleting: a destructor that closes more objects
    // adds them to this round.
    pending.deleting = !pending.objects.empty();
    // Indexed so that destructors may append through DeleteWhenSafe while the loop runs; the size
    // is read again on each pass.
    for (size_t i = 0; i < pending.objects.size(); ++i) {
        VZCObject* object = pending.objects[i];
        // The slot is cleared first, so IsAwaitingDeletion no longer finds an object while it is
        // being destroyed.
        pending.objects[i] = nullptr;
        delete object;
    }
    pending.objects.clear();
    pending.deleting = false;
    --pending.depth;
}

bool VZCDispatchGuard::Active() { return State().depth > 0; }

bool VZCDispatchGuard::Deleting() { return State().deleting; }

void DeleteWhenSafe(VZCObject* object) {
    if (object == nullptr)
        return;
    Pending& pending = State();
    if (pending.depth == 0) {
        delete object;
        return;
    }
    // An object handed in twice is deleted only once.
    if (std::find(pending.objects.begin(), pending.objects.end(), object) == pending.objects.end())
        pending.objects.push_back(object);
}

bool IsAwaitingDeletion(const VZCObject* object) {
    const Pending& pending = State();
    return object != nullptr && std::find(pending.objects.begin(), pending.objects.end(), object) != pending.objects.end();
}
