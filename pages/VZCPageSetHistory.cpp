#include "pages/VZCPageSetHistory.h"

#include "shell/VZCTitleBusy.h"

#include <new>

VZCPageSetHistory::~VZCPageSetHistory() {
    if (m_OwnsPending)
        delete m_Pending;
    m_Pending = nullptr;
    DeleteAll();
}

void VZCPageSetHistory::DeleteAll() {
    while (VZCPageSet* snapshot = First()) {
        Remove(snapshot);
        delete snapshot;
    }
}

VZCBool VZCPageSetHistory::PushOpenPages() {
    auto* snapshot = new (std::nothrow) VZCPageSet;
    if (snapshot == nullptr)
        return 0;
    snapshot->Capture();
    if (m_Pending != nullptr) {
        if (snapshot->Equals(*m_Pending))
            ClearPending();
        delete snapshot;
        return 0;
    }
    VZCPageSet* newest = Last();
    if (newest != nullptr && snapshot->Equals(*newest)) {
        delete snapshot;
        return 0;
    }
    if (!Append(snapshot)) {
        delete snapshot;
        return 0;
    }
    if (Count() > kMaxSnapshots) {
        VZCPageSet* oldest = First();
        Remove(oldest);
        delete oldest;
    }
    return 1;
}

VZCBool VZCPageSetHistory::GoBack(int32_t count) {
    VZCTitleBusy* title = GetTitleBusy();
    // A step back goes to a set other than the one shown: one equal to it
    // (the page a pop-up was closed on, met again below the set the pop-up
    // made) would show nothing new, and the step would seem to do nothing.
    VZCPageSet shown;
    shown.Capture();
    VZCPageSet* target = nullptr;
    VZCBool passedAll = 0;
    if (count >= 1 && count < Count()) {
        VZCPageSet* candidate = Last();
        for (int32_t i = 0; i < count; ++i)
            candidate = Prev(candidate);
        while (candidate != nullptr && candidate->Equals(shown))
            candidate = Prev(candidate);
        target = candidate;
        passedAll = target == nullptr ? 1 : 0;
    }
    if (target == nullptr) {
        // Every older set is the one shown: there is nowhere back to go, and
        // the history says so (one snapshot, the set shown) rather than
        // offering the same dead step again.
        if (passedAll)
            while (Count() > 1) {
                VZCPageSet* dropped = Last();
                Remove(dropped);
                delete dropped;
            }
        if (title != nullptr)
            title->EndBusy();
        return 0;
    }
    VZCPageSet* newest = Last();
    Remove(newest);
    while (Last() != target) {
        VZCPageSet* dropped = Last();
        Remove(dropped);
        delete dropped;
    }
    Remove(target);
    // The pending record owns the target from here; a pending snapshot that
    // is already there keeps its place, and the target is ours to delete.
    const VZCBool taken = SetPending(target, 1);
    const VZCBool restored = VZCPageSet::RestoreFrom(*newest, *target, this);
    delete newest;
    if (!taken)
        delete target;
    return restored;
}

VZCBool VZCPageSetHistory::SetPending(VZCPageSet* snapshot, VZCBool owned) {
    if (m_Pending != nullptr || snapshot == nullptr)
        return 0;
    m_Pending = snapshot;
    m_OwnsPending = owned;
    return 1;
}

void VZCPageSetHistory::ClearPending() {
    if (m_OwnsPending)
        delete m_Pending;
    m_Pending = nullptr;
    m_OwnsPending = 0;
    if (VZCTitleBusy* title = GetTitleBusy())
        title->SelectDefaultCursor();
}
