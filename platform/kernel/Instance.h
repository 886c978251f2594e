// Single instance across processes: the named semaphore's lock file and the
// way a second process raises the first one's main window. Internal.
#pragma once

#include "platform/types.h"

namespace platform::instance {

// A window handle that stands for the main window of another running instance.
bool IsRemoteWindow(HWND hwnd);
// The remote handle, when this process found another instance and asks for
// the class the engine's main window has; else null.
HWND FindRemoteWindow(LPCSTR className);
// Whether a named semaphore was found held by another process: another
// instance runs, and this one does not start.
bool FoundAnother();
// Asks the other instance to restore and raise its main window.
void RaiseRemote(HWND hwnd);
// Called by the pump: true once when another process asked us to come forward.
bool TakeRaiseRequest();
// No other instance known and no request to come forward.
void ResetForTesting();

} // namespace platform::instance
