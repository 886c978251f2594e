/*
 * Routes the window procedure's key, character, click, pointer and non-client messages to the
 * title's window objects, and keeps the title's active and focus windows in step with the system's
 * activation, all through the one file-wide InputState record. Click handlers first ask the busy
 * title whether to drop the input, then give it to the capture object if there is one, else to the
 * window object of the hwnd. Double-click and suppression bits are set by one message and consumed
 * by the next button-up, so the order of the system's down, double-click and up messages matters.
 * The caption close box and the drag run their own message loops under mouse capture, with a hold
 * on the window object. Kind-2 activation reads the state last given to SetLastActivateState.
 */
#include "shell/InputRouting.h"

#include "foundation/TitleGlobals.h"
#include "foundation/VZCComponent.h"
#include "foundation/VZCString.h"
#include "platform/win.h"
#include "shell/SharedMediaPlayers.h"
#include "shell/ShellObjectsServices.h"
#include "shell/ShellPageServices.h"
#include "shell/TitleParts.h"
#include "shell/VZCKeyMessage.h"
#include "shell/VZCTitleBusy.h"
#include "shell/VZCWindowObject.h"
#include "shell/WindowClasses.h"

namespace {

// Bits of the input-state word.
constexpr uint32_t kControlDown = 0x0001;
// Set by a left double-click in the client or non-client area; the next left button-up finds it
// and is dropped.
constexpr uint32_t kLeftDoubleClick = 0x1000;
// Set by right double-clicks; nothing reads it alone, it is cleared with the other bits.
constexpr uint32_t kRightDoubleClick = 0x4000;
// All three bits (0x1000 | 0x2000 | 0x4000). SuppressNextClick sets them together, so the next
// left button-up finds kLeftDoubleClick and is dropped; each button-down, button-up and other
// non-client button message clears all three.
constexpr uint32_t kClickSuppression = 0x7000;

// How long a caption loop waits for the button before it gives up.
constexpr uint32_t kCaptionLoopLimit = 120000;
// Each wait between polls is at most 50 ms, so a lost capture or a passed deadline is seen within
// that time.
constexpr uint32_t kCaptionLoopPoll = 50;

// Input state shared by every handler of this file; one value for the whole process.
struct InputState {
    uint32_t m_Word = 0;
    int16_t m_ApplicationActive = 1;
    // Set when the program comes back to the front: left button-downs are dropped while it is set,
    // and the next left button-up is dropped and clears it.
    int16_t m_SwallowButtonUp = 0;
    // Set by a double-click so that the button-up after it is dropped; a new button-down clears
    // it.
    int32_t m_DoubleClickPending = 0;
    // 1 when the last left button-up reached an object; then a double-click skips the busy-period
    // test.
    int32_t m_ButtonUpDelivered = 0;
    // The window of the last delivered pointer move, used to send leave and enter when the pointer
    // changes windows.
    HWND m_MouseWindow = nullptr;
    // The lead byte of a double-byte character held until its trail byte arrives; 0 when none is
    // held.
    uint8_t m_LeadByte = 0;
    int16_t m_PreviousInterim = 0;
    // While set, system key-downs are swallowed, so a held Alt+F4 does not close again on
    // auto-repeat.
    int16_t m_AltF4Latch = 0;
    uint16_t m_LastActivate = 0;
};

// ResetInputStateForTesting puts this back to the defaults above.
InputState g_Input;

// The halves are read as signed 16-bit values, so a point left of the client area (low word
// 0xFFFF) comes out as -1, not 65535.
VZCPoint PointOf(LPARAM lParam) {
    return VZCPoint(static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF));
}

// A null title counts as not blocked; callers that need a title test for it themselves.
VZCBool IsBlocked(VZCTitleBusy* title) { return title != nullptr && (title->IsBusy() || title->IsPageChanging()); }

// Compares tick counts across wrap-around by the sign of the difference: Before(0xFFFFFFF0, 0x10)
// is true, since the difference 0xFFFFFFE0 read as int32_t is -32.
VZCBool Before(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) < 0; }

