// List boxes: the items and their operations, which combo boxes share, the
// directory listings of LB_DIR, and the list window itself (also the
// drop-down list of a combo box, "ComboLBox"), with its scroll bar.
#include "platform/user/Lists.h"

#include "platform/gdi.h"
#include "platform/gdi/Hooks.h"
#include "platform/kernel.h"
#include "platform/kernel/Drives.h"
#include "platform/user/Controls.h"
#include "platform/user/Painter.h"
#include "platform/user/Window.h"

#include <algorithm>
#include <cstring>

namespace platform::lists {
namespace {

using namespace colors;

// Offset of the window long that holds the ListState pointer; RegisterClasses reserves exactly one
// LONG_PTR of extra bytes, so offset 0 is the only slot.
constexpr int kStateLong = 0;
// Width of the scroll bar in pixels, and also the height of each arrow button and of the thumb.
constexpr int kScrollWidth = 16;
constexpr const char* kDropDownClass = "ComboLBox";

// True only for a window that has a class whose name matches name.
bool IsListClass(const Window& w, const char* name) { return w.cls != nullptr && w.cls->name == name; }

// The drop-down list of a combo box (which shares the combo box's items).
bool IsDropDown(HWND hwnd) {
    const Window* w = windows::Find(hwnd);
    return w != nullptr && IsListClass(*w, kDropDownClass);
}

// Compares byte by byte after folding each byte with drives::FoldNameByte; when one string is a
// prefix of the other, the shorter sorts first, so "ab" against "AB" gives 0 and "ab" against
// "abc" gives -1.
int CompareNoCase(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const uint8_t x = drives::FoldNameByte(static_cast<uint8_t>(a[i]));
        const uint8_t y = drives::FoldNameByte(static_cast<uint8_t>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Only the first strlen(prefix) bytes of text take part, so "Apple" starts with "ap".
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const size_t n = std::strlen(prefix);
    return text.size() >= n && CompareNoCase(text.substr(0, n), prefix) == 0;
}

// A list with strings, or one that is not owner-drawn, copies the LPARAM as a C string into the
// item text, and a null pointer gives empty text; an owner-drawn list without LBS_HASSTRINGS keeps
// the LPARAM itself as item data and leaves the text empty.
Item MakeItem(const ListState& s, LPARAM textOrData) {
    Item item;
    if (s.hasStrings || !s.ownerDraw) {
        const char* text = reinterpret_cast<const char*>(textOrData);
        item.text = text != nullptr ? text : "";
    } else {
        item.data = static_cast<ULONG_PTR>(textOrData);
    }
    return item;
}

bool ValidIndex(const ListState& s, int index) { return index >= 0 && index < static_cast<int>(s.items.size()); }

// ---- the list window ----

struct Geometry {
    RECT inner{};  // screen rectangle of the items
    RECT scroll{}; // screen rectangle of the scroll bar; empty without one
    // Number of whole rows that fit, never less than 1, so paging and clamping always have at
    // least one row to work with.
    int visible = 1;
};

// Insets the client rectangle by the one-pixel frame DrawField paints, then counts rows by
// rounding down: a 100-pixel client gives 98 inner pixels, and with 16-pixel items that is 6 rows.
// The scroll bar is carved off the right only when the items overflow those rows and the window
// has WS_VSCROLL.
Geometry Measure(const Window& w, const ListState& s) {
    Geometry g;
    const RECT client = windows::ClientRectOnScreen(w);
    g.inner = RECT{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    const int height = std::max(0, static_cast<int>(g.inner.bottom - g.inner.top));
    g.visible = std::max(1, height / std::max(1, s.itemHeight));
    if (static_cast<int>(s.items.size()) > g.visible && (w.style & WS_VSCROLL)) {
        g.scroll = RECT{g.inner.right - kScrollWidth, g.inner.top, g.inner.right, g.inner.bottom};
        g.inner.right -= kScrollWidth;
    }
    return g;
}

// Largest first-visible index that still fills the view: 10 items with 6 visible give 4; fewer
// items than rows give 0.
int MaxTop(const ListState& s, const Geometry& g) {
    return std::max(0, static_cast<int>(s.items.size()) - g.visible);
}

// Rows above top get a negative offset and rows past the view lie below inner, so callers must
// clip or test visibility themselves.
RECT ItemBox(const Geometry& g, const ListState& s, int index) {
    const int y = g.inner.top + (index - s.top) * s.itemHeight;
    return RECT{g.inner.left, y, g.inner.right, y + s.itemHeight};
}

// Four rows, row r being 2r+1 pixels wide around cx; the up arrow widens downward from cy-2 and
// the down arrow widens upward from cy+1.
void DrawArrow(const ClippedPainter& p, const RECT& box, bool up) {
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    for (int row = 0; row < 4; ++row) {
        const int y = up ? cy - 2 + row : cy + 1 - row;
        p.Fill(RECT{cx - row, y, cx + row + 1, y + 1}, kBlack);
    }
}

// The thumb moves over the gap between the arrows minus its own height, in proportion to top over
// MaxTop: with a 98-pixel bar the gap is 66 and the track 50, so top 2 of range 4 puts the thumb
// 25 pixels below the up arrow.
void PaintScrollBar(const ClippedPainter& p, const Geometry& g, const ListState& s) {
    const RECT& r = g.scroll;
    p.Fill(r, kFace);
    const RECT up{r.left, r.top, r.right, r.top + kScrollWidth};
    const RECT down{r.left, r.bottom - kScrollWidth, r.right, r.bottom};
    p.Bevel(up, false);
    p.Bevel(down, false);
    DrawArrow(p, up, true);
    DrawArrow(p, down, false);
    const int track = std::max(0, static_cast<int>(down.top - up.bottom) - kScrollWidth);
    const int range = MaxTop(s, g);
    const int y = up.bottom + (range > 0 ? track * s.top / range : 0);
    p.Bevel(RECT{r.left, y, r.right, y + kScrollWidth}, false);
}

void Paint(HWND hwnd) {
    RECT client{};
    const RectList region = controls::PaintRegion(hwnd, client);
    Window* w = windows::Find(hwnd);
    ListState* s = StateOf(hwnd);
    if (region.IsEmpty() || w == nullptr || s == nullptr)
        return;
    const ClippedPainter p(region);
    DrawField(region, client);
    const Geometry g = Measure(*w, *s);
    if (!IsEmpty(g.scroll))
        PaintScrollBar(p, g, *s);
    // The drop-down list's items belong to its combo box, so owner drawing and the enabled test
    // use the combo box as the control.
    const bool dropDown = IsDropDown(hwnd);
    const HWND control = dropDown ? s->comboBox : hwnd;
    const bool focused = GetFocus() == hwnd;
    // In a drop-down list the highlighted row is the hot item that follows the mouse and keys, not
    // the committed selection.
    const int marked = dropDown ? s->hot : s->selection;
    for (int i = s->top; i < static_cast<int>(s->items.size()) && i < s->top + g.visible; ++i) {
        const RECT box = ItemBox(g, *s, i);
        const bool selected = i == marked;
        if (s->ownerDraw) {
            // Owner drawing receives client coordinates, so the screen box is shifted back by the
            // client origin.
            const RECT local = Offset(box, -client.left, -client.top);
            UINT state = selected ? ODS_SELECTED : 0;
            if (focused && selected)
                state |= ODS_FOCUS;
            if (!IsWindowEnabled(control))
                state |= ODS_DISABLED;
            OwnerDrawItem(hwnd, control, *s, i, local, ODA_DRAWENTIRE, state);
            // WM_DRAWITEM runs the parent's handler, which may destroy this window or replace its
            // state; painting stops rather than touch s afterwards.
            if (windows::Find(hwnd) == nullptr || StateOf(hwnd) != s)
                return;
        } else {
            // Clipping to inner keeps text off the frame and the scroll bar.
            RectList clip = region;
            clip.Intersect(g.inner);
            DrawPlainItem(clip, box, s->items[static_cast<size_t>(i)].text, selected, IsWindowEnabled(hwnd) != 0);
            if (focused && selected)
                ClippedPainter(clip).DottedFrame(box, kWhite);
        }
    }
}

// Only windows with LBS_NOTIFY notify; the parent gets WM_COMMAND with the control ID in the low
// word and the code in the high word.
void Notify(HWND hwnd, WORD code) {
    const Window* w = windows::Find(hwnd);
    if (w == nullptr || !(w->style & LBS_NOTIFY))
        return;
    SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), code),
                 reinterpret_cast<LPARAM>(hwnd));
}

// Scrolls so that the item shows.
void ShowItem(const Window& w, ListState& s, int index) {
    if (!ValidIndex(s, index))
        return;
    // Scrolls the least amount: with top 0, 6 rows visible and index 8, top becomes 3; the clamp
    // then keeps top within 0..MaxTop.
    const Geometry g = Measure(w, s);
    if (index < s.top)
        s.top = index;
    else if (index >= s.top + g.visible)
        s.top = index - g.visible + 1;
    s.top = std::clamp(s.top, 0, MaxTop(s, g));
}

// While WM_SETREDRAW has turned drawing off, no repaint is requested; turning it back on
// invalidates through the WM_SETREDRAW case.
void Invalidate(HWND hwnd, const ListState& s) {
    if (s.redraw)
        InvalidateRect(hwnd, nullptr, FALSE);
}

// The mark moves to the item: the selection of a list box, the item under the
// keys of a drop-down list. Answers whether it changed.
bool MoveMark(HWND hwnd, ListState& s, int index) {
    const Window* w = windows::Find(hwnd);
    if (w == nullptr || !ValidIndex(s, index))
        return false;
    // A reference lets the same code move either the selection or the hot item.
    int& mark = IsDropDown(hwnd) ? s.hot : s.selection;
    // Scrolling and repainting happen even when the mark stays put, so marking the current item
    // again still brings it into view.
    ShowItem(*w, s, index);
    Invalidate(hwnd, s);
    if (mark == index)
        return false;
    mark = index;
    return true;
}

// Gives -1 outside the item area (the frame and scroll bar included) and below the last item; with
// inner.top 100, 16-pixel rows and top 3, y 135 gives 3 + 2 = 5.
int ItemAt(const Window& w, const ListState& s, POINT screen) {
    const Geometry g = Measure(w, s);
    if (!Contains(g.inner, screen))
        return -1;
    const int index = s.top + (screen.y - g.inner.top) / std::max(1, s.itemHeight);
    return ValidIndex(s, index) ? index : -1;
}

// A click on the scroll bar: the arrows step by one, the track by a page.
void ClickScrollBar(HWND hwnd, ListState& s, const Geometry& g, POINT screen) {
    // The top and bottom kScrollWidth pixels are the arrows. The thumb position is worked out as
    // in PaintScrollBar (bar height minus three button heights), and a click above it pages up by
    // visible rows, at or below it pages down. For example, top 4 with 6 rows visible moves to -2
    // or 10 before the clamp into 0..range.
    const int range = MaxTop(s, g);
    int top = s.top;
    if (screen.y < g.scroll.top + kScrollWidth)
        --top;
    else if (screen.y >= g.scroll.bottom - kScrollWidth)
        ++top;
    else {
        const int track = std::max(1, static_cast<int>(g.scroll.bottom - g.scroll.top) - 3 * kScrollWidth);
        const int thumb = static_cast<int>(g.scroll.top) + kScrollWidth + (range > 0 ? track * s.top / range : 0);
        top += screen.y < thumb ? -g.visible : g.visible;
    }
    s.top = std::clamp(top, 0, range);
    Invalidate(hwnd, s);
}

// The drop-down list of a combo box ends: with the item chosen or none.
void CloseDropDown(ListState& s, bool choose) { SendMessageA(s.comboBox, CB_SHOWDROPDOWN, FALSE, choose ? 1 : 0); }

LRESULT OnMouse(HWND hwnd, UINT msg, LPARAM lParam) {
    Window* w = windows::Find(hwnd);
    ListState* s = StateOf(hwnd);
    if (w == nullptr || s == nullptr)
        return 0;
    // Mouse positions arrive in client coordinates, while Geometry works on screen coordinates.
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(hwnd, &pt);
    const Geometry g = Measure(*w, *s);
    const bool dropDown = IsDropDown(hwnd);
    if (dropDown) {
        // The drop-down list holds the mouse while it is open: a click
        // outside it closes it, a release over an item chooses that item.
        RECT whole{};
        // The window rectangle includes the frame, so a press inside the window but off the scroll
        // bar does nothing until the release.
        GetWindowRect(hwnd, &whole);
        const int index = ItemAt(*w, *s, pt);
        switch (msg) {
        case WM_MOUSEMOVE:
            if (index >= 0)
                MoveMark(hwnd, *s, index);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (!Contains(whole, pt))
                CloseDropDown(*s, false);
            else if (!IsEmpty(g.scroll) && Contains(g.scroll, pt))
                ClickScrollBar(hwnd, *s, g, pt);
            return 0;
        case WM_LBUTTONUP:
            // A release away from any item leaves the list open.
            if (index >= 0) {
                MoveMark(hwnd, *s, index);
                CloseDropDown(*s, true);
            }
            return 0;
        default: return 0;
        }
    }
    // A plain list box acts only on presses; moves and releases are ignored.
    if (msg != WM_LBUTTONDOWN && msg != WM_LBUTTONDBLCLK)
        return 0;
    // Focus is taken first, so the repaint queued by MoveMark already draws the focus frame.
    SetFocus(hwnd);
    if (!IsEmpty(g.scroll) && Contains(g.scroll, pt)) {
        ClickScrollBar(hwnd, *s, g, pt);
        return 0;
    }
    const int index = ItemAt(*w, *s, pt);
    if (index < 0)
        return 0;
    // LBN_SELCHANGE goes out only when the selection really changed, while a double click on the
    // selected item still sends LBN_DBLCLK.
    if (MoveMark(hwnd, *s, index))
        Notify(hwnd, LBN_SELCHANGE);
    // The parent's LBN_SELCHANGE handler may destroy the list, so the window is looked up again
    // before the second notification.
    if (msg == WM_LBUTTONDBLCLK && windows::Find(hwnd) != nullptr)
        Notify(hwnd, LBN_DBLCLK);
    return 0;
}

LRESULT OnKey(HWND hwnd, WPARAM key) {
    Window* w = windows::Find(hwnd);
    ListState* s = StateOf(hwnd);
    // With no items every key is ignored, the closing keys of a drop-down list included.
    if (w == nullptr || s == nullptr || s->items.empty())
        return 0;
    const bool dropDown = IsDropDown(hwnd);
    if (dropDown && (key == VK_RETURN || key == VK_ESCAPE || key == VK_F4)) {
        CloseDropDown(*s, key != VK_ESCAPE);
        return 0;
    }
    const Geometry g = Measure(*w, *s);
    const int last = static_cast<int>(s->items.size()) - 1;
    const int current = dropDown ? s->hot : s->selection;
    int index = current;
    switch (key) {
    // With no mark (-1), both Up and Down land on item 0. Page keys move visible-1 rows so that
    // one row stays in view: current 2 with 6 visible pages down to 7. Every result is clamped
    // into 0..last.
    case VK_UP: index = current < 0 ? 0 : current - 1; break;
    case VK_DOWN: index = current + 1; break;
    case VK_PRIOR: index = current - g.visible + 1; break;
    case VK_NEXT: index = current + g.visible - 1; break;
    case VK_HOME: index = 0; break;
    case VK_END: index = last; break;
    default: return 0;
    }
    // A drop-down list does not notify; its combo box learns of the choice when the list closes.
    if (MoveMark(hwnd, *s, std::clamp(index, 0, last)) && !dropDown)
        Notify(hwnd, LBN_SELCHANGE);
    return 0;
}

// A typed character marks the next item that begins with it.
LRESULT OnChar(HWND hwnd, WPARAM ch) {
    ListState* s = StateOf(hwnd);
    // Control characters below 0x20 are ignored, and only the low byte of ch forms the one-letter
    // prefix.
    if (s == nullptr || ch < 0x20)
        return 0;
    const char prefix[2] = {static_cast<char>(ch), 0};
    const int current = IsDropDown(hwnd) ? s->hot : s->selection;
    // The search starts after the current mark and wraps, so typing the same letter again steps
    // through the items that begin with it.
    const LRESULT found = FindItem(*s, current, prefix);
    if (found >= 0 && MoveMark(hwnd, *s, static_cast<int>(found)) && !IsDropDown(hwnd))
        Notify(hwnd, LBN_SELCHANGE);
    return 0;
}

void Create(HWND hwnd, const CREATESTRUCTA& cs) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr)
        return;
    // A drop-down list gets no state of its own; lpCreateParams names the combo box, whose
    // ListState it shares and which records this window in dropDown.
    if (IsListClass(*w, kDropDownClass)) {
        // The drop-down list shows its combo box's items.
        const HWND combo = static_cast<HWND>(cs.lpCreateParams);
        if (ListState* owner = StateOf(combo)) {
            owner->dropDown = hwnd;
            SetWindowLongA(hwnd, kStateLong, reinterpret_cast<LONG_PTR>(owner));
        }
        return;
    }
    // A list box owns its state from here until Destroy deletes it.
    auto* s = new ListState;
    s->sorted = (w->style & LBS_SORT) != 0;
    s->ownerDraw = (w->style & LBS_OWNERDRAWFIXED) != 0;
    s->hasStrings = (w->style & LBS_HASSTRINGS) != 0;
    s->itemHeight = DefaultItemHeight();
    SetWindowLongA(hwnd, kStateLong, reinterpret_cast<LONG_PTR>(s));
    // An owner-drawn list asks its parent for the row height, with the default filled in
    // beforehand. The answer is kept only if it lies in 1..255 and the state is still the same,
    // since the parent's handler may have destroyed the window.
    if (s->ownerDraw) {
        MEASUREITEMSTRUCT m{ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(hwnd)), 0, 0,
                            static_cast<UINT>(s->itemHeight), 0};
        SendMessageA(GetParent(hwnd), WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
        if (StateOf(hwnd) == s && m.itemHeight > 0 && m.itemHeight < 256)
            s->itemHeight = static_cast<int>(m.itemHeight);
    }
}

