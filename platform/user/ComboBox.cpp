// Drop-down list boxes: a field that shows the selected item, with a button
// that drops the list of items down below it (a "ComboLBox" sibling laid over
// the dialog). The keys change the selection while the list is closed.
#include "platform/user/Lists.h"

#include "platform/user/Controls.h"
#include "platform/user/Painter.h"
#include "platform/user/Window.h"

#include <algorithm>

namespace platform::lists {
namespace {

using namespace colors;

constexpr int kStateLong = 0;
constexpr int kButtonWidth = 16;

// Sends the parent a WM_COMMAND with the control's ID in the low word, the notification code in
// the high word, and the combo box handle in lParam.
void Notify(HWND combo, WORD code) {
    SendMessageA(GetParent(combo), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(combo)), code),
                 reinterpret_cast<LPARAM>(combo));
}

// The drop-down window is kept after it closes and is only hidden, so being open means visible,
// not just created.
bool Dropped(const ListState& s) { return s.dropDown != nullptr && IsWindowVisible(s.dropDown); }

// PaintRegion validates the update first. After that, nothing is drawn when the region is empty or
// the state has already been freed.
void Paint(HWND hwnd) {
    RECT client{};
    const RectList region = controls::PaintRegion(hwnd, client);
    ListState* s = StateOf(hwnd);
    if (region.IsEmpty() || s == nullptr)
        return;
    const ClippedPainter p(region);
    DrawField(region, client);
    const RECT button{client.right - 1 - kButtonWidth, client.top + 1, client.right - 1, client.bottom - 1};
    p.Bevel(button, Dropped(*s));
    // The arrow is four one-pixel rows that narrow around the button's centre: row r runs from
    // cx-3+r to cx+4-r, so the rows are 7, 5, 3 and 1 pixels wide, which makes a downward
    // triangle.
    const int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2;
    for (int row = 0; row < 4; ++row)
        p.Fill(RECT{cx - 3 + row, cy - 1 + row, cx + 4 - row, cy + row}, kBlack);
    const RECT field{client.left + 2, client.top + 2, button.left - 1, client.bottom - 2};
    const bool focused = GetFocus() == hwnd;
    if (s->ownerDraw) {
        UINT state = ODS_COMBOBOXEDIT | (focused ? ODS_SELECTED | ODS_FOCUS : 0);
        if (!IsWindowEnabled(hwnd))
            state |= ODS_DISABLED;
        // client is in screen coordinates, so the owner gets the field shifted into the control's
        // own coordinates.
        OwnerDrawItem(hwnd, hwnd, *s, s->selection, Offset(field, -client.left, -client.top), ODA_DRAWENTIRE, state);
        return;
    }
    RectList clip = region;
    clip.Intersect(field);
    // With no selection (-1), or an index past the end, the field shows empty text.
    const std::string text =
        s->selection >= 0 && s->selection < static_cast<int>(s->items.size()) ? s->items[s->selection].text : "";
    DrawPlainItem(clip, field, text, focused, IsWindowEnabled(hwnd) != 0);
    if (focused)
        ClippedPainter(clip).DottedFrame(field, kWhite);
}

