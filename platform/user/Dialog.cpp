// Dialog boxes from the program's dialog templates: creation, the modal loop
// of DialogBoxParamA, the default dialog procedure and the dialog keys.
#include "platform/kernel.h"
#include "platform/resources.h"
#include "platform/user/Controls.h"
#include "platform/user/Metrics.h"
#include "platform/user/Window.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// Converts a box given in dialog units to pixels. The far corner is x+cx, y+cy before scaling, so
// both corners go through MapDialogRect. For example, x=10, cx=20 gives left 10 and right 30, each
// then scaled.
RECT DialogUnits(int x, int y, int cx, int cy) {
    RECT r{x, y, x + cx, y + cy};
    MapDialogRect(nullptr, &r);
    return r;
}

// A handle that Find cannot resolve counts as not focusable. Otherwise the control needs
// WS_TABSTOP and WS_VISIBLE set and WS_DISABLED clear.
bool TakesFocus(HWND h) {
    const Window* w = windows::Find(h);
    return w != nullptr && (w->style & WS_TABSTOP) && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED);
}

// The controls that Tab visits, in their order.
std::vector<HWND> TabStops(HWND dialog) {
    std::vector<HWND> out;
    if (Window* d = windows::Find(dialog)) {
        // Children are kept top first; the template's first control was created first and lies lowest.
        for (auto it = d->children.rbegin(); it != d->children.rend(); ++it)
            if (TakesFocus(*it))
                out.push_back(*it);
    }
    // The list is empty when the dialog is unknown or no child qualifies. Callers treat that as
    // having nowhere to Tab to.
    return out;
}

// Returns the first stop in template order, or null when the dialog has no Tab stop.
HWND FirstTabStop(HWND dialog) {
    const std::vector<HWND> stops = TabStops(dialog);
    return stops.empty() ? nullptr : stops.front();
}

