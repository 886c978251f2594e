/*
 * Keeps the running title's window registry. Lookups walk the window list in order, and the
 * setters swap the active, focus and saved-focus links and answer the old link. ForgetWindow
 * clears every link and list entry that points to a departing window. The two message helpers work
 * only on WM_USER+1: PostRefresh dispatches at most one waiting message before posting a new one,
 * and PumpWindowMessages drains them while a window still wants a repaint. Caption height and
 * cursor position are read from Win32 on each call.
 */
#include "shell/VZCTitleWindows.h"

#include "foundation/TitleGlobals.h"
#include "platform/win.h"

VZCWindowObject* VZCTitleWindows::GetFirstWindow() { return m_Windows.First(); }

// The first match wins, so a window without a handle matches a null hwnd.
VZCWindowObject* VZCTitleWindows::FindWindowByHandle(HWND hwnd) {
    for (VZCWindowObject* window = m_Windows.First(); window != nullptr; window = m_Windows.Next(window))
        if (window->GetHwnd() == hwnd)
            return window;
    return nullptr;
}

// Windows without a page base are skipped before GetPageId is asked.
VZCWindowObject* VZCTitleWindows::FindWindowByPageId(int32_t pageId) {
    for (VZCWindowObject* window = m_Windows.First(); window != nullptr; window = m_Windows.Next(window))
        if (window->GetPageBase() != nullptr && window->GetPageId() == pageId)
            return window;
    return nullptr;
}

VZCWindowObject* VZCTitleWindows::SetActiveWindow(VZCWindowObject* window) {
    VZCWindowObject* previous = m_ActiveWindow;
    m_ActiveWindow = window;
    return previous;
}

// Passing the current focus window leaves the field unchanged and answers that same window.
VZCWindowObject* VZCTitleWindows::SetFocusWindow(VZCWindowObject* window) {
    VZCWindowObject* previous = m_FocusWindow;
    if (window != previous)
        m_FocusWindow = window;
    return previous;
}

VZCWindowObject* VZCTitleWindows::SaveFocusWindow(VZCWindowObject* window) {
    VZCWindowObject* previous = m_SavedFocus;
    m_SavedFocus = window;
    return previous;
}

// The field is cleared before ReleaseCapturePanel runs, so code reached from that call already
// sees no capture object.
void VZCTitleWindows::ReleaseCaptureObject() {
    ReleaseCapture();
    VZCWindowObject* capture = m_CaptureObject;
    m_CaptureObject = nullptr;
    if (capture != nullptr)
        capture->ReleaseCapturePanel();
}

// Only the closed and open lists lose the window; m_Windows itself is left as it is.
void VZCTitleWindows::ForgetWindow(VZCWindowObject* window) {
    if (window == nullptr)
        return;
    if (m_CaptureObject == window)
        m_CaptureObject = nullptr;
    if (m_ActiveWindow == window)
        m_ActiveWindow = nullptr;
    if (m_PreviousActive == window)
        m_PreviousActive = nullptr;
    if (m_FocusWindow == window)
        m_FocusWindow = nullptr;
    if (m_SavedFocus == window)
        m_SavedFocus = nullptr;
    m_ClosedWindows.Remove(window);
    m_OpenWindows.Remove(window);
}

int32_t VZCTitleWindows::GetCaptionHeight() {
    VZCWindowObject* first = GetFirstWindow();
    if (first == nullptr || first->GetHwnd() == nullptr)
        return 0;
    const LONG_PTR style = GetWindowLongPtrA(first->GetHwnd(), GWL_STYLE);
    // WS_CAPTION is WS_BORDER together with WS_DLGFRAME, so both bits must be set; a window with
    // only a border answers 0.
    return (style & WS_CAPTION) == WS_CAPTION ? GetSystemMetrics(SM_CYCAPTION) : 0;
}

VZCPoint VZCTitleWindows::GetCursorClientPos() {
    POINT point{};
    GetCursorPos(&point);
    HWND under = WindowFromPoint(point);
    // With no window under the cursor, the point stays in screen coordinates.
    if (under != nullptr)
        ScreenToClient(under, &point);
    // Each coordinate is narrowed to int16_t.
    return VZCPoint(static_cast<int16_t>(point.x), static_cast<int16_t>(point.y));
}

void VZCTitleWindows::PostRefresh(intptr_t lParam) {
    MSG waiting{};
    // A null window filter takes a WM_USER+1 meant for any window of the thread, but only one of
    // them. The new request is then posted to the main window.
    if (PeekMessageA(&waiting, nullptr, WM_USER + 1, WM_USER + 1, PM_REMOVE)) {
        TranslateMessage(&waiting);
        DispatchMessageA(&waiting);
    }
    PostMessageA(GetMainWindow(), WM_USER + 1, 0, lParam);
}

VZCBool VZCTitleWindows::PumpWindowMessages(VZCWindowObject* window) {
    // A destroyed handle (IsWindow false) ends the call at once with 0.
    if (!HasWindow(window) || window->GetHwnd() == nullptr || !IsWindow(window->GetHwnd()))
        return 0;
    MSG waiting{};
    // HasWindow is tested again before each message, because dispatching one may make the window
    // leave the list. Only messages of the main window's handle are taken.
    while (HasWindow(window) && window->IsRepaintPending() &&
           PeekMessageA(&waiting, GetMainWindow(), WM_USER + 1, WM_USER + 1, PM_REMOVE)) {
        TranslateMessage(&waiting);
        DispatchMessageA(&waiting);
    }
    return HasWindow(window) ? 1 : 0;
}
