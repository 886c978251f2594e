// Pop-up menus on the screen: TrackPopupMenu shows the menu in a window of
// the layer's class "#32768", drawn as the platform drew its menus (a raised
// grey box, the entries in the dialog font, the entry under the pointer or
// chosen by the arrow keys on a dark blue bar), and runs its modal loop. The
// menu holds the mouse capture and takes every mouse and key message while it
// is up; other messages (paint, timers, posted work) are dispatched as usual.
#include "platform/gdi/Hooks.h"
#include "platform/kernel.h"
#include "platform/user/Controls.h"
#include "platform/user/Menu.h"
#include "platform/user/Metrics.h"
#include "platform/user/Painter.h"
#include "platform/user/Window.h"

#include <algorithm>
#include <string>
#include <vector>

namespace platform {
namespace {

using namespace colors;

// The frame: a raised edge two pixels wide and a line of face inside it.
constexpr int kFrame = 3;
// Room left of the texts (for check marks) and right of them.
constexpr int kTextLeft = 17;
constexpr int kTextRight = 17;
// Between an entry's text and its shortcut text (after a tab).
constexpr int kShortcutGap = 12;
constexpr int kSeparatorHeight = 8;
// An entry's height beyond its line of text.
constexpr int kEntryPadding = 6;

// An entry's text as it shows: the label without its '&' marks, the position
// of the key the '&' marked (-1 for none), and the shortcut after a tab.
struct EntryText {
    std::string label;
    int key = -1;
    std::string shortcut;
};

EntryText Parse(const std::string& text) {
    EntryText out;
    const size_t tab = text.find('\t');
    const std::string label = text.substr(0, tab);
    if (tab != std::string::npos)
        out.shortcut = text.substr(tab + 1);
    for (size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '&' && i + 1 < label.size()) {
            ++i;
            if (label[i] != '&' && out.key < 0)
                out.key = static_cast<int>(out.label.size());
        }
        out.label += label[i];
    }
    return out;
}

bool IsSeparator(const menus::Entry& e) { return (e.flags & MF_SEPARATOR) != 0; }
bool IsEnabled(const menus::Entry& e) { return !(e.flags & (MF_GRAYED | MF_DISABLED)) && !IsSeparator(e); }

// The one menu up, on the stack of TrackPopupMenu.
struct Tracker {
    HMENU menu = nullptr;
    UINT flags = 0;
    HWND owner = nullptr;
    HWND hwnd = nullptr;
    std::vector<RECT> rects; // the entries' boxes, client coordinates
    int width = 0;
    int height = 0;
    int highlight = -1;
    bool done = false;
    // A press outside put the menu away: its release is eaten too (the
    // button's virtual key; 0 for none).
    int releasing = 0;
    UINT_PTR chosen = 0;
};

Tracker* g_Active = nullptr;

const std::vector<menus::Entry>& EntriesOf(const Tracker& t) {
    static const std::vector<menus::Entry> none;
    const std::vector<menus::Entry>* entries = menus::Entries(t.menu);
    return entries != nullptr ? *entries : none;
}

void LayOut(Tracker& t) {
    const std::vector<menus::Entry>& entries = EntriesOf(t);
    const int lineHeight = gdi::DialogTextExtent("").cy;
    int widest = 0;
    int y = kFrame;
    for (const menus::Entry& e : entries) {
        const int h = IsSeparator(e) ? kSeparatorHeight : lineHeight + kEntryPadding;
        t.rects.push_back(RECT{kFrame, y, 0, y + h});
        y += h;
        if (IsSeparator(e))
            continue;
        const EntryText text = Parse(e.text);
        int w = kTextLeft + gdi::DialogTextExtent(text.label).cx + kTextRight;
        if (!text.shortcut.empty())
            w += kShortcutGap + gdi::DialogTextExtent(text.shortcut).cx;
        widest = std::max(widest, w);
    }
    t.width = widest + 2 * kFrame;
    t.height = y + kFrame;
    for (RECT& r : t.rects)
        r.right = t.width - kFrame;
}

// Where the menu goes: the alignment flags place it by the point, and it is
// moved back onto the screen where it would stick out (below the point it
// goes above it when that fits).
POINT Place(const Tracker& t, int x, int y) {
    using namespace metrics;
    if (t.flags & TPM_RIGHTALIGN)
        x -= t.width;
    else if (t.flags & TPM_CENTERALIGN)
        x -= t.width / 2;
    const int pointY = y;
    if (t.flags & TPM_BOTTOMALIGN)
        y -= t.height;
    else if (t.flags & TPM_VCENTERALIGN)
        y -= t.height / 2;
    if (x + t.width > kScreenWidth)
        x = kScreenWidth - t.width;
    if (y + t.height > kScreenHeight)
        y = pointY - t.height >= 0 ? pointY - t.height : kScreenHeight - t.height;
    return POINT{std::max(x, 0), std::max(y, 0)};
}

void Paint(HWND hwnd) {
    RECT client{};
    const RectList region = controls::PaintRegion(hwnd, client);
    const auto* t = reinterpret_cast<const Tracker*>(GetWindowLongA(hwnd, 0));
    if (region.IsEmpty() || t == nullptr)
        return;
    const ClippedPainter p(region);
    const RECT& c = client;
    p.Fill(c, kFace);
    p.Fill(RECT{c.left, c.bottom - 1, c.right, c.bottom}, kBlack);
    p.Fill(RECT{c.right - 1, c.top, c.right, c.bottom}, kBlack);
    p.Fill(RECT{c.left + 1, c.top + 1, c.right - 2, c.top + 2}, kWhite);
    p.Fill(RECT{c.left + 1, c.top + 1, c.left + 2, c.bottom - 2}, kWhite);
    p.Fill(RECT{c.left + 1, c.bottom - 2, c.right - 1, c.bottom - 1}, kGrey);
    p.Fill(RECT{c.right - 2, c.top + 1, c.right - 1, c.bottom - 1}, kGrey);

    const std::vector<menus::Entry>& entries = EntriesOf(*t);
    const int lineHeight = gdi::DialogTextExtent("").cy;
    const int ascent = gdi::DialogTextAscent();
    for (size_t i = 0; i < entries.size() && i < t->rects.size(); ++i) {
        const menus::Entry& e = entries[i];
        const RECT r = Offset(t->rects[i], c.left, c.top);
        if (IsSeparator(e)) {
            const int mid = (r.top + r.bottom) / 2;
            p.Fill(RECT{r.left + 1, mid - 1, r.right - 1, mid}, kGrey);
            p.Fill(RECT{r.left + 1, mid, r.right - 1, mid + 1}, kWhite);
            continue;
        }
        const bool lit = static_cast<int>(i) == t->highlight;
        if (lit)
            p.Fill(r, kNavy);
        const EntryText text = Parse(e.text);
        const auto draw = [&](int dx, uint8_t ink) {
            const RECT box = Offset(RECT{r.left + kTextLeft, r.top, r.right - kTextRight, r.bottom}, dx, dx);
            const RECT shortcut{box.right - gdi::DialogTextExtent(text.shortcut).cx, box.top, box.right, box.bottom};
            for (const RECT& clip : region.Rects()) {
                gdi::DrawDialogText(box, text.label, ink, clip, false, false, true);
                if (!text.shortcut.empty())
                    gdi::DrawDialogText(shortcut, text.shortcut, ink, clip, false, false, true);
            }
            if (text.key >= 0) {
                const int x = box.left + gdi::DialogTextExtent(std::string_view(text.label).substr(0, text.key)).cx;
                const int w = gdi::DialogTextExtent(std::string_view(text.label).substr(text.key, 1)).cx;
                const int y = box.top + (box.bottom - box.top - lineHeight) / 2 + ascent + 1;
                p.Fill(RECT{x, y, x + w, y + 1}, ink);
            }
        };
        if (!IsEnabled(e)) {
            // Greyed: engraved in the face, or grey on the bar.
            if (!lit)
                draw(1, kWhite);
            draw(0, kGrey);
        } else {
            draw(0, lit ? kWhite : kBlack);
        }
    }
}

void SetHighlight(Tracker& t, int index) {
    if (index == t.highlight)
        return;
    for (int i : {t.highlight, index})
        if (i >= 0 && static_cast<size_t>(i) < t.rects.size())
            InvalidateRect(t.hwnd, &t.rects[static_cast<size_t>(i)], FALSE);
    t.highlight = index;
    UpdateWindow(t.hwnd);
}

// The entry under a client point that can be highlighted, -1 for none.
int EntryAt(const Tracker& t, POINT pt) {
    const std::vector<menus::Entry>& entries = EntriesOf(t);
    for (size_t i = 0; i < t.rects.size() && i < entries.size(); ++i)
        if (Contains(t.rects[i], pt))
            return IsSeparator(entries[i]) ? -1 : static_cast<int>(i);
    return -1;
}

void Choose(Tracker& t, int index) {
    const std::vector<menus::Entry>& entries = EntriesOf(t);
    if (index < 0 || static_cast<size_t>(index) >= entries.size() || !IsEnabled(entries[static_cast<size_t>(index)]))
        return;
    t.chosen = entries[static_cast<size_t>(index)].id;
    t.done = true;
}

// The next entry from the highlight on in the direction (wrapping round) that
// is not a separator; -1 when there is none.
int Step(const Tracker& t, int from, int direction) {
    const int n = static_cast<int>(EntriesOf(t).size());
    for (int k = 1; k <= n; ++k) {
        const int i = ((from + direction * k) % n + n) % n;
        if (!IsSeparator(EntriesOf(t)[static_cast<size_t>(i)]))
            return i;
    }
    return -1;
}

void OnMouse(Tracker& t, const MSG& msg) {
    if (t.releasing != 0) {
        const bool released = (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP) ? t.releasing == VK_LBUTTON
                              : (msg.message == WM_RBUTTONUP || msg.message == WM_NCRBUTTONUP) ? t.releasing == VK_RBUTTON
                              : (msg.message == WM_MBUTTONUP || msg.message == WM_NCMBUTTONUP) && t.releasing == VK_MBUTTON;
        if (released || !(GetAsyncKeyState(t.releasing) & 0x8000))
            t.done = true;
        return;
    }
    POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    if (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK)
        ScreenToClient(t.hwnd, &pt);
    else if (msg.hwnd != t.hwnd)
        MapWindowPoints(msg.hwnd, t.hwnd, &pt, 1);
    const bool inside = pt.x >= 0 && pt.y >= 0 && pt.x < t.width && pt.y < t.height;
    const int entry = EntryAt(t, pt);
    const UINT m = msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK
                       ? msg.message - WM_NCMOUSEMOVE + WM_MOUSEMOVE
                       : msg.message;
    const bool rightChooses = (t.flags & TPM_RIGHTBUTTON) != 0;
    switch (m) {
    case WM_MOUSEMOVE: SetHighlight(t, entry); break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        // A press outside puts the menu away, and neither it nor its
        // release goes further.
        if (!inside) {
            t.releasing = m <= WM_LBUTTONDBLCLK ? VK_LBUTTON : (m <= WM_RBUTTONDBLCLK ? VK_RBUTTON : VK_MBUTTON);
            ShowWindow(t.hwnd, SW_HIDE);
        } else if (m <= WM_LBUTTONDBLCLK || (rightChooses && m != WM_MBUTTONDOWN && m != WM_MBUTTONDBLCLK))
            SetHighlight(t, entry);
        break;
    case WM_LBUTTONUP:
        Choose(t, entry);
        break;
    case WM_RBUTTONUP:
        if (rightChooses)
            Choose(t, entry);
        break;
    default: break;
    }
}

uint8_t Upper(uint8_t ch) {
    char c = static_cast<char>(ch);
    CharUpperBuffA(&c, 1);
    return static_cast<uint8_t>(c);
}

// A typed character: the entries whose key it is. One alone is chosen (only
// highlighted when greyed); of several the next one is highlighted.
void OnCharacter(Tracker& t, uint8_t ch) {
    const std::vector<menus::Entry>& entries = EntriesOf(t);
    std::vector<int> matches;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (IsSeparator(entries[i]))
            continue;
        const EntryText text = Parse(entries[i].text);
        if (text.key >= 0 && Upper(static_cast<uint8_t>(text.label[static_cast<size_t>(text.key)])) == Upper(ch))
            matches.push_back(static_cast<int>(i));
    }
    if (matches.empty())
        return;
    if (matches.size() == 1) {
        SetHighlight(t, matches.front());
        Choose(t, matches.front());
        return;
    }
    auto next = std::upper_bound(matches.begin(), matches.end(), t.highlight);
    SetHighlight(t, next != matches.end() ? *next : matches.front());
}