void Destroy(HWND hwnd) {
    Window* w = windows::Find(hwnd);
    ListState* s = StateOf(hwnd);
    // The long is cleared first, so StateOf returns null for the rest of the destruction.
    SetWindowLongA(hwnd, kStateLong, 0);
    if (w == nullptr || s == nullptr)
        return;
    // A drop-down list only unlinks itself from the shared state; the combo box keeps ownership.
    if (IsListClass(*w, kDropDownClass)) {
        if (s->dropDown == hwnd)
            s->dropDown = nullptr;
        return;
    }
    delete s;
}

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    ListState* s = StateOf(hwnd);
    switch (msg) {
    case WM_CREATE: Create(hwnd, *reinterpret_cast<const CREATESTRUCTA*>(lParam)); return 0;
    case WM_NCDESTROY: Destroy(hwnd); return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_PAINT: Paint(hwnd); return 0;
    // Erasing is skipped because Paint fills the whole field itself.
    case WM_ERASEBKGND: return 1;
    // Asks a dialog to pass arrows and characters to the list instead of using them for
    // navigation.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    // Focus and enabled state change how rows look, so the window is repainted even while drawing
    // is off.
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_SETREDRAW:
        if (s != nullptr) {
            s->redraw = wParam != 0;
            Invalidate(hwnd, *s);
        }
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP: return OnMouse(hwnd, msg, lParam);
    case WM_KEYDOWN: return OnKey(hwnd, wParam);
    case WM_CHAR: return OnChar(hwnd, wParam);
    case WM_CAPTURECHANGED:
        // The drop-down list loses the mouse to another window: it closes.
        if (s != nullptr && IsDropDown(hwnd) && IsWindowVisible(hwnd) && reinterpret_cast<HWND>(lParam) != hwnd)
            CloseDropDown(*s, false);
        return 0;
    default: break;
    }
    // Only LB_ codes between LB_ADDSTRING and LB_GETITEMHEIGHT are handled below, and only for
    // windows that have state; everything else goes to DefWindowProcA.
    if (s == nullptr || msg < LB_ADDSTRING || msg > LB_GETITEMHEIGHT)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    // Going through INT_PTR keeps a wParam of -1 as index -1.
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    LRESULT result = LB_ERR;
    switch (msg) {
    case LB_ADDSTRING: result = AddItem(*s, lParam); break;
    case LB_INSERTSTRING: result = InsertItem(*s, index, lParam); break;
    case LB_DELETESTRING: result = DeleteItem(*s, index); break;
    case LB_RESETCONTENT:
        s->items.clear();
        s->selection = s->hot = -1;
        s->top = 0;
        result = 0;
        break;
    // An invalid index, such as -1, clears the selection and answers LB_ERR; no notification is
    // sent.
    case LB_SETCURSEL:
        if (Window* w = windows::Find(hwnd); w != nullptr && ValidIndex(*s, index)) {
            s->selection = index;
            ShowItem(*w, *s, index);
            result = index;
        } else {
            s->selection = -1;
        }
        break;
    case LB_GETCURSEL: result = s->selection; break;
    // Read-only queries return at once, so they request no repaint.
    case LB_GETTEXT: return GetItemText(*s, index, reinterpret_cast<char*>(lParam));
    case LB_GETTEXTLEN: return GetItemTextLength(*s, index);
    case LB_GETCOUNT: return static_cast<LRESULT>(s->items.size());
    case LB_SELECTSTRING:
        result = FindItem(*s, index, reinterpret_cast<const char*>(lParam));
        // Goes through LB_SETCURSEL, so scrolling, the answer and the repaint match a direct
        // selection.
        if (result >= 0)
            return SendMessageA(hwnd, LB_SETCURSEL, static_cast<WPARAM>(result), 0);
        return LB_ERR;
    case LB_DIR: result = ListDirectory(*s, static_cast<UINT>(wParam), reinterpret_cast<const char*>(lParam)); break;
    case LB_GETTOPINDEX: return s->top;
    case LB_FINDSTRING: return FindItem(*s, index, reinterpret_cast<const char*>(lParam));
    case LB_SETTOPINDEX:
        if (Window* w = windows::Find(hwnd); w != nullptr && ValidIndex(*s, index)) {
            // Clamped so that the last page stays full: with 10 items and 6 visible, index 8
            // becomes 4.
            s->top = std::min(index, MaxTop(*s, Measure(*w, *s)));
            result = 0;
        }
        break;
    case LB_GETITEMRECT:
        // The rectangle is in client coordinates; rows out of view give rectangles outside the
        // client area.
        if (Window* w = windows::Find(hwnd); w != nullptr && ValidIndex(*s, index) && lParam != 0) {
            const RECT client = windows::ClientRectOnScreen(*w);
            *reinterpret_cast<RECT*>(lParam) = Offset(ItemBox(Measure(*w, *s), *s, index), -client.left, -client.top);
            return 1;
        }
        return LB_ERR;
    case LB_GETITEMDATA: return GetItemData(*s, index);
    case LB_SETITEMDATA: result = SetItemData(*s, index, lParam); break;
    // Heights are limited to 1..255, the same range accepted from WM_MEASUREITEM.
    case LB_SETITEMHEIGHT:
        if (lParam <= 0 || lParam > 255)
            return LB_ERR;
        s->itemHeight = static_cast<int>(lParam);
        result = 0;
        break;
    case LB_GETITEMHEIGHT: return s->itemHeight;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    // Each changing message ends with a repaint request, subject to the redraw flag.
    Invalidate(hwnd, *s);
    return result;
}

} // namespace