// The click's message time against the title's last busy period: 1 drops it.
// A button-up is kept while a capture object waits for it.
VZCBool DroppedByBusyPeriod(VZCTitleBusy* title, VZCBool buttonUp) {
    // GetMessageTime is when the message was posted, so a click queued during the busy period is
    // judged by when it was made, not when it is read.
    const uint32_t t = static_cast<uint32_t>(GetMessageTime());
    const uint32_t start = title->GetBusyStartTick();
    const uint32_t end = title->GetBusyEndTick();
    // Made at or after the end of the busy period: kept.
    if (!Before(t, end))
        return 0;
    // Here the click is before the end. It is dropped when it is not before the start (start 1000,
    // end 2000, click 1500), or when the start is not before the end.
    if (!Before(t, start) || !Before(start, end)) {
        // A start recorded later than the end is cleared.
        if (Before(end, start))
            title->SetBusyStartTick(0);
        return buttonUp && title->GetCaptureObject() != nullptr ? 0 : 1;
    }
    // Made before the busy period began: the period is forgotten. It ends at
    // this click, not at the present tick, so that the rest of the same click
    // (its button-up, made just after) is served too.
    title->SetBusyStartTick(0);
    title->SetBusyEndTick(t);
    return 0;
}

VZCLeadByteTest g_LeadByteOverride = nullptr;

// The byte is followed by 'a' so that the test sees a lead byte with a trail byte; with no test at
// all every byte is taken as single.
VZCBool IsLeadByteOfLanguage(uint8_t byte) {
    const char text[3] = {static_cast<char>(byte), 'a', 0};
    VZCLeadByteTest test = g_LeadByteOverride != nullptr ? g_LeadByteOverride : GetLeadByteTest();
    return test != nullptr ? test(text) : 0;
}

// Waits for the next message of the filter, up to the deadline; 0 when the
// time ran out or the window lost the mouse capture.
VZCBool WaitForMessage(MSG& message, HWND hwnd, UINT first, UINT last, uint32_t deadline, HWND captured) {
    // Polls instead of blocking in GetMessage so that the capture and the deadline are checked
    // between messages.
    for (;;) {
        if (PeekMessageA(&message, hwnd, first, last, PM_REMOVE | PM_NOYIELD))
            return 1;
        if (GetCapture() != captured)
            return 0;
        const uint32_t now = GetTickCount();
        if (!Before(now, deadline))
            return 0;
        const uint32_t left = deadline - now;
        // With no handles this wakes on any input or when the timeout runs out.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, left < kCaptionLoopPoll ? left : kCaptionLoopPoll, QS_ALLINPUT);
    }
}

// Dispatched messages can remove the window object during a loop, so every loop checks the title's
// list before using the object again.
VZCBool StillListed(VZCTitleBusy* title, VZCWindowObject* window) { return title != nullptr && title->HasWindow(window); }

