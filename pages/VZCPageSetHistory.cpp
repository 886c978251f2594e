#include "pages/VZCPageSetHistory.h"

#include "shell/VZCTitle.h"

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
    VZCTitle* title = GetTitle();
    if (count < 1 || count >= Count()) {
        if (title != nullptr)
            title->EndBusy();
        return 0;
    }
    VZCPageSet* newest = Last();
    Remove(newest);
    for (int32_t i = 1; i < count; ++i) {
        VZCPageSet* dropped = Last();
        Remove(dropped);
        delete dropped;
    }
    VZCPageSet* target = Last();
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
    if (VZCTitle* title = GetTitle())
        title->SelectDefaultCursor();
}