// Answers only for the three list classes; the long holds either a ListState pointer or 0.
ListState* StateOf(HWND hwnd) {
    const Window* w = windows::Find(hwnd);
    if (w == nullptr || w->cls == nullptr ||
        (w->cls->name != "LISTBOX" && w->cls->name != "COMBOBOX" && w->cls->name != kDropDownClass))
        return nullptr;
    return reinterpret_cast<ListState*>(GetWindowLongA(hwnd, kStateLong));
}

// A sorted list inserts after the items already equal to the new one (upper_bound), so equal texts
// keep the order they were added in. Owner-drawn items without strings all compare equal and go to
// the end. The selection shifts to stay on its item: selection 2 with a new item at 1 becomes 3.
LRESULT AddItem(ListState& s, LPARAM textOrData) {
    Item item = MakeItem(s, textOrData);
    auto at = s.items.end();
    if (s.sorted)
        at = std::upper_bound(s.items.begin(), s.items.end(), item,
                              [](const Item& a, const Item& b) { return CompareNoCase(a.text, b.text) < 0; });
    const auto index = at - s.items.begin();
    s.items.insert(at, std::move(item));
    if (s.selection >= index)
        ++s.selection;
    return static_cast<LRESULT>(index);
}

// Index -1 appends, and sorting is not applied; the selection shifts as in AddItem.
LRESULT InsertItem(ListState& s, int index, LPARAM textOrData) {
    if (index == -1)
        index = static_cast<int>(s.items.size());
    if (index < 0 || index > static_cast<int>(s.items.size()))
        return LB_ERR;
    s.items.insert(s.items.begin() + index, MakeItem(s, textOrData));
    if (s.selection >= index)
        ++s.selection;
    return index;
}