// The close box of a page window: the window closes when the button comes up
// on it again. Every message but pointer moves and hit tests is dispatched.
void RunCloseBoxLoop(HWND hwnd, VZCWindowObject* window) {
    VZCTitleBusy* title = GetTitleBusy();
    HWND previous = GetCapture();
    SetCapture(hwnd);
    // The hold is taken for the loop and given back only when the window is still listed
    // afterwards.
    window->AddHold();
    const uint32_t deadline = GetTickCount() + kCaptionLoopLimit;
    VZCBool released = 0;
    POINT point{};
    MSG message{};
    // Ends when the window leaves the list, the capture moves elsewhere, or 120000 ms (two
    // minutes) pass with no button-up.
    while (StillListed(title, window) && GetCapture() == hwnd && WaitForMessage(message, nullptr, 0, 0, deadline, hwnd)) {
        // The quit message is posted again so that the outer message loop still sees it.
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (message.message == WM_LBUTTONUP) {
            // The filter is null, so the button-up is converted from the client area of whichever
            // window it names; signed halves keep negative coordinates.
            point = POINT{static_cast<int16_t>(LOWORD(message.lParam)), static_cast<int16_t>(HIWORD(message.lParam))};
            ClientToScreen(message.hwnd, &point);
            released = 1;
            break;
        }
        // Pointer moves and hit tests are skipped, so no other window reacts to the pointer while
        // the button is held.
        if (message.message == WM_MOUSEMOVE || message.message == WM_NCHITTEST)
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // Nothing more is done with a window that left the title's list during the loop.
    if (!StillListed(title, window))
        return;
    window->ReleaseHold();
    LRESULT part = 0;
    // The window closes only when the button came up over its close box again; a release
    // elsewhere, or a timeout, leaves it open.
    if (released)
        part = window->HitTestFrame(VZCPoint(static_cast<int16_t>(point.x), static_cast<int16_t>(point.y)));
    // Capture goes back to the window that held it before the loop, or is released if this window
    // still has it.
    if (previous != nullptr)
        SetCapture(previous);
    else if (GetCapture() == hwnd)
        ReleaseCapture();
    if (released && part == HTSYSMENU) {
        window->ClearMark();
        SendMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

// Drags the outline of a page window (without its shadow) and moves the
// window where the button comes up.
void RunDragLoop(HWND hwnd, VZCWindowObject* window, int32_t shadow, LPARAM startPoint) {
    VZCTitleBusy* title = GetTitleBusy();
    RECT outline{};
    GetWindowRect(hwnd, &outline);
    // The outline leaves out the shadow, which is shadow pixels wide on the right and bottom.
    outline.right -= shadow;
    outline.bottom -= shadow;
    const RECT original = outline;
    // The start point is the lParam of the non-client button-down, which is already in screen
    // coordinates.
    const POINT start{static_cast<int16_t>(LOWORD(startPoint)), static_cast<int16_t>(HIWORD(startPoint))};
    HWND previous = GetCapture();
    SetCapture(hwnd);
    window->AddHold();
    HDC screen = GetDC(nullptr);
    // DrawFocusRect inverts, so drawing the same rectangle a second time erases it; each move
    // erases the old outline before drawing the new one.
    DrawFocusRect(screen, &outline);
    const uint32_t deadline = GetTickCount() + kCaptionLoopLimit;
    VZCBool dropped = 0;
    MSG message{};
    while (StillListed(title, window) && GetCapture() == hwnd &&
           WaitForMessage(message, hwnd, WM_MOUSEMOVE, WM_LBUTTONUP, deadline, hwnd)) {
        if (message.message != WM_MOUSEMOVE && message.message != WM_LBUTTONUP)
            continue;
        POINT at{static_cast<int16_t>(LOWORD(message.lParam)), static_cast<int16_t>(HIWORD(message.lParam))};
        ClientToScreen(hwnd, &at);
        DrawFocusRect(screen, &outline);
        outline = original;
        // Always the original plus the total offset: from start (100,50) to pointer (130,45) the
        // outline moves 30 right and 5 up.
        OffsetRect(&outline, at.x - start.x, at.y - start.y);
        // At the button-up the outline has just been erased and is not drawn again.
        if (message.message == WM_LBUTTONUP) {
            dropped = 1;
            break;
        }
        DrawFocusRect(screen, &outline);
    }
    // A loop that ended without a drop left the last outline on screen; it is erased here.
    if (!dropped)
        DrawFocusRect(screen, &outline);
    ReleaseDC(nullptr, screen);
    if (!StillListed(title, window))
        return;
    window->ReleaseHold();
    if (previous != nullptr)
        SetCapture(previous);
    else if (GetCapture() == hwnd)
        ReleaseCapture();
    // The window moves only when it was dropped at a new top-left corner.
    if (dropped && (outline.left != original.left || outline.top != original.top)) {
        // A pop-up is placed in screen coordinates; only a child window in
        // its parent's client coordinates.
        POINT topLeft{outline.left, outline.top};
        if ((GetWindowLongA(hwnd, GWL_STYLE) & WS_CHILD) != 0)
            if (HWND parent = GetParent(hwnd))
                ScreenToClient(parent, &topLeft);
        // SWP_NOSIZE makes the 1 by 1 size ignored.
        SetWindowPos(hwnd, HWND_NOTOPMOST, topLeft.x, topLeft.y, 1, 1, SWP_NOZORDER | SWP_NOSIZE);
    }
}

// Every panel of the page is asked whether the page may go on; 0 when one refuses.
VZCBool PanelsAllowCaptionClick(VZCWindowObject* window) {
    // A window without a page is always allowed.
    VZCPageBase* page = window->GetPageBase();
    if (page == nullptr)
        return 1;
    for (VZCPanelBase* panel = page->m_Panels.FirstBase(); panel != nullptr; panel = page->m_Panels.NextBase(panel)) {
        VZCBool refused = 0;
        // Stops at the first panel that reports a refusal; panels before it have already been
        // asked.
        panel->CloseChildWindows(&refused, 0);
        if (refused)
            return 0;
    }
    return 1;
}

} // namespace

// ---- keys ----

LRESULT OnKeyMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    VZCTitleBusy* title = GetTitleBusy();
    VZCWindowObject* window = FindWindowObject(hwnd);
    VZCWindowObject* capture = title != nullptr ? title->GetCaptureObject() : nullptr;
    switch (message) {
    case WM_KEYDOWN: {
        VZCKeyMessage key;
        key.m_Code = static_cast<uint16_t>(wParam);
        key.m_LParam = static_cast<int32_t>(lParam);
        key.m_Message = message;
        key.m_KeyDown = 1;
        // The control bit is set on its key-down and cleared on its key-up.
        if (wParam == VK_CONTROL)
            g_Input.m_Word |= kControlDown;
        // Only key codes outside 0x30 to 0x60 can go to a capture object; codes in that range
        // always reach the window object, even while a capture object exists.
        if (wParam <= 0x2F || wParam > 0x60) {
            if (wParam >= VK_F1 && wParam <= VK_F24)
                key.m_FunctionKey = static_cast<int32_t>(wParam - VK_F1 + 1);
            if (capture != nullptr) {
                // A capture object gets code 0, so it can only tell function keys apart by their
                // number.
                key.m_Code = 0;
                capture->OnKey(key);
                return 1;
            }
        }
        // Without a window object the key is dropped, but still reported as handled.
        if (window != nullptr)
            window->OnKey(key);
        return 1;
    }
    case WM_KEYUP:
        if (wParam == VK_CONTROL)
            g_Input.m_Word &= ~kControlDown;
        // Releasing F4 ends the Alt+F4 latch.
        if (wParam == VK_F4)
            g_Input.m_AltF4Latch = 0;
        return 1;
    case WM_SYSKEYUP:
        if (wParam == VK_F4)
            g_Input.m_AltF4Latch = 0;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_CHAR:
    case WM_INTERIM: {
        // A byte with the high bit set that the language calls a lead byte is held. The next
        // character joins it with the trail byte in the high 8 bits: lead 0x81 then trail 0x40
        // gives code 0x4081.
        const uint8_t byte = static_cast<uint8_t>(wParam);
        uint16_t code = byte;
        if (g_Input.m_LeadByte != 0) {
            code = static_cast<uint16_t>((byte << 8) + g_Input.m_LeadByte);
            g_Input.m_LeadByte = 0;
        } else if ((byte & 0x80) != 0 && IsLeadByteOfLanguage(byte)) {
            g_Input.m_LeadByte = byte;
            return 1;
        }
        VZCKeyMessage key;
        key.m_Code = code;
        key.m_LParam = static_cast<int32_t>(lParam);
        key.m_Message = message;
        // m_AfterInterim says whether the previous character was interim; an interim character is
        // marked as a key-down.
        key.m_AfterInterim = g_Input.m_PreviousInterim;
        key.m_KeyDown = message == WM_INTERIM ? 1 : 0;
        g_Input.m_PreviousInterim = message == WM_INTERIM ? 1 : 0;
        // Characters, unlike key-downs, go to a capture object first.
        if (capture != nullptr)
            capture->OnKey(key);
        else if (window != nullptr)
            window->OnKey(key);
        return 1;
    }
    case WM_SYSKEYDOWN: {
        if (g_Input.m_AltF4Latch != 0)
            return 1;
        // Any system key takes the capture object away.
        if (capture != nullptr)
            title->ReleaseCaptureObject();
        // Bit 29 of lParam is set while Alt is held.
        if (wParam == VK_F4 && (lParam & (1 << 29)) != 0) {
            g_Input.m_AltF4Latch = 1;
            HWND main = GetMainWindow();
            // From any other window Alt+F4 closes the main window. When the main window still
            // exists after SC_CLOSE, or there is none, the latch is cleared so Alt+F4 works again.
            if (hwnd != main) {
                SendMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0);
                if (main == nullptr || IsWindow(main))
                    g_Input.m_AltF4Latch = 0;
                return 0;
            }
            // On the main window the default handling closes it; the latch stays set only if the
            // window is gone.
            const LRESULT result = DefWindowProcA(hwnd, message, wParam, lParam);
            if (IsWindow(hwnd))
                g_Input.m_AltF4Latch = 0;
            return result;
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

// ---- clicks ----

LRESULT OnClickMessage(HWND hwnd, UINT message, WPARAM, LPARAM lParam) {
    VZCTitleBusy* title = GetTitleBusy();
    const VZCPoint point = PointOf(lParam);
    // The last pointer point is recorded even for clicks that are dropped.
    if (title != nullptr)
        title->SetLastMousePoint(point);
    switch (message) {
    case WM_LBUTTONDOWN: {
        // A new press clears the double-click and suppression bits, so they drop at most the up of
        // the click that set them.
        g_Input.m_Word &= ~kClickSuppression;
        // A press made while m_SwallowButtonUp is set is dropped, and the flag stays set for its
        // button-up.
        if (title == nullptr || title->IsBusy() || g_Input.m_SwallowButtonUp != 0)
            return 1;
        if (DroppedByBusyPeriod(title, 0) || title->IsPageChanging())
            return 1;
        g_Input.m_DoubleClickPending = 0;
        if (VZCWindowObject* window = FindWindowObject(hwnd)) {
            // The active window before this click is recorded before the switch.
            title->SetPreviousActiveWindow(title->GetActiveWindow());
            // Focus moves only to a window that can take it and accepts it at this point; the
            // window becomes active and gets the press in either case.
            if (window->CanTakeFocus() && window->AcceptsFocusAt(point))
                title->SetFocusWindow(window);
            title->SetActiveWindow(window);
            window->OnButtonDown(point);
        }
        return 1;
    }
    case WM_LBUTTONUP: {
        // Reset first, so that every early return leaves it saying this button-up reached no
        // object.
        g_Input.m_ButtonUpDelivered = 0;
        // The bits are read before being cleared; one suppressed button-up uses them all up.
        const uint32_t word = g_Input.m_Word;
        g_Input.m_Word &= ~kClickSuppression;
        if (word & kLeftDoubleClick)
            return 1;
        if (g_Input.m_SwallowButtonUp != 0) {
            g_Input.m_SwallowButtonUp = 0;
            return 1;
        }
        if (title == nullptr || title->IsBusy())
            return 1;
        if (DroppedByBusyPeriod(title, 1) || title->IsPageChanging())
            return 1;
        // The button-up that follows a delivered double-click is dropped.
        if (g_Input.m_DoubleClickPending != 0) {
            g_Input.m_DoubleClickPending = 0;
            return 1;
        }
        g_Input.m_ButtonUpDelivered = 1;
        // A capture object takes the button-up before the window under the pointer.
        if (VZCWindowObject* capture = title->GetCaptureObject())
            capture->OnButtonUp(point);
        else if (VZCWindowObject* window = FindWindowObject(hwnd))
            window->OnButtonUp(point);
        return 1;
    }
    case WM_LBUTTONDBLCLK:
    // WM_USER + 3 is handled exactly like a left double-click.
    case WM_USER + 3: {
        // Set before the drop tests, so even a dropped double-click drops its button-up.
        g_Input.m_Word |= kLeftDoubleClick;
        if (title == nullptr || title->IsBusy())
            return 1;
        // When the first click's button-up was delivered, the double-click is not held against the
        // busy period.
        if (g_Input.m_ButtonUpDelivered == 0 && DroppedByBusyPeriod(title, 0))
            return 1;
        if (title->IsPageChanging())
            return 1;
        // Set before delivery so that the button-up after this double-click is dropped.
        g_Input.m_DoubleClickPending = 1;
        if (VZCWindowObject* window = FindWindowObject(hwnd))
            window->OnDoubleClick(point);
        return 1;
    }
    case WM_RBUTTONUP:
        g_Input.m_Word &= ~kClickSuppression;
        return 1;
    case WM_RBUTTONDBLCLK:
        g_Input.m_Word |= kRightDoubleClick;
        return 1;
    default:
        return 1;
    }
}

LRESULT OnPointerMessage(HWND hwnd, WPARAM, LPARAM lParam) {
    VZCTitleBusy* title = GetTitleBusy();
    const VZCPoint point = PointOf(lParam);
    if (title == nullptr)
        return 1;
    title->SetLastMousePoint(point);
    // While the program is inactive or the title is blocked, moves go nowhere and m_MouseWindow
    // stays as it was, so leave and enter are worked out on the next delivered move.
    if (g_Input.m_ApplicationActive == 0 || IsBlocked(title))
        return 1;
    VZCWindowObject* window = FindWindowObject(hwnd);
    VZCWindowObject* previous = FindWindowObject(g_Input.m_MouseWindow);
    // Leave goes to the old window before enter goes to the new one.
    if (window != previous) {
        if (previous != nullptr)
            previous->OnMouseLeave();
        if (window != nullptr)
            window->OnMouseEnter();
    }
    g_Input.m_MouseWindow = hwnd;
    if (VZCWindowObject* capture = title->GetCaptureObject())
        capture->OnMouseMove(point);
    else if (window != nullptr)
        window->OnMouseMove(point);
    // The title is read again after delivery. The capture object is released when no window is
    // active or the active window belongs to another thread.
    if ((title = GetTitleBusy()) != nullptr && title->GetCaptureObject() != nullptr) {
        HWND active = GetActiveWindow();
        if (active == nullptr ||
            GetWindowThreadProcessId(active, nullptr) != GetWindowThreadProcessId(hwnd, nullptr))
            title->ReleaseCaptureObject();
    }
    return 1;
}

// ---- the non-client area ----

LRESULT OnNonClientButton(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    VZCTitleBusy* title = GetTitleBusy();
    switch (message) {
    case WM_NCLBUTTONUP: {
        const uint32_t word = g_Input.m_Word;
        g_Input.m_Word &= ~kClickSuppression;
        // The non-client button-up after a double-click, or during a busy title, is dropped.
        if ((word & kLeftDoubleClick) || IsBlocked(title))
            return 1;
        if (hwnd == GetMainWindow())
            return DefWindowProcA(hwnd, message, wParam, lParam);
        // On windows other than the main one, only a release on the close box does anything; it
        // closes the window.
        if (wParam == HTSYSMENU)
            SendMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    }
    case WM_NCLBUTTONDBLCLK:
        g_Input.m_Word |= kLeftDoubleClick;
        return 1;
    case WM_NCRBUTTONDBLCLK:
        g_Input.m_Word |= kRightDoubleClick;
        return 1;
    default:
        g_Input.m_Word &= ~kClickSuppression;
        return 1;
    }
}

LRESULT OnCaptionButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    VZCTitleBusy* title = GetTitleBusy();
    g_Input.m_Word &= ~kClickSuppression;
    if (IsBlocked(title))
        return 1;
    // Media stop on every caption press that is not blocked, the main window's included.
    StopAllMedia(0);
    if (hwnd == GetMainWindow() || title == nullptr)
        return DefWindowProcA(hwnd, WM_NCLBUTTONDOWN, wParam, lParam);
    VZCWindowObject* window = FindWindowObject(hwnd);
    if (window == nullptr)
        return 0;
    if (window->CanTakeFocus()) {
        title->SetFocusWindow(window);
        SetFocus(hwnd);
    }
    // The close box runs its own loop; the system's is not used.
    if (wParam == HTSYSMENU) {
        RunCloseBoxLoop(hwnd, window);
        return 0;
    }
    if (wParam == HTCAPTION) {
        // A refusing panel stops the click before the window hears of it.
        if (!PanelsAllowCaptionClick(window))
            return 0;
        window->OnCaptionClick();
        int32_t shadow = 0;
        if (VZCTemplateDefinition* t = window->GetPageTemplate())
            shadow = GetShellPageServices()->ShadowWidth(t);
        // Only a page whose template has a shadow is dragged; for others the press ends here and
        // the system does not move the window.
        if (shadow != 0)
            RunDragLoop(hwnd, window, shadow, lParam);
        return 0;
    }
    return 0;
}

// ---- activation ----

LRESULT DefaultWindowActivation(HWND hwnd, int32_t kind, WPARAM value, LPARAM extra) {
    // Kind 0 is the program's activation, 1 the non-client activation, 2 WM_ACTIVATE and 3 focus
    // set or lost; only kind 1 returns what the default handling answers.
    switch (kind) {
    case 0:
        DefWindowProcA(hwnd, WM_ACTIVATEAPP, value, extra);
        return 1;
    case 1:
        return DefWindowProcA(hwnd, WM_NCACTIVATE, value, 0);
    case 2:
        // The activation state is passed as 1 or 0.
        DefWindowProcA(hwnd, WM_ACTIVATE, value != 0 ? 1 : 0, extra);
        return 1;
    case 3:
        DefWindowProcA(hwnd, value != 0 ? WM_SETFOCUS : WM_KILLFOCUS, static_cast<WPARAM>(extra), 0);
        return 1;
    default:
        return 1;
    }
}

LRESULT OnTitleWindowActivation(HWND hwnd, int32_t kind, WPARAM value, LPARAM extra, VZCBool stopMedia) {
    VZCTitleBusy* title = GetTitleBusy();
    switch (kind) {
    case 0: {
        const int16_t wasActive = g_Input.m_ApplicationActive;
        // Only the low word of value counts.
        g_Input.m_ApplicationActive = static_cast<int16_t>(value & 0xFFFF) != 0 ? 1 : 0;
        // When the program comes back to the front, the click that brought it back is swallowed.
        if (wasActive == 0 && g_Input.m_ApplicationActive != 0)
            g_Input.m_SwallowButtonUp = 1;
        if (title == nullptr)
            return 1;
        HWND main = GetMainWindow();
        if (g_Input.m_ApplicationActive != 0) {
            // The focus window saved at deactivation gets focus back and is repainted if it is
            // still listed.
            if (VZCWindowObject* saved = title->GetSavedFocusWindow()) {
                title->SetFocusWindow(saved);
                title->SaveFocusWindow(nullptr);
                if (title->HasWindow(saved))
                    saved->OnActivationPaint();
            }
            if (main != nullptr)
                SendMessageA(main, WM_NCACTIVATE, TRUE, 0);
            GetTitleComponent()->FireEvent(GetShellPageServices()->OnActivateAppEvent(), 0);
        } else {
            // On deactivation the busy count is reset, the default cursor is chosen, and the focus
            // window is saved and cleared so it can be restored on return.
            title->SetBusyCount(0);
            title->SelectDefaultCursor();
            if (stopMedia)
                StopAllMedia(0);
            VZCWindowObject* focus = title->GetFocusWindow();
            if (focus != nullptr && title->HasWindow(focus)) {
                title->SaveFocusWindow(focus);
                title->SetFocusWindow(nullptr);
                focus->OnActivationPaint();
                if (main != nullptr) {
                    InvalidateRect(main, nullptr, FALSE);
                    DefWindowProcA(main, WM_NCACTIVATE, FALSE, 0);
                    ValidateRect(main, nullptr);
                }
            }
        }
        return 1;
    }
    case 1:
        // A disabled window is drawn inactive; an enabled one is drawn active only when value is
        // 1, otherwise it is left as it is.
        if (!IsWindowEnabled(hwnd))
            DefWindowProcA(hwnd, WM_NCACTIVATE, FALSE, 0);
        else if (value == 1)
            DefWindowProcA(hwnd, WM_NCACTIVATE, TRUE, 0);
        return 1;
    case 2: {
        // Every WM_ACTIVATE releases the capture object.
        if (title != nullptr && title->GetCaptureObject() != nullptr)
            title->ReleaseCaptureObject();
        VZCWindowObject* window = FindWindowObject(hwnd);
        if (title == nullptr || window == nullptr)
            return 0;
        // Deactivation passes the state stored by SetLastActivateState to the default handling.
        if (value == 0)
            return DefWindowProcA(hwnd, WM_ACTIVATE, g_Input.m_LastActivate, extra);
        title->SetPreviousActiveWindow(title->GetActiveWindow());
        title->SetActiveWindow(window);
        const HWND main = GetMainWindow();
        // Keyboard activation keeps an existing focus window in another listed window in
        // preference to the activated one.
        if (g_Input.m_LastActivate == WA_ACTIVE) {
            VZCWindowObject* used = window;
            VZCWindowObject* focus = title->GetFocusWindow();
            if (focus != nullptr && focus != window && title->HasWindow(focus))
                used = focus;
            if (used->CanTakeFocus())
                title->SetFocusWindow(used);
            // Activation without a click leaves no click to swallow.
            g_Input.m_SwallowButtonUp = 0;
            if (hwnd != main) {
                if (VZCWindowObject* target = title->GetFocusWindow())
                    SetFocus(target->GetHwnd());
                return 1;
            }
            return DefWindowProcA(hwnd, WM_ACTIVATE, WA_ACTIVE, extra);
        }
        // Click activation takes the cursor in client coordinates; if the window accepts focus
        // there, it takes focus and nothing more is done.
        if (g_Input.m_LastActivate == WA_CLICKACTIVE) {
            POINT cursor{};
            GetCursorPos(&cursor);
            ScreenToClient(hwnd, &cursor);
            const VZCPoint point(static_cast<int16_t>(cursor.x), static_cast<int16_t>(cursor.y));
            if (window->AcceptsFocusAt(point)) {
                title->SetFocusWindow(window);
                return 1;
            }
            VZCWindowObject* focus = title->GetFocusWindow();
            if (hwnd != main && (focus == nullptr || GetFocus() != focus->GetHwnd())) {
                // Otherwise, unless focus is already in the focus window, a left button-down at
                // the cursor is sent to the window, and focus is then moved to whatever window the
                // title holds as focus.
                SendMessageA(hwnd, WM_LBUTTONDOWN, 0, MAKELPARAM(cursor.x, cursor.y));
                if (window->CanTakeFocus() && (focus = title->GetFocusWindow()) != nullptr)
                    SetFocus(focus->GetHwnd());
            }
        }
        return 1;
    }
    case 3:
        // With a caret, focus changes go to the objects services and their answer is returned; the
        // default handling is skipped.
        if (VZCCaret* caret = GetTitleCaret())
            return value != 0 ? GetShellObjectsServices()->OnSetFocus(caret, hwnd)
                              : GetShellObjectsServices()->OnKillFocus(caret, hwnd);
        DefWindowProcA(hwnd, value != 0 ? WM_SETFOCUS : WM_KILLFOCUS, static_cast<WPARAM>(extra), 0);
        return 1;
    default:
        return 1;
    }
}

void SetLastActivateState(uint16_t state) { g_Input.m_LastActivate = state; }
// Sets all three bits so the next left button-up is dropped.
void SuppressNextClick() { g_Input.m_Word |= kClickSuppression; }
void OnCloseRefused() { g_Input.m_AltF4Latch = 0; }
int16_t IsApplicationActive() { return g_Input.m_ApplicationActive; }
void ResetInputStateForTesting() {
    g_Input = InputState{};
    g_LeadByteOverride = nullptr;
}
void SetLeadByteTestForTesting(VZCLeadByteTest test) { g_LeadByteOverride = test; }
