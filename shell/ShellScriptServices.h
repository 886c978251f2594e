// What the shell needs of the events, actions and scripts: the script
// runtime's start and end, the maker of the PLAYPICS action that the modal
// popup plays, the user state's page-turning sounds, the option action that
// the toggles apply, and the help file that the main window closes when it
// goes. The script subsystem installs them before the program starts.
#pragma once

#include "foundation/VZCTypes.h"
#include "shell/VZCModalPopup.h"

#include <cstdint>

class VZCComponent;
class VZCPlayNavSoundAction;
class VZCString;

class ShellScriptServices {
public:
    virtual ~ShellScriptServices() = default;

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