// Drops the list down below the field, over the dialog, or takes it away;
// a choice made in it becomes the selection.
void ShowDropDown(HWND hwnd, ListState& s, bool show, bool choose) {
    // Asking for the state already shown does nothing, so repeated requests send no extra CBN_
    // notifications.
    if (show == Dropped(s))
        return;
    if (!show) {
        // The highlighted item is copied before hiding and notifying, so whatever the parent does
        // on CBN_CLOSEUP cannot change which item is taken.
        const int chosen = s.hot;
        ShowWindow(s.dropDown, SW_HIDE);
        if (GetCapture() == s.dropDown)
            ReleaseCapture();
        InvalidateRect(hwnd, nullptr, FALSE);
        Notify(hwnd, CBN_CLOSEUP);
        // The selection changes only when a choice was asked for, the item is non-negative and
        // differs from the current one, and the combo box still exists after CBN_CLOSEUP.
        if (choose && chosen >= 0 && chosen != s.selection && IsWindow(hwnd)) {
            s.selection = chosen;
            Notify(hwnd, CBN_SELCHANGE);
        }
        return;
    }
    Notify(hwnd, CBN_DROPDOWN);
    RECT field{};
    GetWindowRect(hwnd, &field);
    HWND parent = GetParent(hwnd);
    POINT origin{field.left, field.bottom};
    ScreenToClient(parent, &origin);
    RECT area{};
    GetClientRect(parent, &area);
    // The row count is the item count, kept between 1 and what fits in droppedHeight minus the 2
    // border pixels. With droppedHeight 100 and itemHeight 14, up to 98/14 = 7 rows fit: 20 items
    // give 7 rows and a height of 100, while 3 items give 3 rows and a height of 44.
    const int rows = std::clamp(static_cast<int>(s.items.size()), 1, std::max(1, (s.droppedHeight - 2) / s.itemHeight));
    int height = rows * s.itemHeight + 2;
    // The list stays inside the dialog: above the field when there is more room there.
    if (origin.y + height > area.bottom) {
        POINT top{field.left, field.top};
        ScreenToClient(parent, &top);
        // Example: if the room above is 200 pixels and the room below is 80, the list goes above.
        // Its height is capped to 200, and it ends at the field's top edge.
        if (top.y - area.top > area.bottom - origin.y) {
            height = std::min<int>(height, top.y - area.top);
            origin.y = top.y - height;
        } else {
            // When below has at least as much room, the list stays below and is cut to the room
            // left down to the dialog's bottom.
            height = area.bottom - origin.y;
        }
    }
    const int width = field.right - field.left;
    if (s.dropDown == nullptr) {
        // The combo box is passed as the creation parameter, and the returned handle is not kept
        // here. The list opens only if creation has filled in s.dropDown; otherwise nothing is
        // shown.
        CreateWindowExA(0, "ComboLBox", "", WS_CHILD | WS_VSCROLL, origin.x, origin.y, width, height,
                        parent, nullptr, nullptr, hwnd);
        if (s.dropDown == nullptr)
            return;
    }
    s.hot = s.selection;
    // The list scrolls to put the selection on top, but never leaves empty rows at the end. For
    // example, with 10 items, 7 rows and selection 8, top is 3.
    s.top = std::clamp(s.selection, 0, std::max(0, static_cast<int>(s.items.size()) - rows));
    SetWindowPos(s.dropDown, HWND_TOP, origin.x, origin.y, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // The dropped list takes the mouse, so clicks outside it also reach it.
    SetCapture(s.dropDown);
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Returns false, and sends no notification, for an out-of-range index or the current selection.
bool Select(HWND hwnd, ListState& s, int index) {
    if (index < 0 || index >= static_cast<int>(s.items.size()) || index == s.selection)
        return false;
    s.selection = index;
    InvalidateRect(hwnd, nullptr, FALSE);
    Notify(hwnd, CBN_SELCHANGE);
    return true;
}

LRESULT OnKey(HWND hwnd, ListState& s, WPARAM key) {
    // While the list is open, every key goes to it, including Return and Escape.
    if (Dropped(s))
        return SendMessageA(s.dropDown, WM_KEYDOWN, key, 0);
    const bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    if (key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP))) {
        ShowDropDown(hwnd, s, true, false);
        return 0;
    }
    // With no items, last is -1, so every key below leads to an index Select refuses. With
    // selection -1, Down or Right selects item 0.
    const int last = static_cast<int>(s.items.size()) - 1;
    switch (key) {
    case VK_UP:
    case VK_LEFT: Select(hwnd, s, std::max(0, s.selection - 1)); break;
    case VK_DOWN:
    case VK_RIGHT: Select(hwnd, s, std::min(last, s.selection + 1)); break;
    case VK_HOME: Select(hwnd, s, 0); break;
    case VK_END: Select(hwnd, s, last); break;
    default: break;
    }
    return 0;
}

