// Push buttons and static controls, as far as the program's dialogs use them.
#include "platform/user/Controls.h"
#include "platform/gdi/Hooks.h"

#include "platform/user/Cursor.h"
#include "platform/user/Lists.h"
#include "platform/user/Menu.h"
#include "platform/user/Painter.h"
#include "platform/user/Window.h"

#include <algorithm>
#include <string>

namespace platform {
namespace {

using namespace colors;
using controls::PaintRegion;

// Window longs of the controls.
constexpr int kStateLong = 0; // buttons: BST_PUSHED and the like
// Reuses slot 0: buttons and statics are separate classes, and each class has a single extra long.
constexpr int kIconLong = 0;  // icon statics: the icon


// The window's text in the dialog font, black (grey when disabled), in the
// area given: one centred line for buttons; wrapped at words for statics,
// centred for SS_CENTER.
// "&&" shows one ampersand and a single "&" marks the next character as the
// control's key (shown plain here), unless the static has SS_NOPREFIX.
std::string WithoutPrefixes(const std::string& text) {
    // Example: "&&Save" becomes "&Save", and "&Open" becomes "Open". A trailing lone '&' is kept,
    // because nothing follows it.
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

void DrawControlText(const RectList& region, const Window& w, const RECT& area, bool button) {
    const uint8_t index = IsWindowEnabled(w.handle) ? kBlack : kGrey;
    // The low four style bits hold the control's type, so SS_CENTER is compared against them
    // rather than tested as a flag.
    const bool centre = button || (w.style & 0xF) == SS_CENTER;
    const std::string text = !button && (w.style & SS_NOPREFIX) ? w.text : WithoutPrefixes(w.text);
    // The text is drawn once for each rectangle of the region, each one acting as the clip.
    for (const RECT& r : region.Rects())
        gdi::DrawDialogText(area, text, index, r, centre, !button, button);
}

void PaintButton(HWND hwnd) {
    RECT client{};
    const RectList region = PaintRegion(hwnd, client);
    const Window* w = windows::Find(hwnd);
    if (region.IsEmpty() || w == nullptr)
        return;
    const ClippedPainter p(region);
    const LONG_PTR state = GetWindowLongA(hwnd, kStateLong);
    RECT face = client;
    p.Fill(face, kFace);
    // The low four bits hold the button type. Only BS_DEFPUSHBUTTON gets a one-pixel black frame,
    // and the bevel then shrinks by one pixel on each side.
    if ((w->style & 0xF) == BS_DEFPUSHBUTTON) {
        // The default button has a dark frame around its bevel.
        p.Fill(RECT{face.left, face.top, face.right, face.top + 1}, kBlack);
        p.Fill(RECT{face.left, face.bottom - 1, face.right, face.bottom}, kBlack);
        p.Fill(RECT{face.left, face.top, face.left + 1, face.bottom}, kBlack);
        p.Fill(RECT{face.right - 1, face.top, face.right, face.bottom}, kBlack);
        face = RECT{face.left + 1, face.top + 1, face.right - 1, face.bottom - 1};
    }
    p.Bevel(face, (state & BST_PUSHED) != 0);
    RECT text{face.left + 3, face.top + 3, face.right - 3, face.bottom - 3};
    // A pushed button shows its text one pixel right and down, so the text follows the sunken
    // bevel.
    if (state & BST_PUSHED)
        text = Offset(text, 1, 1);
    DrawControlText(region, *w, text, true);
    if (GetFocus() == hwnd)
        p.DottedFrame(text, kBlack);
}

void PaintStatic(HWND hwnd) {
    RECT client{};
    const RectList region = PaintRegion(hwnd, client);
    const Window* w = windows::Find(hwnd);
    if (region.IsEmpty() || w == nullptr)
        return;
    const ClippedPainter p(region);
    p.Fill(client, kFace);
    if ((w->style & 0xF) == SS_ICON) {
        // The icon is drawn at the client's top-left corner, unscaled. A handle with no picture
        // draws nothing over the face.
        if (const ResourceImage* icon = cursors::IconImage(reinterpret_cast<HICON>(GetWindowLongA(hwnd, kIconLong))))
            p.Image(*icon, client.left, client.top);
        return;
    }
    DrawControlText(region, *w, client, false);
}

// Repaints only when the state actually changes, so mouse moves over a held button do not redraw
// it each time.
void SetState(HWND hwnd, LONG_PTR state) {
    if (GetWindowLongA(hwnd, kStateLong) != state) {
        SetWindowLongA(hwnd, kStateLong, state);
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

void Click(HWND hwnd) {
    HWND parent = GetParent(hwnd);
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), BN_CLICKED),
                 reinterpret_cast<LPARAM>(hwnd));
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The state is read once on entry. The button-up handler re-reads it, because releasing
    // capture changes it.
    const LONG_PTR state = GetWindowLongA(hwnd, kStateLong);
    switch (msg) {
    case WM_PAINT: PaintButton(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: {
        const Window* w = windows::Find(hwnd);
        const bool def = w != nullptr && (w->style & 0xF) == BS_DEFPUSHBUTTON;
        return DLGC_BUTTON | (def ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetCapture(hwnd);
        SetFocus(hwnd);
        SetState(hwnd, state | BST_PUSHED);
        return 0;
    case WM_MOUSEMOVE:
        if (GetCapture() == hwnd) {
            RECT r;
            GetClientRect(hwnd, &r);
            // While the mouse is held, the pushed look follows whether the pointer is over the
            // button. Releasing outside therefore ends unpushed and sends no click.
            const bool inside = Contains(r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            SetState(hwnd, inside ? (state | BST_PUSHED) : (state & ~BST_PUSHED));
        }
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd) {
            // Pushed is read before ReleaseCapture, because the WM_CAPTURECHANGED this causes
            // clears BST_PUSHED.
            const bool pushed = (GetWindowLongA(hwnd, kStateLong) & BST_PUSHED) != 0;
            ReleaseCapture();
            // The button must still exist after capture is released before it is repainted and
            // reported.
            if (pushed && IsWindow(hwnd)) {
                SetState(hwnd, GetWindowLongA(hwnd, kStateLong) & ~BST_PUSHED);
                Click(hwnd);
            }
        }
        return 0;
    case WM_CAPTURECHANGED: SetState(hwnd, state & ~BST_PUSHED); return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE)
            SetState(hwnd, state | BST_PUSHED);
        return 0;
    case WM_KEYUP:
        // Space clicks on release, and only if the button is still pushed from the key press.
        if (wParam == VK_SPACE && (state & BST_PUSHED)) {
            SetState(hwnd, state & ~BST_PUSHED);
            Click(hwnd);
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    // BST_FOCUS is not stored; it is worked out from the current focus each time.
    case BM_GETSTATE: return state | (GetFocus() == hwnd ? BST_FOCUS : 0);
    case BM_SETSTATE: SetState(hwnd, wParam ? (state | BST_PUSHED) : (state & ~BST_PUSHED)); return 0;
    case BM_SETSTYLE:
        if (Window* w = windows::Find(hwnd)) {
            // Replaces only the low 16 style bits with the new style. A non-zero lParam asks for a
            // repaint.
            w->style = (w->style & ~0xFFFFu) | LOWORD(wParam);
            if (lParam)
                InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case BM_CLICK: Click(hwnd); return 0;
    case WM_SETTEXT: {
        // The text is stored by the default procedure, then the button repaints to show it.
        const LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return r;
    }
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: PaintStatic(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_NCHITTEST: return HTTRANSPARENT; // clicks go through to the window beneath
    case WM_GETDLGCODE: return DLGC_STATIC;
    case STM_SETICON: {
        // SetWindowLongA returns the previous value, which is answered as the old icon.
        const LONG_PTR old = SetWindowLongA(hwnd, kIconLong, static_cast<LONG_PTR>(wParam));
        Window* w = windows::Find(hwnd);
        const ResourceImage* icon = cursors::IconImage(reinterpret_cast<HICON>(wParam));
        // Only SS_ICON statics whose icon has a picture are resized. System icons have no picture,
        // so they leave the size as it is.
        if (w != nullptr && icon != nullptr && (w->style & 0xF) == SS_ICON) {
            // An icon control takes the size of its icon.
            SetWindowPos(hwnd, nullptr, 0, 0, icon->width, icon->height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        return old;
    }
    case STM_GETICON: return GetWindowLongA(hwnd, kIconLong);
    case WM_SETTEXT: {
        const LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return r;
    }
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

// Each class uses the layer's arrow cursor, which DefWindowProcA sets over the client area.
void Register(const char* name, WNDPROC proc, int extra, UINT style) {
    WNDCLASSA wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = extra;
    wc.hCursor = cursors::Arrow();
    wc.lpszClassName = name;
    RegisterClassA(&wc);
}

} // namespace

namespace controls {

void RegisterSystemClasses() {
    // Dialogs use the default dialog procedure, with the extra bytes it needs.
    Register("#32770", DefDlgProcA, DLGWINDOWEXTRA, 0);
    Register("BUTTON", ButtonProc, static_cast<int>(sizeof(LONG_PTR)), CS_DBLCLKS);
    Register("STATIC", StaticProc, static_cast<int>(sizeof(LONG_PTR)), 0);
    Register("#32768", menus::PopupMenuProc, static_cast<int>(sizeof(LONG_PTR)), 0);
    lists::RegisterClasses();
}

RectList PaintRegion(HWND hwnd, RECT& client) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr)
        return RectList();
    // client is filled in even when the function then returns an empty region.
    client = windows::ClientRectOnScreen(*w);
    RECT box{};
    bool erase = false;
    // With no pending update, the result is empty and nothing is validated.
    if (!windows::GetUpdateBox(hwnd, box, erase))
        return RectList();
    // The update is validated before drawing, so the same box is not offered again.
    windows::Validate(hwnd);
    RectList region = windows::DrawableClientRegion(hwnd);
    // The update box is relative to the client area, so it is moved onto the screen before
    // clipping to the visible part.
    region.Intersect(Offset(box, client.left, client.top));
    return region;
}

void PaintFace(HWND hwnd) {
    RECT client{};
    const RectList region = PaintRegion(hwnd, client);
    if (!region.IsEmpty())
        ClippedPainter(region).Fill(client, kFace);
}

} // namespace controls
} // namespace platform
