// The help viewer's door. There is no viewer for the help format here, so a
// request to show help goes as when the viewer cannot open the help file: the
// user is told so in a message box, the request fails, and the caller takes
// its own way for that.
#include "platform/kernel.h"
#include "platform/user.h"

#include <string>

BOOL WinHelpA(HWND hwnd, LPCSTR helpFile, UINT command, ULONG_PTR) {
    if (command == HELP_QUIT)
        return TRUE; // no viewer is open to be closed
    // "Δεν είναι δυνατό να ανοίξει το αρχείο βοήθειας %s.\nΤο σύστημα δεν
    // έχει πρόγραμμα προβολής βοήθειας." in code page 1253.
    std::string text = "\xc4\xe5\xed \xe5\xdf\xed\xe1\xe9 \xe4\xf5\xed\xe1\xf4\xfc \xed\xe1 "
                       "\xe1\xed\xef\xdf\xee\xe5\xe9 \xf4\xef \xe1\xf1\xf7\xe5\xdf\xef "
                       "\xe2\xef\xde\xe8\xe5\xe9\xe1\xf2 ";
    text += helpFile != nullptr ? helpFile : "";
    text += ".\n\xd4\xef \xf3\xfd\xf3\xf4\xe7\xec\xe1 \xe4\xe5\xed \xdd\xf7\xe5\xe9 "
            "\xf0\xf1\xfc\xe3\xf1\xe1\xec\xec\xe1 \xf0\xf1\xef\xe2\xef\xeb\xde\xf2 "
            "\xe2\xef\xde\xe8\xe5\xe9\xe1\xf2.";
    MessageBoxA(IsWindow(hwnd) ? hwnd : nullptr, text.c_str(), "\xc2\xef\xde\xe8\xe5\xe9\xe1" /* "Βοήθεια" */,
                MB_OK | MB_ICONEXCLAMATION);
    SetLastError(2); // the help file was not found
    return FALSE;
}
