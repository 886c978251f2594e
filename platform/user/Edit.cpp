// One-line edit fields: typed text with a caret and a selection, scrolled
// sideways to keep the caret in view.
#include "platform/user/Lists.h"

#include "platform/gdi/Hooks.h"
#include "platform/user/Controls.h"
#include "platform/user/Painter.h"
#include "platform/user/Window.h"

#include <algorithm>

namespace platform::lists {
namespace {

using namespace colors;

// Holds per-field state reached through the window long. The caret, anchor and first index are
// byte offsets into the window text, and limit caps its length.
struct EditState {
    size_t caret = 0;
    size_t anchor = 0; // the selection runs between the anchor and the caret
    size_t first = 0;  // the first character shown
    size_t limit = 30000;
};

constexpr int kStateLong = 0;
constexpr int kMargin = 3;

// Returns null before WM_CREATE and after WM_NCDESTROY, so every caller checks the result.
EditState* EditOf(HWND hwnd) { return reinterpret_cast<EditState*>(GetWindowLongA(hwnd, kStateLong)); }

std::string& TextOf(HWND hwnd) {
    // A window that Find cannot resolve yields a shared static empty string, so callers can read
    // the text without a null check.
    static std::string none;
    Window* w = windows::Find(hwnd);
    return w != nullptr ? w->text : none;
}

int Width(std::string_view text) { return static_cast<int>(gdi::DialogTextExtent(text).cx); }

RECT TextArea(HWND hwnd) {
    RECT client{};
    if (const Window* w = windows::Find(hwnd))
        client = windows::ClientRectOnScreen(*w);
    // The text area is the client rectangle in screen coordinates, inset by kMargin on each side
    // and 2 at the top and bottom.
    return RECT{client.left + kMargin, client.top + 2, client.right - kMargin, client.bottom - 2};
}

// Keeps the caret inside the field, and the caret mark where the caret is.
void Follow(HWND hwnd, EditState& e) {
    const std::string& text = TextOf(hwnd);
    const RECT area = TextArea(hwnd);
    // The width is kept at least 1; the loop still ends because first cannot pass the caret.
    const int width = std::max(1, static_cast<int>(area.right - area.left));
    // A caret left of the first shown character scrolls back to it. Then first advances one
    // character at a time until the text up to the caret fits. With 10-pixel characters, width 50
    // and caret 7, first stops at 2.
    e.first = std::min(e.first, e.caret);
    while (e.first < e.caret && Width(std::string_view(text).substr(e.first, e.caret - e.first)) > width)
        ++e.first;
    if (GetFocus() == hwnd) {
        RECT client{};
        GetClientRect(hwnd, &client);
        // The caret mark goes at the margin plus the width of the shown text before the caret, in
        // client coordinates, at a fixed y of 2.
        const int x = kMargin + Width(std::string_view(text).substr(e.first, e.caret - e.first));
        SetCaretPos(x, 2);
    }
    // The field is always repainted because the selection or the scroll may have changed.
    InvalidateRect(hwnd, nullptr, FALSE);
}

void Paint(HWND hwnd) {
    RECT client{};
    const RectList region = controls::PaintRegion(hwnd, client);
    EditState* e = EditOf(hwnd);
    if (region.IsEmpty() || e == nullptr)
        return;
    DrawField(region, client);
    const std::string& text = TextOf(hwnd);
    const RECT area = TextArea(hwnd);
    RectList clip = region;
    clip.Intersect(area);
    const size_t from = std::min(e->anchor, e->caret), to = std::max(e->anchor, e->caret);
    const bool focused = GetFocus() == hwnd;
    const uint8_t ink = IsWindowEnabled(hwnd) ? kBlack : kGrey;
    // The text before the selection, the selection, and the text after it.
    int x = area.left;
    // The selection bounds are clamped to first so that text scrolled off to the left is not
    // drawn. For example, first 4 and selection 2..6 give cuts 4,4,6,size: nothing before, and
    // characters 4 and 5 selected.
    const size_t cuts[] = {e->first, std::max(from, e->first), std::max(to, e->first), text.size()};
    for (int part = 0; part < 3; ++part) {
        const std::string_view piece = std::string_view(text).substr(cuts[part], cuts[part + 1] - cuts[part]);
        const int w = Width(piece);
        // The selection is highlighted only while the field has the focus; otherwise it is drawn
        // like the rest.
        const bool marked = part == 1 && focused && !piece.empty();
        if (marked)
            ClippedPainter(clip).Fill(RECT{x, area.top, x + w, area.bottom}, kNavy);
        for (const RECT& r : clip.Rects())
            gdi::DrawDialogText(RECT{x, area.top, area.right, area.bottom}, piece, marked ? kWhite : ink, r, false, false,
                                true);
        x += w;
    }
}

void Changed(HWND hwnd) {
    // Tells the parent about each change made by typing or deleting.
    SendMessageA(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(hwnd)), EN_CHANGE),
                 reinterpret_cast<LPARAM>(hwnd));
}

// Puts the text in place of the selection.
void Replace(HWND hwnd, EditState& e, std::string_view with) {
    std::string& text = TextOf(hwnd);
    const size_t from = std::min(e.anchor, e.caret), to = std::max(e.anchor, e.caret);
    // An edit that would exceed the limit is dropped whole, not shortened. With limit 10, 9
    // characters and an empty selection, a 2-character insertion gives 11 and nothing happens.
    if (text.size() - (to - from) + with.size() > e.limit)
        return;
    text.replace(from, to - from, with);
    // Afterwards the selection collapses to just after the inserted text.
    e.caret = e.anchor = from + with.size();
    Follow(hwnd, e);
    Changed(hwnd);
}

