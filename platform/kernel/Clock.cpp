// The one millisecond clock, and the thread's last error.
#include "platform/Screen.h"
#include "platform/backend.h"
#include "platform/kernel.h"
#include "platform/winmm.h"

namespace {
thread_local DWORD t_lastError = 0;
}

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD code) { t_lastError = code; }

DWORD GetTickCount() { return platform::CurrentBackend().Now(); }
DWORD timeGetTime() { return platform::CurrentBackend().Now(); }
// What was drawn shows before the thread idles.
void Sleep(DWORD milliseconds) {
    platform::screen::PresentIfDirty();
    platform::CurrentBackend().Sleep(milliseconds);
}
