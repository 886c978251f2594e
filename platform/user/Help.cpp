// The help viewer's door. There is no viewer for the help format here, so a
// request to show help fails as when the viewer cannot be started, and the
// caller takes its own way for that.
#include "platform/kernel.h"
#include "platform/user.h"

BOOL WinHelpA(HWND, LPCSTR, UINT command, ULONG_PTR) {
    if (command == HELP_QUIT)
        return TRUE; // no viewer is open to be closed
    SetLastError(2); // the viewer's program was not found
    return FALSE;
}