void OnKey(HWND hwnd, EditState& e, WPARAM key) {
    const std::string& text = TextOf(hwnd);
    // Shift keeps the anchor where it is, so movement extends the selection instead of collapsing
    // it.
    const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    size_t caret = e.caret;
    switch (key) {
    case VK_LEFT: caret = caret > 0 ? caret - 1 : 0; break;
    case VK_RIGHT: caret = std::min(text.size(), caret + 1); break;
    case VK_HOME: caret = 0; break;
    case VK_END: caret = text.size(); break;
    case VK_DELETE:
        // Delete with no selection first widens it by one character to the right; at the end of
        // the text nothing is removed.
        if (e.anchor == e.caret && e.caret < text.size())
            ++e.anchor;
        Replace(hwnd, e, "");
        return;
    default: return;
    }
    e.caret = caret;
    if (!shift)
        e.anchor = caret;
    Follow(hwnd, e);
}

void OnChar(HWND hwnd, EditState& e, WPARAM ch) {
    // Backspace (8) with no selection first widens it by one character to the left, then removes
    // it.
    if (ch == 8) {
        if (e.anchor == e.caret && e.caret > 0)
            --e.anchor;
        Replace(hwnd, e, "");
        return;
    }
    if (ch < 0x20 || ch == 0x7F || ch > 0xFF)
        return; // Return, Escape and Tab belong to the dialog
    const char c = static_cast<char>(ch);
    Replace(hwnd, e, std::string_view(&c, 1));
}

// Finds the caret index nearest clientX by stepping past each character whose middle lies at or
// left of x. With 10-pixel characters, margin 3 and x=20, the tests give 8, then 18, then 28, so
// the result is 2.
size_t CharAt(HWND hwnd, const EditState& e, int clientX) {
    const std::string& text = TextOf(hwnd);
    size_t i = e.first;
    while (i < text.size() && kMargin + Width(std::string_view(text).substr(e.first, i + 1 - e.first)) -
                                      Width(std::string_view(text).substr(i, 1)) / 2 <=
                                  clientX)
        ++i;
    return i;
}

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    EditState* e = EditOf(hwnd);
    switch (msg) {
    case WM_CREATE: {
        auto* state = new EditState;
        // The caret starts after any text the field was created with.
        state->caret = state->anchor = TextOf(hwnd).size();
        SetWindowLongA(hwnd, kStateLong, reinterpret_cast<LONG_PTR>(state));
        return 0;
    }
    case WM_NCDESTROY:
        // The long is cleared before the state is freed, so later EditOf calls return null.
        SetWindowLongA(hwnd, kStateLong, 0);
        delete e;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    // The field wants characters and arrows and leaves Tab, Enter and Escape to the dialog.
    // DLGC_HASSETSEL makes a Tab into the field select all of its text.
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETFOCUS:
        // The caret is 1 pixel wide and as tall as dialog text.
        CreateCaret(hwnd, nullptr, 1, static_cast<int>(gdi::DialogTextExtent("Ay").cy));
        ShowCaret(hwnd);
        if (e != nullptr)
            Follow(hwnd, *e);
        return 0;
    case WM_KILLFOCUS:
        DestroyCaret();
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(hwnd);
        if ((e = EditOf(hwnd)) != nullptr) {
            e->caret = e->anchor = CharAt(hwnd, *e, GET_X_LPARAM(lParam));
            Follow(hwnd, *e);
        }
        return 0;
    case WM_KEYDOWN:
        if (e != nullptr)
            OnKey(hwnd, *e, wParam);
        return 0;
    case WM_CHAR:
        if (e != nullptr)
            OnChar(hwnd, *e, wParam);
        return 0;
    case WM_SETTEXT: {
        // The text is stored first; then the caret moves to its end and the scroll resets.
        const LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
        if (e != nullptr) {
            e->caret = e->anchor = TextOf(hwnd).size();
            e->first = 0;
            Follow(hwnd, *e);
        }
        return r;
    }
    case EM_GETSEL:
        if (e == nullptr)
            return 0;
        // The start and end are written through the optional DWORD pointers, and the return value
        // packs the start in the low word and the end in the high word.
        if (wParam != 0)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(std::min(e->anchor, e->caret));
        if (lParam != 0)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(std::max(e->anchor, e->caret));
        return MAKELONG(std::min(e->anchor, e->caret), std::max(e->anchor, e->caret));
    case EM_SETSEL:
        if (e != nullptr) {
            const size_t size = TextOf(hwnd).size();
            const INT_PTR from = static_cast<INT_PTR>(wParam), to = lParam;
            // A negative value puts that end of the selection at the end of the text; other values
            // are clamped to the text size.
            e->anchor = from < 0 ? size : std::min(size, static_cast<size_t>(from));
            e->caret = to < 0 ? size : std::min(size, static_cast<size_t>(to));
            if (from == 0 && to == -1)
                e->caret = size;
            Follow(hwnd, *e);
        }
        return 0;
    case EM_LIMITTEXT:
        if (e != nullptr)
            e->limit = wParam == 0 ? 30000 : static_cast<size_t>(wParam);
        return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

void RegisterEditClass() {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = EditProc;
    // One LONG_PTR slot at kStateLong holds the state pointer; CS_DBLCLKS lets the field receive
    // double-clicks.
    wc.cbWndExtra = static_cast<int>(sizeof(LONG_PTR));
    wc.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
    wc.lpszClassName = "EDIT";
    RegisterClassA(&wc);
}

} // namespace platform::lists