// Deleting the selected item clears the selection. The hot item is reset, top is kept at or below
// the new last index, and the answer is the number of items left.
LRESULT DeleteItem(ListState& s, int index) {
    if (!ValidIndex(s, index))
        return LB_ERR;
    s.items.erase(s.items.begin() + index);
    if (s.selection == index)
        s.selection = -1;
    else if (s.selection > index)
        --s.selection;
    s.hot = -1;
    s.top = std::min(s.top, std::max(0, static_cast<int>(s.items.size()) - 1));
    return static_cast<LRESULT>(s.items.size());
}

// Copies the text with its terminator and answers the length without it.
LRESULT GetItemText(const ListState& s, int index, char* buffer) {
    if (!ValidIndex(s, index) || buffer == nullptr)
        return LB_ERR;
    const std::string& text = s.items[static_cast<size_t>(index)].text;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
}

LRESULT GetItemTextLength(const ListState& s, int index) {
    return ValidIndex(s, index) ? static_cast<LRESULT>(s.items[static_cast<size_t>(index)].text.size()) : LB_ERR;
}

// Searches the items after start and wraps around; a start of -1 or one out of range begins at 0.
// With 5 items and start 3 the order is 4, 0, 1, 2, 3, so the start item is tried last.
LRESULT FindItem(const ListState& s, int start, const char* prefix) {
    const int count = static_cast<int>(s.items.size());
    if (prefix == nullptr || count == 0)
        return LB_ERR;
    if (start < -1 || start >= count)
        start = -1;
    for (int n = 1; n <= count; ++n) {
        const int i = (start + n) % count;
        if (StartsWithNoCase(s.items[static_cast<size_t>(i)].text, prefix))
            return i;
    }
    return LB_ERR;
}