void OnKey(Tracker& t, const MSG& msg) {
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        switch (msg.wParam) {
        case VK_DOWN: SetHighlight(t, Step(t, t.highlight < 0 ? -1 : t.highlight, 1)); break;
        case VK_UP:
            SetHighlight(t, Step(t, t.highlight < 0 ? static_cast<int>(EntriesOf(t).size()) : t.highlight, -1));
            break;
        case VK_HOME: SetHighlight(t, Step(t, -1, 1)); break;
        case VK_END: SetHighlight(t, Step(t, static_cast<int>(EntriesOf(t).size()), -1)); break;
        case VK_RETURN:
            // A greyed entry, or none, puts the menu away without a command.
            Choose(t, t.highlight);
            t.done = true;
            break;
        case VK_ESCAPE:
        case VK_F10: t.done = true; break;
        default: break;
        }
        break;
    case WM_SYSKEYUP:
        // Alt pressed and released alone.
        if (msg.wParam == VK_MENU)
            t.done = true;
        break;
    case WM_CHAR:
    case WM_SYSCHAR: OnCharacter(t, static_cast<uint8_t>(msg.wParam)); break;
    default: break;
    }
}

// The release of the press that put the menu away has come.
bool Released(const Tracker& t) { return t.releasing != 0 && !(GetAsyncKeyState(t.releasing) & 0x8000); }

