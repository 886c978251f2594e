// The title's deferred action queue: invoked actions run outside the window
// message that raised their event, when the main window takes the queue's
// WM_USER. Groups form a stack: a blocking action runs in a group of its
// own at the top, so what is queued while it runs waits behind it; a
// non-blocking action moves to the bottom group and runs beside the rest;
// an action that conflicts with a running one waits for it.
#pragma once

#include "foundation/VZCList.h"
#include "foundation/VZCTypes.h"
#include "shell/VZCDeferredCallback.h"

#include <cstdint>
#include <vector>

class VZCAction;

// One group of the queue: its actions in order (not owning by itself: an
// action leaves a group deleted exactly when it is queue-owned).
class VZCActionGroup : public VZCObject {
public:
    VZCActionGroup() { m_Actions.SetOwnsElements(0); }
    ~VZCActionGroup() override;
    VZCActionGroup(const VZCActionGroup&) = delete;
    VZCActionGroup& operator=(const VZCActionGroup&) = delete;

    VZCAction* First() const;
    VZCAction* Next(VZCAction* action) const;
    VZCBool IsEmpty() const { return m_Actions.IsEmpty(); }
    int32_t Count() const { return m_Actions.Count(); }
    VZCBool Contains(VZCAction* action) const { return m_Actions.FindNode(action) != nullptr; }
    VZCBool Append(VZCAction* action) { return m_Actions.Append(action); }
    VZCBool Prepend(VZCAction* action) { return m_Actions.Prepend(action); }
    // Takes the action out without deleting it.
    VZCBool Detach(VZCAction* action) { return m_Actions.Remove(action); }
    // Takes the action out, deleting it when it is queue-owned.
    void Drop(VZCAction* action);
    // Drops every finished action; answers how many are left.
    int32_t DropFinished();
    // Counts the unfinished actions into m_Unfinished and answers it.
    int32_t CountUnfinished();

    int32_t m_Unfinished = 0;

private:
    VZCList m_Actions;
};

class VZCDeferredActionQueue : public VZCDeferredCallback {
public:
    VZCDeferredActionQueue();
    // Drops every group (deleting the queue-owned actions), then every
    // routing record that still names the queue.
    ~VZCDeferredActionQueue() override;
    VZCDeferredActionQueue(const VZCDeferredActionQueue&) = delete;
    VZCDeferredActionQueue& operator=(const VZCDeferredActionQueue&) = delete;

    // A queued action finished: the queue posts itself again.
    void OnNotifyLate(VZCSubscription* record, intptr_t sender) override;
    // Runs as many queued actions as the rules allow (the main window's WM_USER).
    VZCBool Run() override;
    // Finishes every queued action except the one being run, collapsing the
    // groups to one; the argument is not used.
    virtual void Flush(int16_t unused);

    // Clears the action's finished flag and appends it to the current group.
    VZCBool Append(VZCAction* action);
    // The same, at the front of the current group.
    VZCBool Push(VZCAction* action);
    // Posts WM_USER with the queue to the main window unless one is waiting.
    VZCBool Post();
    // Actions in all groups not finished; and of those, the ones not running.
    int32_t CountPending() const;
    int32_t CountWaiting() const;
    // An action that goes away while queued leaves every group (not deleted).
    void Forget(VZCAction* action);
    // Whether a group holds the action.
    VZCBool Holds(VZCAction* action) const;

    int32_t GroupCount() const { return m_Groups.Count(); }
    VZCBool IsPosted() const { return m_Posted; }

private:
    VZCBool SelectGroup();
    VZCBool PushGroup();
    VZCBool HasConflict(VZCAction* candidate);
    VZCBool RunAction(VZCAction* action);
    VZCActionGroup* LastGroup() { return m_Groups.Last(); }
    VZCActionGroup* FirstGroup() { return m_Groups.First(); }
    void DropGroup(VZCActionGroup* group);
    // The current group's first action, or null.
    VZCAction* FirstOfCurrent() const;

    VZCListOf<VZCActionGroup> m_Groups;
    VZCAction* m_CurrentItem = nullptr;
    VZCActionGroup* m_CurrentGroup = nullptr;
    VZCBool m_Posted = 0;
    // The actions a Flush is finishing, so that one deleted meanwhile is skipped.
    std::vector<VZCAction*>* m_Flushing = nullptr;
};
