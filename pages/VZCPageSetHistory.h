// The page sets shown so far, oldest first, at most 32, and the snapshot
// being restored (pending) while a step back opens its pages.
#pragma once

#include "foundation/VZCList.h"
#include "foundation/VZCTypes.h"
#include "pages/VZCPageSet.h"

#include <cstdint>

// The list itself does not own its snapshots (Remove takes one out without
// deleting it); the history deletes them where they leave it.
class VZCPageSetHistory : public VZCListOf<VZCPageSet> {
public:
    static constexpr int32_t kMaxSnapshots = 32;

    VZCPageSetHistory() { SetOwnsElements(0); }
    // Deletes every snapshot and an owned pending one.
    ~VZCPageSetHistory() override;
    VZCPageSetHistory(const VZCPageSetHistory&) = delete;
    VZCPageSetHistory& operator=(const VZCPageSetHistory&) = delete;

    // Captures the open pages. While a snapshot is pending nothing is
    // pushed: one equal to it ends the pending state. Otherwise a snapshot
    // equal to the newest is not pushed, and the 33rd push drops the oldest.
    // 1 when a snapshot was appended.
    VZCBool PushOpenPages();
    // Steps back by count snapshots, and on past those equal to the set
    // shown, and restores the one reached, with it pending. With count below
    // 1 or not below the number of snapshots the title's busy state ends and
    // the answer is 0; so too when every older snapshot is the set shown,
    // and then only the oldest is kept.
    VZCBool GoBack(int32_t count);
    // Keeps the snapshot as pending (owned or not) unless one is pending
    // already; 1 when it was taken.
    VZCBool SetPending(VZCPageSet* snapshot, VZCBool owned);
    // Forgets the pending snapshot (deleting it when owned) and has the title
    // select its default cursor.
    void ClearPending();
    VZCPageSet* Pending() const { return m_Pending; }

    // Takes every snapshot out and deletes it.
    void DeleteAll();

private:
    VZCPageSet* m_Pending = nullptr;
    VZCBool m_OwnsPending = 0;
};
