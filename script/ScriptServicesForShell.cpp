#include "script/ScriptServicesForShell.h"

#include "script/ScriptRuntime.h"
#include "script/actions/VZCHelpAction.h"
#include "script/actions/VZCPlayPicsAction.h"
#include "script/actions/VZCPlayWaveAction.h"
#include "script/actions/VZCVeskOptionAction.h"

#include <new>

void ScriptServicesForShell::StartScriptRuntime() { ::StartScriptRuntime(); }

void ScriptServicesForShell::StopScriptRuntime() { ::StopScriptRuntime(); }

PicsActionMaker ScriptServicesForShell::GetPopupPicsActionMaker() { return &MakePopupPicsAction; }

VZCPlayNavSoundAction* ScriptServicesForShell::NewNavSoundAction() { return new (std::nothrow) VZCPlayNavSoundAction; }

void ScriptServicesForShell::DeleteNavSoundAction(VZCPlayNavSoundAction* action) { delete action; }

VZCBool ScriptServicesForShell::Setup(VZCPlayNavSoundAction* action, const VZCString& waveName, int32_t startSetting,
                                      int32_t secondSetting, int32_t acquireMode, int32_t loopMode,
                                      int16_t honourQuiet, VZCComponent* owner) {
    return action->Setup(waveName, startSetting, secondSetting, acquireMode, loopMode, honourQuiet, owner);
}

VZCBool ScriptServicesForShell::RunOptionAction(int32_t option) { return ::RunOptionAction(option); }

const char* ScriptServicesForShell::HelpFile() { return VZCHelpAction::HelpFile(); }
