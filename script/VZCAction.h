// The base of every script action of the page language, with the way an
// action runs and reports its start and completion to its listeners.
//
// Actions read from page data are never run themselves: Invoke queues a
// clone, which the deferred queue owns and deletes when it leaves it.
#pragma once

#include "foundation/VZCEntity.h"
#include "foundation/VZCList.h"
#include "foundation/VZCTypeIds.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCBinaryStream;
class VZCComponent;
class VZCMediaClipBase;
class VZCString;
class VZCSubscription;

class VZCAction : public VZCEntity {
public:
    VZCAction();
    // Deletes the watcher and takes every listener record out of the tables.
    ~VZCAction() override;
    VZCAction(const VZCAction&) = delete;
    VZCAction& operator=(const VZCAction&) = delete;

    // ---- the operations every action class answers, in their fixed order ----
    // Reads the class's parameters from page data; the owner is the component
    // whose table is being read.
    virtual VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner);
    virtual VZCBool Hook10(int32_t value);
    virtual void Hook11(int32_t value);
    // The action's own work; true on success.
    virtual VZCBool Perform() = 0;
    virtual VZCBool Hook13();
    virtual VZCBool Hook14(int32_t value);
    virtual int32_t GetPosition();
    // With flag 0 the action queues itself, else a clone (as Invoke).
    virtual VZCBool InvokeSelf(VZCBool flag);
    // Queues a clone with this action's listeners and posts the queue.
    virtual VZCBool Invoke();
    virtual VZCBool Resume();
    virtual void Hook19();
    // A clip this action uses was rewound.
    virtual VZCBool OnMediaRewound();
    virtual VZCBool OnMediaProgress();
    virtual VZCBool Finish();
    virtual int32_t GetLength();
    // Still in progress after Perform returned.
    virtual VZCBool IsRunning();
    virtual VZCBool IsPaused();
    virtual VZCBool IsFinished();
    virtual VZCBool IsBlocking();
    // Whether this action may not start while one of that type and kind runs.
    virtual VZCBool ConflictsWith(VZCActionTypeId typeId, VZCPlayerKindId playerKind);
    // 1: finished, telling the completion listeners once; 0: not finished.
    virtual void SetFinished(VZCBool flag);
    virtual VZCBool Hook30(int32_t value);
    virtual VZCBool SetWaveListener(VZCEntity* listener);
    virtual VZCBool ClearWaveListener(VZCEntity* listener);
    virtual VZCBool Hook33(int32_t value);
    // Writes a text that describes the parameters.
    virtual VZCBool DescribeParams(VZCString& text);
    virtual int32_t SetParamsFromText(const char* text);
    virtual VZCBool IsMediaAction();
    virtual VZCMediaClipBase* GetMediaClip();

    // ---- running ----
    // Tells the start listeners, runs Perform, and finishes the action unless
    // it goes on by itself. Answers whether Perform succeeded.
    VZCBool Execute();

    // ---- listeners: records in the start and completion tables ----
    VZCBool AddCompletionListener(VZCEntity* listener);
    VZCBool AddStartListener(VZCEntity* listener);
    VZCBool RemoveCompletionListener(VZCEntity* listener);
    VZCBool RemoveStartListener(VZCEntity* listener);
    // Gives this action (a clone) the source's listeners and marks it as the queue's.
    void CopyListeners(const VZCAction& source);
    int32_t CompletionListenerCount() const { return m_CompletionSubscriptions.Count(); }
    int32_t StartListenerCount() const { return m_StartSubscriptions.Count(); }

    // ---- the header ----
    // Copies type id, player kind, the first reserved value, owner, blocking,
    // finished and relative-to-owner flags; nothing else.
    void CopyHeader(const VZCAction& source);
    VZCActionTypeId GetTypeId() const { return m_TypeId; }
    void SetTypeId(VZCActionTypeId id) { m_TypeId = id; }
    VZCPlayerKindId GetPlayerKind() const { return m_PlayerKind; }
    VZCComponent* GetOwner() const { return m_Owner; }
    void SetOwner(VZCComponent* owner) { m_Owner = owner; }
    VZCBool IsRelativeToOwner() const { return m_RelativeToOwner; }
    void SetRelativeToOwner(VZCBool flag) { m_RelativeToOwner = flag ? 1 : 0; }
    void MakeBlocking();
    void MakeNonBlocking();
    VZCBool IsQueueOwned() const { return m_QueueOwned; }
    void SetQueueOwned(VZCBool flag) { m_QueueOwned = flag ? 1 : 0; }
    VZCBool HasFailed() const { return m_Failed; }
    // The action takes the watcher and deletes it with itself.
    void SetWatcher(VZCObject* watcher);
    VZCObject* GetWatcher() const { return m_Watcher; }

protected:
    VZCActionTypeId m_TypeId;
    VZCPlayerKindId m_PlayerKind;
    int16_t m_Reserved = 0;
    VZCComponent* m_Owner = nullptr;
    VZCBool m_RelativeToOwner = 1;
    int16_t m_Reserved2 = 0;
    VZCBool m_Finished = 0;
    VZCBool m_Running = 0;
    VZCBool m_Failed = 0;
    VZCBool m_Blocking = 0;
    VZCBool m_QueueOwned = 0;
    VZCObject* m_Watcher = nullptr;

    // Gives the prepared copy this action's listeners and queues it; a copy
    // that nothing takes is deleted, and the answer is 0.
    VZCBool QueueCopy(VZCAction* copy);

private:
    VZCBool AddListener(VZCList& records, VZCEntity* listener, bool completion);
    VZCBool RemoveListener(VZCList& records, VZCEntity* listener);
    VZCBool QueueClone();

    VZCList m_CompletionSubscriptions;
    VZCList m_StartSubscriptions;
};

// A new action of the class that serves the id, with the id stored in it
// (one class may serve two keywords); null when no class serves it.
VZCAction* NewActionById(VZCActionTypeId id);
// A copy made by the action's class; null when none can be made.
VZCAction* CloneAction(const VZCAction& action);