LRESULT GetItemData(const ListState& s, int index) {
    return ValidIndex(s, index) ? static_cast<LRESULT>(s.items[static_cast<size_t>(index)].data) : LB_ERR;
}

LRESULT SetItemData(ListState& s, int index, LPARAM data) {
    if (!ValidIndex(s, index))
        return LB_ERR;
    s.items[static_cast<size_t>(index)].data = static_cast<ULONG_PTR>(data);
    return 0;
}

// Adds files first, then folders in brackets, then drive entries "[-x-]", each through AddItem, so
// a sorted list interleaves them. The answer is the index of the last item added, or LB_ERR when
// none was added. DDL_EXCLUSIVE without DDL_DIRECTORY skips the search, leaving only drives.
LRESULT ListDirectory(ListState& s, UINT attributes, const char* pattern) {
    LRESULT last = LB_ERR;
    const bool exclusive = (attributes & DDL_EXCLUSIVE) != 0;
    if (pattern != nullptr && (!exclusive || (attributes & DDL_DIRECTORY))) {
        _finddata_t found{};
        const intptr_t search = _findfirst(pattern, &found);
        // A failed search is an error unless nothing matched or drives are also wanted.
        if (search == -1 && GetLastError() != ERROR_FILE_NOT_FOUND && !(attributes & DDL_DRIVES))
            return LB_ERR;
        std::vector<std::string> files, folders;
        // The loop runs while _findnext returns 0, and not at all when _findfirst failed.
        for (int more = search == -1 ? -1 : 0; more == 0; more = _findnext(search, &found)) {
            if (found.attrib & _A_SUBDIR)
                folders.push_back(std::string("[") + found.name + "]");
            else
                files.push_back(found.name);
        }
        if (search != -1)
            _findclose(search);
        if (!exclusive)
            for (const std::string& f : files)
                last = AddItem(s, reinterpret_cast<LPARAM>(f.c_str()));
        if (attributes & DDL_DIRECTORY)
            for (const std::string& f : folders)
                last = AddItem(s, reinterpret_cast<LPARAM>(f.c_str()));
    }
    if (attributes & DDL_DRIVES) {
        const DWORD mask = GetLogicalDrives();
        // Bit i of the drive mask stands for the drive letter 'a' + i.
        for (int i = 0; i < 26; ++i) {
            if (!(mask & (DWORD(1) << i)))
                continue;
            const std::string entry = std::string("[-") + static_cast<char>('a' + i) + "-]";
            last = AddItem(s, reinterpret_cast<LPARAM>(entry.c_str()));
        }
    }
    return last;
}