HWND DefaultButton(HWND dialog) {
    if (Window* d = windows::Find(dialog)) {
        // The focused control wins when it is a direct child of the dialog that reports itself as
        // either kind of push button, so Enter presses the button that has the focus. Otherwise
        // the first child in the children's order that reports DLGC_DEFPUSHBUTTON is used, and
        // null means there is none.
        HWND focus = GetFocus();
        if (focus != nullptr && GetParent(focus) == dialog &&
            (SendMessageA(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
            return focus;
        for (HWND c : d->children)
            if (SendMessageA(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
                return c;
    }
    return nullptr;
}

void Command(HWND dialog, int id, HWND control) {
    // Reports a BN_CLICKED command to the dialog as if the control had been clicked. The control
    // may be null when no such control exists, but the id is still sent; only its low 16 bits fit
    // in the word.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

void RestoreFocus(HWND dialog) {
    Window* d = windows::Find(dialog);
    if (d == nullptr)
        return;
    HWND target = d->dialogFocus;
    // The control saved when the dialog was deactivated is used only while it is set, still inside
    // the dialog and enabled. Otherwise the first Tab stop is used, and with no stop at all the
    // focus is left unchanged.
    if (target == nullptr || !windows::IsDescendant(dialog, target) || !IsWindowEnabled(target))
        target = FirstTabStop(dialog);
    if (target != nullptr)
        SetFocus(target);
}

// Messages whose answer is the dialog procedure's own, not DWLP_MSGRESULT.
bool AnswersDirectly(UINT msg) {
    // For these messages DefDlgProcA returns the procedure's own value. When the procedure returns
    // 0 for one of them, DefDlgProcA returns 0 without default handling.
    return msg == WM_INITDIALOG || msg == WM_CTLCOLOR || (msg >= WM_CTLCOLORBTN && msg <= WM_CTLCOLORSTATIC) ||
           msg == 0x0037 /* WM_QUERYDRAGICON */ || msg == 0x0039 /* WM_COMPAREITEM */ ||
           msg == 0x002E /* WM_VKEYTOITEM */ || msg == 0x002F /* WM_CHARTOITEM */;
}

// Returns null on failure. The last error is 1814 when the template is missing and 1400 when the
// owner is unknown; a failed window or control creation returns null without setting an error
// here.
HWND Create(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param, bool modal) {
    const ResourceDialog* t = FindResourceDialog(ProgramResources(), templateName);
    if (t == nullptr) {
        SetLastError(1814); // no such resource
        return nullptr;
    }
    if (owner != nullptr && windows::Find(owner) == nullptr) {
        SetLastError(1400);
        return nullptr;
    }
    // WS_VISIBLE is stripped so the dialog stays hidden while its controls are built and
    // WM_INITDIALOG runs. Showing it is left for later.
    const DWORD style = t->style & ~WS_VISIBLE;
    const RECT client = DialogUnits(t->x, t->y, t->cx, t->cy);
    int frame = 0, top = 0;
    windows::NonClientInsets(style, t->exStyle, frame, top);
    // The outer size adds the frame on both sides, the top inset and the bottom frame to the
    // client size. For example, a 200x100 client with frame 3 and top 22 gives 206x125.
    const int width = client.right - client.left + 2 * frame;
    const int height = client.bottom - client.top + top + frame;
    int x = client.left, y = client.top;
    // DS_CENTER centres the outer rectangle on the screen; with a 640-pixel screen width and width
    // 206, x becomes 217. Otherwise the template position is offset by the origin of the owner's
    // top-level window's client area.
    if (t->style & DS_CENTER) {
        x = (metrics::kScreenWidth - width) / 2;
        y = (metrics::kScreenHeight - height) / 2;
    } else if (owner != nullptr) {
        // Templates place dialogs from the owner's client area.
        POINT origin{0, 0};
        ClientToScreen(windows::Root(owner), &origin);
        x += origin.x;
        y += origin.y;
    }
    // The parent is the owner's top-level window, not the owner itself.
    HWND dialog = CreateWindowExA(t->exStyle, "#32770", t->caption, style, x, y, width, height, windows::Root(owner),
                                  nullptr, instance, nullptr);
    Window* d = windows::Find(dialog);
    if (d == nullptr)
        return nullptr;
    d->isDialog = true;
    // The dialog procedure is stored before any control is created and before WM_INITDIALOG is
    // sent.
    SetWindowLongA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    for (uint32_t i = 0; i < t->itemCount; ++i) {
        const ResourceDialogItem& item = t->items[i];
        const RECT r = DialogUnits(item.x, item.y, item.cx, item.cy);
        // Controls are made in template order, and each template id is passed as the child id
        // through the menu argument.
        HWND control = CreateWindowExA(0, item.className, item.text, item.style, r.left, r.top, r.right - r.left,
                                       r.bottom - r.top, dialog,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance, nullptr);
        // One failed control destroys the whole dialog, so a caller never receives a partly built
        // dialog.
        if (control == nullptr) {
            DestroyWindow(dialog);
            return nullptr;
        }
        // The icon comes from the given instance, or from the program's own module when the
        // instance is null.
        if (item.iconId != 0)
            SendMessageA(control, STM_SETICON,
                         reinterpret_cast<WPARAM>(LoadIconA(instance ? instance : GetModuleHandleA(nullptr),
                                                            MAKEINTRESOURCEA(item.iconId))),
                         0);
    }
    HWND first = FirstTabStop(dialog);
    // WM_INITDIALOG gets the first Tab stop as wParam. A nonzero answer asks for that stop to get
    // the focus.
    const INT_PTR focusFirst = SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    // The dialog is looked up again because its procedure may have destroyed it during
    // WM_INITDIALOG.
    if ((d = windows::Find(dialog)) == nullptr)
        return nullptr;
    // The focus goes there when the dialog becomes active.
    if (focusFirst && d->dialogFocus == nullptr)
        d->dialogFocus = first;
    // A modeless dialog is shown now only if its template asked for visibility and EndDialog was
    // not called during initialisation. Modal dialogs are shown by DialogBoxParamA after the owner
    // is disabled.
    if (!modal && (t->style & WS_VISIBLE) && !d->dialogEnded)
        ShowWindow(dialog, SW_SHOWNORMAL);
    // Checked again because showing sends messages that may destroy the dialog.
    return windows::Find(dialog) ? dialog : nullptr;
}

} // namespace
} // namespace platform

using platform::Window;
namespace windows = platform::windows;

// Returns -1 when creation fails. Otherwise it returns the value given to EndDialog, or 0 when the
// dialog vanished or a quit message ended the loop first.
INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
    HWND dialog = platform::Create(instance, templateName, owner, proc, param, true);
    if (dialog == nullptr)
        return -1;
    // The owner takes no input while the dialog is up.
    HWND ownerRoot = windows::Root(owner);
    // The flag records whether this call disabled the owner, so an owner that was already disabled
    // is not re-enabled afterwards.
    const bool disabled = ownerRoot != nullptr && IsWindowEnabled(ownerRoot);
    if (disabled)
        EnableWindow(ownerRoot, FALSE);
    Window* d = windows::Find(dialog);
    if (d != nullptr && !d->dialogEnded)
        ShowWindow(dialog, SW_SHOWNORMAL);
    // The loop ends when the dialog is gone, when EndDialog has marked it (its posted WM_NULL
    // wakes GetMessageA), or on a quit message.
    while ((d = windows::Find(dialog)) != nullptr && !d->dialogEnded) {
        MSG msg;
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            // The program is ending: the quit message stays for the loop outside.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // IsDialogMessageA dispatches the dialog's messages itself. Only messages for other
        // windows are dispatched here.
        if (!IsDialogMessageA(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    d = windows::Find(dialog);
    const INT_PTR result = d != nullptr && d->dialogEnded ? d->dialogResult : 0;
    // The owner comes back first, so that the activation returns to it.
    if (disabled && IsWindow(ownerRoot))
        EnableWindow(ownerRoot, TRUE);
    // The dialog is destroyed here, after the owner is enabled again, not inside EndDialog.
    if (d != nullptr)
        DestroyWindow(dialog);
    return result;
}

HWND CreateDialogParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param) {
    // Creates a modeless dialog with no message loop and no disabling of the owner.
    return platform::Create(instance, templateName, owner, proc, param, false);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    Window* d = windows::Find(dialog);
    // Returns FALSE for unknown handles and for windows not made by Create. Otherwise it only
    // marks the dialog and does not destroy it.
    if (d == nullptr || !d->isDialog)
        return FALSE;
    d->dialogEnded = true;
    d->dialogResult = result;
    PostMessageA(dialog, WM_NULL, 0, 0); // wakes the modal loop
    return TRUE;
}

LRESULT DefDlgProcA(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The procedure runs first, with DWLP_MSGRESULT reset to 0. A handled message returns
    // DWLP_MSGRESULT, except for the direct-answer messages, which return the procedure's value.
    // Unhandled messages fall through to the defaults below.
    if (auto proc = reinterpret_cast<DLGPROC>(GetWindowLongA(dialog, DWLP_DLGPROC))) {
        SetWindowLongA(dialog, DWLP_MSGRESULT, 0);
        const INT_PTR handled = proc(dialog, msg, wParam, lParam);
        // When the procedure destroyed the dialog, its value is returned without touching the
        // window's longs.
        if (windows::Find(dialog) == nullptr)
            return handled;
        if (handled)
            return platform::AnswersDirectly(msg) ? handled : GetWindowLongA(dialog, DWLP_MSGRESULT);
        if (platform::AnswersDirectly(msg))
            return 0;
    }
    Window* d = windows::Find(dialog);
    if (d == nullptr)
        return 0;
    switch (msg) {
    case WM_CLOSE:
        // Closing acts as Cancel even when there is no Cancel button, in which case the command
        // carries a null control.
        platform::Command(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
        return 0;
    case WM_PAINT: platform::controls::PaintFace(dialog); return 0;
    // Returns 1 so the background counts as erased; WM_PAINT draws the whole face instead.
    case WM_ERASEBKGND: return 1;
    case WM_ACTIVATE:
        // On deactivation the focused descendant is remembered. On activation it is restored only
        // while HIWORD(wParam) is zero, i.e. not minimised.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus != nullptr && windows::IsDescendant(dialog, focus))
                d->dialogFocus = focus;
        } else if (!HIWORD(wParam)) {
            platform::RestoreFocus(dialog);
        }
        return 0;
    case WM_SETFOCUS: platform::RestoreFocus(dialog); return 0;
    default: return DefWindowProcA(dialog, msg, wParam, lParam);
    }
}

BOOL IsDialogMessageA(HWND dialog, LPMSG msg) {
    // Returns FALSE only for a null message, an unknown dialog, or a message for a window outside
    // it. Every other message is consumed and dispatched here, so the caller must not dispatch it
    // again.
    if (msg == nullptr || windows::Find(dialog) == nullptr ||
        (msg->hwnd != dialog && !windows::IsDescendant(dialog, msg->hwnd)))
        return FALSE;
    if (msg->message == WM_KEYDOWN) {
        // The focused control is asked, with the key and the message, which keys it wants to
        // handle itself.
        const LRESULT code = SendMessageA(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        switch (msg->wParam) {
        case VK_TAB:
            if (!(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS))) {
                const std::vector<HWND> stops = platform::TabStops(dialog);
                if (!stops.empty()) {
                    auto it = std::find(stops.begin(), stops.end(), GetFocus());
                    const bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
                    // A focus outside the Tab stops moves to the first stop. Otherwise the index
                    // steps with wraparound: with 3 stops, Shift+Tab from index 0 gives (0+3-1)%3
                    // = 2, and Tab from index 2 gives 0.
                    size_t i = it == stops.end() ? 0 : static_cast<size_t>(it - stops.begin());
                    if (it != stops.end())
                        i = back ? (i + stops.size() - 1) % stops.size() : (i + 1) % stops.size();
                    SetFocus(stops[i]);
                    // A field reached with Tab has its whole text selected.
                    if (SendMessageA(stops[i], WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
                        SendMessageA(stops[i], EM_SETSEL, 0, -1);
                }
                // Tab is consumed even when the dialog has no stops.
                return TRUE;
            }
            break;
        case VK_RETURN:
            if (!(code & DLGC_WANTALLKEYS)) {
                HWND button = platform::DefaultButton(dialog);
                // Enter sends the default button's id, or IDOK with a null control when there is
                // no default button.
                platform::Command(dialog, button ? GetDlgCtrlID(button) : IDOK, button);
                return TRUE;
            }
            break;
        case VK_ESCAPE:
            if (!(code & DLGC_WANTALLKEYS)) {
                platform::Command(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
                return TRUE;
            }
            break;
        default: break;
        }
    }
    // Key releases, other messages and keys the control wants are translated and dispatched
    // normally.
    TranslateMessage(msg);
    DispatchMessageA(msg);
    return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
    Window* d = windows::Find(dialog);
    if (d == nullptr)
        return nullptr;
    // Only direct children are searched, in the children's order. With duplicate ids, the first
    // match in that list is returned.
    for (HWND c : d->children)
        if (Window* w = windows::Find(c); w != nullptr && static_cast<int>(w->id) == id)
            return c;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = windows::Find(hwnd);
    // Returns 0 for unknown handles and for windows without a parent.
    return w != nullptr && w->parent != nullptr ? static_cast<int>(w->id) : 0;
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
    HWND item = GetDlgItem(dialog, id);
    return item != nullptr ? SetWindowTextA(item, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size) {
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) {
        // For an unknown id the buffer is emptied when it has room, and 0 is returned.
        if (buffer != nullptr && size > 0)
            buffer[0] = 0;
        return 0;
    }
    return static_cast<UINT>(GetWindowTextA(item, buffer, size));
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    // Returns 0 when the id matches no control, which cannot be told apart from a control's own
    // answer of 0.
    return item != nullptr ? SendMessageA(item, msg, wParam, lParam) : 0;
}

BOOL MapDialogRect(HWND, LPRECT rect) {
    if (rect == nullptr)
        return FALSE;
    using namespace platform::metrics;
    // The window is ignored and fixed base units are used: horizontal units are a quarter of
    // kDialogBaseX and vertical units an eighth of kDialogBaseY. The product is taken in 64 bits
    // and clamped, so v=8 across gives 2*kDialogBaseX.
    auto across = [](LONG v) { return windows::ClampCoordinate(static_cast<long long>(v) * kDialogBaseX / 4); };
    auto down = [](LONG v) { return windows::ClampCoordinate(static_cast<long long>(v) * kDialogBaseY / 8); };
    rect->left = across(rect->left);
    rect->right = across(rect->right);
    rect->top = down(rect->top);
    rect->bottom = down(rect->bottom);
    return TRUE;
}
