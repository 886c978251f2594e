/*
 * Implements the foundation layer's shell and data-volume services by forwarding each call to the
 * shell's own functions and objects. Each forwarder keeps no state of its own. Where a title
 * object is absent, each forwarder that reaches one gives 0, nothing or null instead.
 */
#include "shell/FoundationShellServices.h"

#include "foundation/TitleGlobals.h"

#include "shell/DataVolume.h"
#include "shell/FindDataFiles.h"
#include "shell/LowMemory.h"
#include "shell/RunLoop.h"
#include "shell/Settings.h"
#include "shell/SplashWindow.h"
#include "shell/TitleParts.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCUserState.h"
#include "shell/VZCWindowObject.h"

// The global qualifier is needed because the member bears the same name; without it the call would
// recurse into itself.
VZCBool ShellServicesForFoundation::HasMainStarted() { return ::HasMainStarted(); }
VZCBool ShellServicesForFoundation::IsDeveloperMode() { return ::IsDeveloperMode(); }
VZCBool ShellServicesForFoundation::IsLoggingErrors() { return ::IsLoggingErrors(); }
const VZCString& ShellServicesForFoundation::GetLogFilePath() { return ::GetLogFilePath(); }
// A title counts as present whenever its busy object exists.
VZCBool ShellServicesForFoundation::HasTitle() { return GetTitleBusy() != nullptr ? 1 : 0; }

void ShellServicesForFoundation::EndTitleBusy() {
    if (VZCTitleBusy* title = GetTitleBusy())
        title->EndBusy();
}

// Without user state it returns 0 and leaves the caption unchanged.
VZCBool ShellServicesForFoundation::GetMessageCaption(VZCString& caption) {
    VZCUserState* user = GetTitleUserState();
    if (user == nullptr)
        return 0;
    caption = user->GetMessageCaption();
    return 1;
}

// Message boxes are owned by the title's first window; null when there is no title or no window.
HWND ShellServicesForFoundation::GetMessageOwner() {
    VZCTitleWindows* title = GetTitleWindows();
    VZCWindowObject* first = title != nullptr ? title->GetFirstWindow() : nullptr;
    return first != nullptr ? first->GetHwnd() : nullptr;
}

int32_t ShellServicesForFoundation::OnLowMemory() { return ::OnLowMemory(); }
void ShellServicesForFoundation::DestroySplashWindow() { ::DestroySplashWindow(); }
HWND ShellServicesForFoundation::GetMainWindow() { return ::GetMainWindow(); }
HPALETTE ShellServicesForFoundation::GetTitlePalette() { return ::GetTitlePalette(); }

VZCBool DataVolumeServicesForFoundation::DataVolumePresent() { return ::DataVolumePresent(); }
VZCBool DataVolumeServicesForFoundation::LocateDataVolume() { return ::LocateDataVolume(); }
VZCBool DataVolumeServicesForFoundation::ChooseDataDrive(int32_t kind) { return ::ChooseDataDrive(kind); }
VZCBool DataVolumeServicesForFoundation::OfferNewDataPath(VZCString& fileName) { return ::OfferNewDataPath(fileName); }
VZCString* DataVolumeServicesForFoundation::GetContentPath() { return ::GetContentPath(); }
VZCBool DataVolumeServicesForFoundation::FindMissingFile(VZCString& fileName) { return ::FindMissingFile(fileName); }

VZCBool DataVolumeServicesForFoundation::GetDriveVolumeLabel(char letter, VZCString& label) {
    return ::GetDriveVolumeLabel(letter, label);
}