// The text height of "Ay", which covers both ascender and descender, plus 2 pixels, but never less
// than 14.
int DefaultItemHeight() { return std::max(14, static_cast<int>(gdi::DialogTextExtent("Ay").cy) + 2); }

// A white field with grey top and left lines and face-coloured bottom and right lines, giving a
// sunken one-pixel edge.
void DrawField(const RectList& clip, const RECT& box) {
    const ClippedPainter p(clip);
    p.Fill(box, kWhite);
    p.Fill(RECT{box.left, box.top, box.right, box.top + 1}, kGrey);
    p.Fill(RECT{box.left, box.top, box.left + 1, box.bottom}, kGrey);
    p.Fill(RECT{box.left, box.bottom - 1, box.right, box.bottom}, kFace);
    p.Fill(RECT{box.right - 1, box.top, box.right, box.bottom}, kFace);
}

// The text is inset 2 pixels on the left and 1 on the right, and drawn once for each rectangle of
// clip. Disabled grey takes precedence over the selection colours.
void DrawPlainItem(const RectList& clip, const RECT& box, const std::string& text, bool selected, bool enabled) {
    ClippedPainter(clip).Fill(box, selected ? kNavy : kWhite);
    const RECT area{box.left + 2, box.top, box.right - 1, box.bottom};
    const uint8_t ink = !enabled ? kGrey : (selected ? kWhite : kBlack);
    for (const RECT& r : clip.Rects())
        gdi::DrawDialogText(area, text, ink, r, false, false, true);
}

