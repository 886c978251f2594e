// Window DCs: GetDC, ReleaseDC, BeginPaint and EndPaint, erasing, and the palette
// messages that reach windows from the host.
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Hooks.h"
#include "platform/gdi/SystemPalette.h"
#include "platform/user/Window.h"

namespace platform::gdi {

LRESULT EraseWithClassBrush(HWND hwnd, HDC dc) {
    Window* w = windows::Find(hwnd);
    DeviceContext* d = FindDc(dc);
    if (w == nullptr || d == nullptr)
        return 0;
    const auto value = reinterpret_cast<uintptr_t>(w->cls->wc.hbrBackground);
    if (value >= 1 && value <= 31) {
        // A system colour given as its index plus one.
        RECT box;
        // An empty clip box counts as erased, so the call answers 1 without drawing anything.
        if (GetClipBox(dc, &box) == NULLREGION)
            return 1;
        // A temporary brush is made and deleted on each call. If it cannot be made, the answer is
        // 0 and BeginPaint then sets fErase.
        HBRUSH solid = CreateSolidBrush(GetSysColor(static_cast<int>(value - 1)));
        if (solid == nullptr)
            return 0;
        FillRect(dc, &box, solid);
        DeleteObject(solid);
        return 1;
    }
    auto brush = FindAs<Brush>(w->cls->wc.hbrBackground, Kind::Brush);
    if (brush == nullptr || brush->style == BS_NULL)
        return 0;
    RECT box;
    if (GetClipBox(dc, &box) == NULLREGION)
        return 1;
    FillLogical(*d, box.left, box.top, box.right, box.bottom, brush, RopIndex(PATCOPY));
    return 1;
}

void OnHostFocusGained() {
    HWND target = GetActiveWindow();
    if (target == nullptr) {
        // With no active window, the first visible window in TopLevel's order gets the message.
        for (HWND h : windows::TopLevel())
            if (IsWindowVisible(h)) {
                target = h;
                break;
            }
    }
    if (target != nullptr)
        SendMessageA(target, WM_QUERYNEWPALETTE, 0, 0);
}

void ResetForTesting() {
    ResetDcs();
    ResetObjects();
    ResetSystemPalette();
}

} // namespace platform::gdi

namespace gdi = platform::gdi;

HDC GetDC(HWND hwnd) {
    if (hwnd == nullptr)
        return gdi::NewDc(gdi::DcKind::Screen, nullptr).handle;
    if (platform::windows::Find(hwnd) == nullptr)
        return nullptr;
    return gdi::NewDc(gdi::DcKind::Window, hwnd).handle;
}

int ReleaseDC(HWND, HDC dc) {
    gdi::DeviceContext* d = gdi::FindDc(dc);
    // Memory and printer DCs are left alone and answer 0. Only screen and window DCs are destroyed
    // here.
    if (d == nullptr || d->kind == gdi::DcKind::Memory || d->kind == gdi::DcKind::Printer)
        return 0;
    gdi::DestroyDc(dc);
    return 1;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    platform::Window* w = platform::windows::Find(hwnd);
    if (w == nullptr || ps == nullptr)
        return nullptr;
    *ps = PAINTSTRUCT{};
    gdi::DeviceContext& d = gdi::NewDc(gdi::DcKind::Window, hwnd);
    d.hasPaintBox = true;
    // When nothing is invalid, the paint box is empty.
    d.paintBox = w->hasUpdate ? w->update : RECT{0, 0, 0, 0};
    const bool erase = w->hasUpdate && w->eraseUpdate;
    // Validating clears the update state, so the update box and the erase flag are read before
    // this call.
    ValidateRect(hwnd, nullptr);
    const HDC dc = d.handle;
    ps->hdc = dc;
    ps->rcPaint = d.paintBox;
    if (erase)
        ps->fErase = SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (ps == nullptr)
        return FALSE;
    // Releases the PAINTSTRUCT's DC whatever window is passed. An unknown DC is ignored and the
    // call still answers TRUE.
    ReleaseDC(hwnd, ps->hdc);
    return TRUE;
}
