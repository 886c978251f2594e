// The script subsystem's answers to what the shell asks of it.
#pragma once

#include "shell/ShellScriptServices.h"

// Keeps no state. Most members dereference their queue or action argument without a check; SetPage
// and the Delete calls tolerate null.
class ScriptServicesForShell : public ShellScriptServices {
public:
    // Queues made here are released with DeleteActionQueue. Append, Push, Post, CountPending, Run
    // and Flush act on the given queue.
    VZCDeferredActionQueue* NewActionQueue() override;
    void DeleteActionQueue(VZCDeferredActionQueue* queue) override;
    VZCBool Append(VZCDeferredActionQueue* queue, VZCAction* action) override;
    VZCBool Push(VZCDeferredActionQueue* queue, VZCAction* action) override;
    VZCBool Post(VZCDeferredActionQueue* queue) override;
    int32_t CountPending(VZCDeferredActionQueue* queue) override;
    VZCBool Run(VZCDeferredActionQueue* queue) override;
    void Flush(VZCDeferredActionQueue* queue, int16_t unused) override;
    // Reports which page action class took the page: change, open, or neither.
    PageActionKind SetPage(VZCAction* action, int32_t pageId, int32_t value) override;
    // The new action has the requested id stored, or is null when no class serves the id.
    VZCAction* NewActionById(VZCActionTypeId id) override;
    void DeleteAction(VZCAction* action) override;
    VZCBool Perform(VZCAction* action) override;
    VZCBool Finish(VZCAction* action) override;
    void HandleMessage(VZCAction* action, VZCMessageRecord* message) override;
    VZCMediaClipBase* GetMediaClip(VZCAction* action) override;
    VZCBool Execute(VZCAction* action) override;
    void SetWatcher(VZCAction* action, VZCObject* watcher) override;
    VZCObject* GetWatcher(VZCAction* action) override;
    void StartScriptRuntime() override;
    void StopScriptRuntime() override;
    PicsActionMaker GetPopupPicsActionMaker() override;
    // An action from NewNavSoundAction, which may be null, is given back through
    // DeleteNavSoundAction.
    VZCPlayNavSoundAction* NewNavSoundAction() override;
    void DeleteNavSoundAction(VZCPlayNavSoundAction* action) override;
    VZCBool Setup(VZCPlayNavSoundAction* action, const VZCString& waveName, int32_t startSetting,
                  int32_t secondSetting, int32_t acquireMode, int32_t loopMode, int16_t honourQuiet,
                  VZCComponent* owner) override;
    VZCBool RunOptionAction(int32_t option) override;
    const char* HelpFile() override;
};
