// Message boxes, shown by the backend: headless answers from the test's queue,
// SDL shows a real box.
#include "platform/backend.h"
#include "platform/text/Cp1253.h"
#include "platform/user.h"
#include "platform/kernel.h"
#include "platform/user/Window.h"

#include <vector>

namespace {

// MB_YESNOCANCEL gets the same two buttons as MB_YESNO; count is the number of buttons, used to
// check the default button.
platform::MessageBoxButtons ButtonsOf(UINT type, int& count) {
    switch (type & MB_TYPEMASK) {
    case MB_ABORTRETRYIGNORE: count = 3; return platform::MessageBoxButtons::AbortRetryIgnore;
    case MB_YESNO:
    case MB_YESNOCANCEL: count = 2; return platform::MessageBoxButtons::YesNo;
    case MB_RETRYCANCEL: count = 2; return platform::MessageBoxButtons::RetryCancel;
    default: count = 1; return platform::MessageBoxButtons::Ok;
    }
}

// Follows parent links up to a window with no parent, or whose parent is no longer known; that
// window is the one made modal.
HWND TopLevelOf(HWND hwnd) {
    for (platform::Window* w = platform::windows::Find(hwnd); w != nullptr && w->parent != nullptr;
         w = platform::windows::Find(w->parent))
        hwnd = w->parent;
    return hwnd;
}

} // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    if (owner != nullptr && !IsWindow(owner)) {
        SetLastError(1400); // not a window handle
        return 0;
    }
    // Disable what the box makes modal, and enable afterwards only what this box disabled.
    std::vector<HWND> disabled;
    if (owner != nullptr) {
        const HWND top = TopLevelOf(owner);
        if (IsWindowEnabled(top)) {
            EnableWindow(top, FALSE);
            disabled.push_back(top);
        }
    } else if (type & MB_TASKMODAL) {
        const std::vector<HWND> all = platform::windows::TopLevel();
        for (HWND hwnd : all)
            if (IsWindowEnabled(hwnd)) {
                EnableWindow(hwnd, FALSE);
                disabled.push_back(hwnd);
            }
    }
    int count = 1;
    const platform::MessageBoxButtons buttons = ButtonsOf(type, count);
    // MB_DEFBUTTON2 is 0x100, giving index 1; an index past the last button falls back to the
    // first, so MB_OK with MB_DEFBUTTON3 gives 0.
    int defaultButton = static_cast<int>((type & MB_DEFMASK) >> 8);
    if (defaultButton >= count)
        defaultButton = 0;
    // Texts are converted from code page 1253; a null caption shows as "Error".
    const int answer = platform::CurrentBackend().ShowMessageBox(platform::Cp1253ToUtf8(text ? text : ""),
                                                                 platform::Cp1253ToUtf8(caption ? caption : "Error"),
                                                                 buttons, defaultButton);
    // In reverse order, and only windows that still exist; a window that was already disabled
    // before the box stays disabled.
    for (auto it = disabled.rbegin(); it != disabled.rend(); ++it)
        if (IsWindow(*it))
            EnableWindow(*it, TRUE);
    return answer;
}