void Create(HWND hwnd, const CREATESTRUCTA& cs) {
    const Window* w = windows::Find(hwnd);
    if (w == nullptr)
        return;
    // The state is owned by the window. Destroy frees it, and it is stored in the window long
    // before WM_MEASUREITEM so the parent's handler can already reach it.
    auto* s = new ListState;
    s->comboBox = hwnd;
    s->sorted = (w->style & CBS_SORT) != 0;
    s->ownerDraw = (w->style & CBS_OWNERDRAWFIXED) != 0;
    s->hasStrings = (w->style & CBS_HASSTRINGS) != 0;
    s->itemHeight = DefaultItemHeight();
    SetWindowLongA(hwnd, kStateLong, reinterpret_cast<LONG_PTR>(s));
    if (s->ownerDraw) {
        MEASUREITEMSTRUCT m{ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(hwnd)), 0, 0,
                            static_cast<UINT>(s->itemHeight), 0};
        SendMessageA(GetParent(hwnd), WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
        // The measured height is taken only if the state survived the parent's handling and the
        // height lies between 1 and 255.
        if (StateOf(hwnd) == s && m.itemHeight > 0 && m.itemHeight < 256)
            s->itemHeight = static_cast<int>(m.itemHeight);
    }
    // The template's height is the field's and the dropped list's together.
    const int field = s->itemHeight + 6;
    // Example: itemHeight 14 and a template height of 120 give a 20-pixel field and a
    // droppedHeight of 100. It is never less than one row plus its border.
    s->droppedHeight = std::max(s->itemHeight + 2, cs.cy - field);
    SetWindowPos(hwnd, nullptr, 0, 0, cs.cx, field, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Destroy(HWND hwnd) {
    ListState* s = StateOf(hwnd);
    // The long is cleared before the drop-down is destroyed, so messages arriving meanwhile find
    // no state.
    SetWindowLongA(hwnd, kStateLong, 0);
    if (s == nullptr)
        return;
    if (s->dropDown != nullptr)
        DestroyWindow(s->dropDown);
    delete s;
}

LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // s is null before WM_CREATE has run and after WM_DESTROY, so each use below checks it.
    ListState* s = StateOf(hwnd);
    switch (msg) {
    case WM_CREATE: Create(hwnd, *reinterpret_cast<const CREATESTRUCTA*>(lParam)); return 0;
    case WM_DESTROY:
        Destroy(hwnd);
        return 0;
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE:
        // Return and Escape end the dropped list, not the dialog.
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (s != nullptr && Dropped(*s) ? DLGC_WANTALLKEYS : 0);
    case WM_SETFOCUS:
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_KILLFOCUS:
        // Focus moving into the dropped list itself leaves the list open.
        if (s != nullptr && Dropped(*s) && reinterpret_cast<HWND>(wParam) != s->dropDown)
            ShowDropDown(hwnd, *s, false, false);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (s != nullptr) {
            SetFocus(hwnd);
            ShowDropDown(hwnd, *s, !Dropped(*s), false);
        }
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (s != nullptr)
            return OnKey(hwnd, *s, wParam);
        return 0;
    case WM_CHAR:
        // Control characters are ignored. A typed character is passed to FindItem as a
        // one-character prefix, starting from the current selection.
        if (s != nullptr && wParam >= 0x20) {
            if (Dropped(*s))
                return SendMessageA(s->dropDown, WM_CHAR, wParam, lParam);
            const char prefix[2] = {static_cast<char>(wParam), 0};
            const LRESULT found = FindItem(*s, s->selection, prefix);
            if (found >= 0)
                Select(hwnd, *s, static_cast<int>(found));
        }
        return 0;
    default: break;
    }
    // Only messages in the CB_ range are handled below, and only once the state exists.
    if (s == nullptr || msg < CB_ADDSTRING || msg > CB_GETDROPPEDSTATE)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    // wParam goes through INT_PTR, so an index of -1 stays -1.
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    LRESULT result = CB_ERR;
    switch (msg) {
    case CB_ADDSTRING: result = AddItem(*s, lParam); break;
    case CB_INSERTSTRING: result = InsertItem(*s, index, lParam); break;
    case CB_DELETESTRING: result = DeleteItem(*s, index); break;
    case CB_DIR: result = ListDirectory(*s, static_cast<UINT>(wParam), reinterpret_cast<const char*>(lParam)); break;
    // Queries return straight away; only the changing cases fall through to the repaint at the
    // end.
    case CB_GETCOUNT: return static_cast<LRESULT>(s->items.size());
    case CB_GETCURSEL: return s->selection;
    case CB_GETLBTEXT: return GetItemText(*s, index, reinterpret_cast<char*>(lParam));
    case CB_GETLBTEXTLEN: return GetItemTextLength(*s, index);
    case CB_RESETCONTENT:
        s->items.clear();
        s->selection = s->hot = -1;
        s->top = 0;
        result = 0;
        break;
    case CB_FINDSTRING: return FindItem(*s, index, reinterpret_cast<const char*>(lParam));
    case CB_SELECTSTRING:
        result = FindItem(*s, index, reinterpret_cast<const char*>(lParam));
        // This selection change sends no CBN_SELCHANGE and does not repaint the drop-down list.
        if (result >= 0)
            s->selection = static_cast<int>(result);
        break;
    case CB_SETCURSEL:
        // An out-of-range index clears the selection, and the result is then -1, which is CB_ERR.
        s->selection = index >= 0 && index < static_cast<int>(s->items.size()) ? index : -1;
        result = s->selection;
        break;
    case CB_SHOWDROPDOWN:
        // The drop-down list's own ending passes whether an item was chosen.
        ShowDropDown(hwnd, *s, wParam != 0, lParam != 0);
        return TRUE;
    case CB_GETITEMDATA: return GetItemData(*s, index);
    case CB_SETITEMDATA: result = SetItemData(*s, index, lParam); break;
    case CB_GETITEMHEIGHT: return s->itemHeight;
    case CB_GETDROPPEDSTATE: return Dropped(*s) ? TRUE : FALSE;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    // After any change, both the field and an existing drop-down list are repainted.
    InvalidateRect(hwnd, nullptr, FALSE);
    if (s->dropDown != nullptr)
        InvalidateRect(s->dropDown, nullptr, FALSE);
    return result;
}

} // namespace

// CS_DBLCLKS delivers fast second clicks as WM_LBUTTONDBLCLK, which toggles the list like a single
// click. The one extra long holds the ListState pointer.
void RegisterComboBoxClass() {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ComboBoxProc;
    wc.cbWndExtra = static_cast<int>(sizeof(LONG_PTR));
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = "COMBOBOX";
    RegisterClassA(&wc);
}

} // namespace platform::lists
