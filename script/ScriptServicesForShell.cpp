/*
 * Implements the shell's service interface as thin forwards to the deferred action queue, to
 * action objects and to the runtime's free functions, so the shell can drive actions through this
 * interface alone. Queues and nav sound actions are made with nothrow new and must go back through
 * the matching Delete calls. SetPage is the only member with logic of its own: it tries the
 * change-page class, then the open-page class, and reports which one took the page.
 */
#include "script/ScriptServicesForShell.h"

#include "script/ScriptRuntime.h"
#include "script/VZCAction.h"
#include "script/VZCDeferredActionQueue.h"
#include "script/actions/VZCChangePageAction.h"
#include "script/actions/VZCHelpAction.h"
#include "script/actions/VZCOpenPageAction.h"
#include "script/actions/VZCPlayPicsAction.h"
#include "script/actions/VZCPlayWaveAction.h"
#include "script/actions/VZCVeskOptionAction.h"

#include <new>

// Answers null when memory runs out. Release the queue with DeleteActionQueue.
VZCDeferredActionQueue* ScriptServicesForShell::NewActionQueue() { return new (std::nothrow) VZCDeferredActionQueue; }

void ScriptServicesForShell::DeleteActionQueue(VZCDeferredActionQueue* queue) { delete queue; }

VZCBool ScriptServicesForShell::Append(VZCDeferredActionQueue* queue, VZCAction* action) {
    return queue->Append(action);
}

VZCBool ScriptServicesForShell::Push(VZCDeferredActionQueue* queue, VZCAction* action) { return queue->Push(action); }

VZCBool ScriptServicesForShell::Post(VZCDeferredActionQueue* queue) { return queue->Post(); }

int32_t ScriptServicesForShell::CountPending(VZCDeferredActionQueue* queue) { return queue->CountPending(); }

VZCBool ScriptServicesForShell::Run(VZCDeferredActionQueue* queue) { return queue->Run(); }

// The second argument is handed to the queue's Flush unchanged.
void ScriptServicesForShell::Flush(VZCDeferredActionQueue* queue, int16_t unused) { queue->Flush(unused); }

ShellScriptServices::PageActionKind ScriptServicesForShell::SetPage(VZCAction* action, int32_t pageId, int32_t value) {
    // The change-page class is tried before the open-page class. An action of neither class is
    // left untouched and reported as kOther. A null action fails both casts and also gives kOther.
    if (auto* changePage = dynamic_cast<VZCChangePageAction*>(action)) {
        changePage->SetPage(pageId, value);
        return PageActionKind::kChangePage;
    }
    if (auto* openPage = dynamic_cast<VZCOpenPageAction*>(action)) {
        openPage->SetPage(pageId, value);
        return PageActionKind::kOpenPage;
    }
    return PageActionKind::kOther;
}

// The qualified call reaches the free function, which also stores the id in the new action.
// Without the :: this would call itself.
VZCAction* ScriptServicesForShell::NewActionById(VZCActionTypeId id) { return ::NewActionById(id); }

// Deleting runs the action's destructor, which takes the action out of the title queue and drops
// its listener records.
void ScriptServicesForShell::DeleteAction(VZCAction* action) { delete action; }

VZCBool ScriptServicesForShell::Perform(VZCAction* action) { return action->Perform(); }

VZCBool ScriptServicesForShell::Finish(VZCAction* action) { return action->Finish(); }

void ScriptServicesForShell::HandleMessage(VZCAction* action, VZCMessageRecord* message) {
    action->HandleMessage(message);
}

VZCMediaClipBase* ScriptServicesForShell::GetMediaClip(VZCAction* action) { return action->GetMediaClip(); }

VZCBool ScriptServicesForShell::Execute(VZCAction* action) { return action->Execute(); }

// The action takes the watcher and deletes the one it held before.
void ScriptServicesForShell::SetWatcher(VZCAction* action, VZCObject* watcher) { action->SetWatcher(watcher); }

VZCObject* ScriptServicesForShell::GetWatcher(VZCAction* action) { return action->GetWatcher(); }

void ScriptServicesForShell::StartScriptRuntime() { ::StartScriptRuntime(); }

void ScriptServicesForShell::StopScriptRuntime() { ::StopScriptRuntime(); }

// Hands back the address of MakePopupPicsAction for the shell to call later.
PicsActionMaker ScriptServicesForShell::GetPopupPicsActionMaker() { return &MakePopupPicsAction; }

// Answers null when memory runs out. Release the action with DeleteNavSoundAction.
VZCPlayNavSoundAction* ScriptServicesForShell::NewNavSoundAction() { return new (std::nothrow) VZCPlayNavSoundAction; }

void ScriptServicesForShell::DeleteNavSoundAction(VZCPlayNavSoundAction* action) { delete action; }

VZCBool ScriptServicesForShell::Setup(VZCPlayNavSoundAction* action, const VZCString& waveName, int32_t startSetting,
                                      int32_t secondSetting, int32_t acquireMode, int32_t loopMode,
                                      int16_t honourQuiet, VZCComponent* owner) {
    return action->Setup(waveName, startSetting, secondSetting, acquireMode, loopMode, honourQuiet, owner);
}

VZCBool ScriptServicesForShell::RunOptionAction(int32_t option) { return ::RunOptionAction(option); }

// Forwards the help action's static file name.
const char* ScriptServicesForShell::HelpFile() { return VZCHelpAction::HelpFile(); }