// The DC comes from shownIn (a drop-down list paints in its own window), while the parent is told
// about control. An invalid index such as -1 sends item data 0.
void OwnerDrawItem(HWND shownIn, HWND control, const ListState& s, int index, const RECT& rect, UINT action,
                   UINT state) {
    const Window* c = windows::Find(control);
    if (c == nullptr)
        return;
    DRAWITEMSTRUCT d{};
    d.CtlType = IsListClass(*c, "COMBOBOX") ? ODT_COMBOBOX : ODT_LISTBOX;
    d.CtlID = static_cast<UINT>(GetDlgCtrlID(control));
    d.itemID = static_cast<UINT>(index);
    d.itemAction = action;
    d.itemState = state;
    d.hwndItem = control;
    d.rcItem = rect;
    d.itemData = ValidIndex(s, index) ? s.items[static_cast<size_t>(index)].data : 0;
    d.hDC = GetDC(shownIn);
    if (d.hDC == nullptr)
        return;
    HGDIOBJ font = SelectObject(d.hDC, GetStockObject(DEFAULT_GUI_FONT));
    SendMessageA(GetParent(control), WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
    // The parent's WM_DRAWITEM handler may destroy shownIn, so the font is restored and the DC
    // released only if the window still exists.
    if (IsWindow(shownIn)) {
        SelectObject(d.hDC, font);
        ReleaseDC(shownIn, d.hDC);
    }
}

// Both classes share ListBoxProc; CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to arrive, and one
// LONG_PTR of extra bytes holds the state pointer.
void RegisterClasses() {
    for (const char* name : {"LISTBOX", kDropDownClass}) {
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = ListBoxProc;
        wc.cbWndExtra = static_cast<int>(sizeof(LONG_PTR));
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = name;
        RegisterClassA(&wc);
    }
    RegisterComboBoxClass();
    RegisterEditClass();
}

} // namespace platform::lists

// Reports 0..MaxTop for the vertical bar of a list box with WS_VSCROLL. Drop-down lists and other
// windows answer TRUE with 0..0, and FALSE comes only for null outputs or an unknown window.
BOOL GetScrollRange(HWND hwnd, int bar, LPINT minimum, LPINT maximum) {
    using namespace platform;
    if (minimum == nullptr || maximum == nullptr)
        return FALSE;
    *minimum = *maximum = 0;
    const Window* w = windows::Find(hwnd);
    if (w == nullptr)
        return FALSE;
    const lists::ListState* s = lists::StateOf(hwnd);
    if (bar == SB_VERT && s != nullptr && !lists::IsDropDown(hwnd) && (w->style & WS_VSCROLL))
        *maximum = std::max(0, static_cast<int>(s->items.size()) - lists::Measure(*w, *s).visible);
    return TRUE;
}
