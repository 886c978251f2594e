// What the shell needs of the events, actions and scripts: the title's
// deferred action queue, the page actions the title performs at once, the
// script runtime's start and end, the maker of the PLAYPICS action that the modal
// popup plays, the user state's page-turning sounds, the option action that
// the toggles apply, and the help file that the main window closes when it
// goes. The script subsystem installs them before the program starts.
// Beside them, the operations of an action that the playback controller and
// the modal popup call.
#pragma once

#include "foundation/VZCTypeIds.h"
#include "foundation/VZCTypes.h"
#include "shell/VZCModalPopup.h"

#include <cstdint>

class VZCAction;
class VZCComponent;
class VZCDeferredActionQueue;
class VZCMediaClipBase;
struct VZCMessageRecord;
class VZCObject;
class VZCPlayNavSoundAction;
class VZCString;

class ShellScriptServices {
public:
    virtual ~ShellScriptServices() = default;

    // A new deferred action queue (the caller deletes it through
    // DeleteActionQueue), or null when it cannot be made.
    virtual VZCDeferredActionQueue* NewActionQueue() = 0;
    virtual void DeleteActionQueue(VZCDeferredActionQueue* queue) = 0;
    // Appends the action to the queue's current group, its finished flag
    // cleared.
    virtual VZCBool Append(VZCDeferredActionQueue* queue, VZCAction* action) = 0;
    // The same, at the front of the current group.
    virtual VZCBool Push(VZCDeferredActionQueue* queue, VZCAction* action) = 0;
    // Posts the queue to the main window unless it is already posted.
    virtual VZCBool Post(VZCDeferredActionQueue* queue) = 0;
    // The actions in all groups not finished.
    virtual int32_t CountPending(VZCDeferredActionQueue* queue) = 0;
    // Runs as many queued actions as the rules allow.
    virtual VZCBool Run(VZCDeferredActionQueue* queue) = 0;
    // Finishes every queued action except the one being run, collapsing the
    // groups to one; the argument is not used.
    virtual void Flush(VZCDeferredActionQueue* queue, int16_t unused) = 0;

    // What a page action of the title is.
    enum class PageActionKind { kOther, kChangePage, kOpenPage };
    // Sets the page (and the transition or zoom value) of a CHANGEPAGE or
    // OPENPAGE action; answers which it is, and sets nothing in another.
    virtual PageActionKind SetPage(VZCAction* action, int32_t pageId, int32_t value) = 0;

    // A new action of the class that serves the id; null when no class
    // serves it.
    virtual VZCAction* NewActionById(VZCActionTypeId id) = 0;
    // The action's operations, as the action's class answers them.
    virtual void DeleteAction(VZCAction* action) = 0;
    // The action's own work.
    virtual VZCBool Perform(VZCAction* action) = 0;
    // Marks the action finished and tells its completion subscribers.
    virtual VZCBool Finish(VZCAction* action) = 0;
    virtual void HandleMessage(VZCAction* action, VZCMessageRecord* message) = 0;
    // The action's media clip, or null.
    virtual VZCMediaClipBase* GetMediaClip(VZCAction* action) = 0;
    // Runs the action at once, as the deferred queue runs it.
    virtual VZCBool Execute(VZCAction* action) = 0;
    // The action owns its watcher from then on.
    virtual void SetWatcher(VZCAction* action, VZCObject* watcher) = 0;
    virtual VZCObject* GetWatcher(VZCAction* action) = 0;

    // Start-up makes the runtime's value stack and built-in table; exit
    // empties them.
    virtual void StartScriptRuntime() = 0;
    virtual void StopScriptRuntime() = 0;
    // The maker of the modal popup's PLAYPICS action.
    virtual PicsActionMaker GetPopupPicsActionMaker() = 0;

    // A new page-turning sound (the caller deletes it through
    // DeleteNavSoundAction), or null when it cannot be made.
    virtual VZCPlayNavSoundAction* NewNavSoundAction() = 0;
    virtual void DeleteNavSoundAction(VZCPlayNavSoundAction* action) = 0;
    // Sets the sound's name and parameters and binds it.
    virtual VZCBool Setup(VZCPlayNavSoundAction* action, const VZCString& waveName, int32_t startSetting,
                          int32_t secondSetting, int32_t acquireMode, int32_t loopMode, int16_t honourQuiet,
                          VZCComponent* owner) = 0;

    // Applies a user option: a VeskOption action of the number, performed at
    // once. 1 when done.
    virtual VZCBool RunOptionAction(int32_t option) = 0;

    // The help file that HELP opens.
    virtual const char* HelpFile() = 0;
};

// The script subsystem's services, or null before they are installed.
ShellScriptServices* GetShellScriptServices();
// Installs the services (null removes them); the caller keeps them alive.
void SetShellScriptServices(ShellScriptServices* services);