// A release that came in while the menu was being put away goes no further.
void EatRelease(const Tracker& t) {
    if (t.releasing == 0)
        return;
    const UINT up = t.releasing == VK_LBUTTON ? WM_LBUTTONUP : (t.releasing == VK_RBUTTON ? WM_RBUTTONUP : WM_MBUTTONUP);
    MSG msg;
    PeekMessageA(&msg, nullptr, up, up, PM_REMOVE);
    PeekMessageA(&msg, nullptr, up - WM_MOUSEMOVE + WM_NCMOUSEMOVE, up - WM_MOUSEMOVE + WM_NCMOUSEMOVE, PM_REMOVE);
}

bool IsMouseMessage(UINT m) {
    return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

bool IsKeyMessage(UINT m) { return m >= WM_KEYFIRST && m <= WM_KEYLAST; }

} // namespace

namespace menus {

LRESULT CALLBACK PopupMenuProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace menus
} // namespace platform

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    using platform::Tracker;
    if (!IsMenu(menu)) {
        SetLastError(1401); // invalid menu handle
        return FALSE;
    }
    if (platform::windows::Find(owner) == nullptr) {
        SetLastError(1400); // invalid window handle
        return FALSE;
    }
    if (platform::g_Active != nullptr) {
        SetLastError(1446); // a pop-up menu is up already
        return FALSE;
    }
    Tracker t;
    t.menu = menu;
    t.flags = flags;
    t.owner = owner;
    platform::LayOut(t);
    const POINT at = platform::Place(t, x, y);
    t.hwnd = CreateWindowExA(WS_EX_TOPMOST, "#32768", "", WS_POPUP, at.x, at.y, t.width, t.height,
                             platform::windows::Root(owner), nullptr, nullptr, nullptr);
    if (t.hwnd == nullptr)
        return FALSE;
    SetWindowLongA(t.hwnd, 0, reinterpret_cast<LONG_PTR>(&t));
    platform::g_Active = &t;
    ShowWindow(t.hwnd, SW_SHOWNA);
    UpdateWindow(t.hwnd);
    SetCapture(t.hwnd);
    HCURSOR cursor = SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    while (!t.done && !platform::Released(t) && IsWindow(t.hwnd) && IsWindow(owner) && IsMenu(menu) && GetCapture() == t.hwnd) {
        MSG msg;
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            // The program is ending: the quit message stays for the loop outside.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (platform::IsMouseMessage(msg.message))
            platform::OnMouse(t, msg);
        else if (platform::IsKeyMessage(msg.message))
            platform::OnKey(t, msg);
        else
            DispatchMessageA(&msg);
    }
    platform::g_Active = nullptr;
    platform::EatRelease(t);
    if (IsWindow(t.hwnd)) {
        if (GetCapture() == t.hwnd)
            ReleaseCapture();
        SetWindowLongA(t.hwnd, 0, 0);
        DestroyWindow(t.hwnd);
    }
    SetCursor(cursor);
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(t.chosen);
    if (t.chosen != 0 && IsWindow(owner))
        PostMessageA(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(t.chosen), 0), 0);
    return TRUE;
}
