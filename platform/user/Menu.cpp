// Menus: their entries, the program's menu templates, and the system menu of
// a window with WS_SYSMENU with the entries the program appends. The backend
// shows the system menu in the host's way; the choice comes back to the window
// as WM_SYSCOMMAND with the entry's id. Pop-up menus are tracked on the
// screen by PopupMenu.cpp.
#include "platform/user/Menu.h"

#include "platform/backend.h"
#include "platform/kernel.h"
#include "platform/resources.h"
#include "platform/text/Cp1253.h"
#include "platform/user.h"
#include "platform/user/Window.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {
namespace {

using MenuItem = menus::Entry;

// The entries of one menu in their order; MF_BYPOSITION, GetSubMenu and GetMenuItemID index this
// vector directly.
struct Menu {
    std::vector<MenuItem> items;
};

struct MenuState {
    // Every live menu, keyed by its handle's value; a handle is valid exactly while it has an
    // entry here, which is what Find, IsMenu and the error answers check.
    std::map<uintptr_t, std::unique_ptr<Menu>> menus;
    // The next handle to give out; it only grows, by 4 per menu, so a destroyed handle is never
    // handed out again, not even after ResetForTesting.
    uintptr_t next = 0x20000;
    std::set<uint32_t> hiddenTemplates;
};

MenuState& M() {
    static MenuState state;
    return state;
}

Menu* Find(HMENU h) {
    auto it = M().menus.find(reinterpret_cast<uintptr_t>(h));
    return it == M().menus.end() ? nullptr : it->second.get();
}

HMENU NewMenu() {
    HMENU h = reinterpret_cast<HMENU>(M().next);
    M().next += 4;
    M().menus.emplace(reinterpret_cast<uintptr_t>(h), std::make_unique<Menu>());
    return h;
}

// The entries every system menu starts with: the windows here neither move
// nor size, and minimising belongs to the host window.
void FillStandard(Menu& m) {
    // Clearing first lets GetSystemMenu with revert drop every entry the program appended.
    m.items.clear();
    m.items.push_back(MenuItem{MF_STRING, SC_CLOSE, "&\xca\xeb\xe5\xdf\xf3\xe9\xec\xef\tAlt+F4"}); // "&Κλείσιμο"
}

// "&Περί ..." shows as "Περί ...": '&' marks the mnemonic, "&&" is one ampersand.
std::string Label(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone '&' at the end is kept; for "&&" the second '&' is the one copied. The tab starts
        // the shortcut text, which the label leaves out.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        else if (text[i] == '\t')
            break;
        out += text[i];
    }
    return Cp1253ToUtf8(out);
}

const MenuItem* ItemAt(const Menu& m, UINT item, UINT flags) {
    // By position, separators count like any entry. By command they are skipped, since AppendMenuA
    // gives them id 0, so a search for 0 cannot find them; a pop-up entry's id is its submenu's
    // handle.
    if (flags & MF_BYPOSITION)
        return item < m.items.size() ? &m.items[item] : nullptr;
    for (const MenuItem& i : m.items)
        if (!(i.flags & MF_SEPARATOR) && i.id == item)
            return &i;
    return nullptr;
}

// Destroys the menu and, once each, the pop-ups it holds.
void DestroyTree(HMENU h, std::set<HMENU>& seen) {
    // The set stops the walk when a handle comes round again, so a pop-up reached twice is erased
    // once and a loop of menus ends.
    if (!seen.insert(h).second)
        return;
    Menu* m = Find(h);
    if (m == nullptr)
        return;
    // The pop-ups are collected before the erase, which frees the Menu and its items.
    std::vector<HMENU> popups;
    for (const MenuItem& i : m->items)
        if (i.submenu != nullptr)
            popups.push_back(i.submenu);
    M().menus.erase(reinterpret_cast<uintptr_t>(h));
    for (HMENU popup : popups)
        DestroyTree(popup, seen);
}

} // namespace

namespace menus {

const std::vector<Entry>* Entries(HMENU menu) {
    const Menu* m = Find(menu);
    return m != nullptr ? &m->items : nullptr;
}

void ShowSystemMenu(HWND hwnd) {
    Window* w = windows::Find(hwnd);
    if (w == nullptr)
        return;
    HMENU h = GetSystemMenu(hwnd, FALSE);
    const Menu* m = Find(h);
    if (m == nullptr)
        return;
    std::vector<MenuChoice> choices;
    for (const MenuItem& i : m->items) {
        MenuChoice c;
        c.id = static_cast<unsigned>(i.id);
        c.separator = (i.flags & MF_SEPARATOR) != 0;
        c.enabled = !(i.flags & (MF_GRAYED | MF_DISABLED));
        if (!c.separator)
            c.label = Label(i.text);
        choices.push_back(c);
    }
    // The host gets the labels in UTF-8; an answer of 0 posts nothing.
    const unsigned chosen = CurrentBackend().ShowMenu(Cp1253ToUtf8(w->text), choices);
    if (chosen == 0)
        return;
    // Only an entry the menu holds, and an enabled one, comes back.
    auto it = std::find_if(choices.begin(), choices.end(),
                           [&](const MenuChoice& c) { return !c.separator && c.enabled && c.id == chosen; });
    // The window is looked up again because it may have been destroyed while the host's menu was
    // up; the command is posted, so it arrives through the message loop.
    if (it != choices.end() && windows::Find(hwnd))
        PostMessageA(hwnd, WM_SYSCOMMAND, chosen, 0);
}

void Destroy(HMENU menu) {
    std::set<HMENU> seen;
    DestroyTree(menu, seen);
}

void HideTemplateForTesting(uint32_t id) { M().hiddenTemplates.insert(id); }

void ResetForTesting() {
    M().menus.clear();
    M().hiddenTemplates.clear();
}

} // namespace menus
} // namespace platform

namespace windows = platform::windows;

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    platform::Window* w = windows::Find(hwnd);
    if (w == nullptr || !(w->style & WS_SYSMENU))
        return nullptr;
    // A system menu destroyed through DestroyMenu is rebuilt here rather than its stale handle
    // returned.
    if (w->systemMenu == nullptr || platform::Find(w->systemMenu) == nullptr) {
        w->systemMenu = platform::NewMenu();
        platform::FillStandard(*platform::Find(w->systemMenu));
    } else if (revert) {
        platform::FillStandard(*platform::Find(w->systemMenu));
    }
    // With revert the entries go back to the standard one and the answer is null, not the handle.
    return revert ? nullptr : w->systemMenu;
}

HMENU CreateMenu() { return platform::NewMenu(); }

HMENU CreatePopupMenu() { return platform::NewMenu(); }

HMENU LoadMenuA(HINSTANCE instance, LPCSTR name) {
    const platform::ResourceMenu* t = nullptr;
    // Menu templates are the program's own; resource libraries hold bitmaps only.
    if ((instance == nullptr || instance == GetModuleHandleA(nullptr)) && name != nullptr && IS_INTRESOURCE(name)) {
        const auto id = static_cast<uint32_t>(reinterpret_cast<ULONG_PTR>(name));
        // HideTemplateForTesting makes an existing template fail here as if it were absent.
        if (platform::M().hiddenTemplates.count(id) == 0)
            t = platform::FindResourceMenu(platform::ProgramResources(), id);
    }
    if (t == nullptr) {
        SetLastError(1814); // no such resource
        return nullptr;
    }
    // The menu open at each depth: depth d's entries go into levels[d].
    std::vector<HMENU> levels{platform::NewMenu()};
    for (uint32_t i = 0; i < t->itemCount; ++i) {
        const platform::ResourceMenuItem& r = t->items[i];
        if (r.depth >= levels.size())
            continue; // the compiler writes none such
        // Resizing to depth+1 closes every pop-up deeper than this entry.
        levels.resize(r.depth + 1u);
        platform::MenuItem item;
        item.flags = r.flags;
        item.id = r.id;
        item.text = r.text;
        if (r.flags & MF_POPUP) {
            item.submenu = platform::NewMenu();
            // A pop-up entry's id becomes its submenu's handle, the way AppendMenuA takes it for
            // MF_POPUP.
            item.id = reinterpret_cast<UINT_PTR>(item.submenu);
            levels.push_back(item.submenu);
        }
        platform::Find(levels[r.depth])->items.push_back(item);
    }
    // The submenus are reachable only through this menu's entries, and DestroyMenu on it frees
    // them all.
    return levels.front();
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text) {
    platform::Menu* m = platform::Find(menu);
    HMENU popup = (flags & MF_POPUP) ? reinterpret_cast<HMENU>(id) : nullptr;
    if (m == nullptr || ((flags & MF_POPUP) && (popup == menu || platform::Find(popup) == nullptr))) {
        SetLastError(1401); // invalid menu handle
        return FALSE;
    }
    platform::MenuItem item;
    item.flags = flags;
    // Separators always carry id 0 and no text, whatever the caller passed.
    item.id = (flags & MF_SEPARATOR) ? 0 : id;
    item.submenu = popup;
    if (!(flags & MF_SEPARATOR) && text != nullptr)
        item.text = text;
    m->items.push_back(item);
    return TRUE;
}

BOOL DestroyMenu(HMENU menu) {
    if (platform::Find(menu) == nullptr) {
        SetLastError(1401);
        return FALSE;
    }
    // Also destroys every pop-up reachable from its entries.
    platform::menus::Destroy(menu);
    return TRUE;
}

BOOL IsMenu(HMENU menu) { return platform::Find(menu) != nullptr; }

HMENU GetSubMenu(HMENU menu, int position) {
    const platform::Menu* m = platform::Find(menu);
    if (m == nullptr || position < 0 || static_cast<size_t>(position) >= m->items.size())
        return nullptr;
    HMENU popup = m->items[static_cast<size_t>(position)].submenu;
    // A submenu destroyed on its own leaves its entry behind; then the answer is null.
    return platform::Find(popup) != nullptr ? popup : nullptr;
}

int GetMenuItemCount(HMENU menu) {
    const platform::Menu* m = platform::Find(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    const platform::Menu* m = platform::Find(menu);
    // A pop-up entry's id field holds a handle, not a command, so it answers -1 like a bad
    // position.
    if (m == nullptr || position < 0 || static_cast<size_t>(position) >= m->items.size() ||
        (m->items[static_cast<size_t>(position)].flags & MF_POPUP))
        return static_cast<UINT>(-1);
    return static_cast<UINT>(m->items[static_cast<size_t>(position)].id);
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
    const platform::Menu* m = platform::Find(menu);
    const platform::MenuItem* i = m ? platform::ItemAt(*m, item, flags) : nullptr;
    if (i == nullptr)
        return 0;
    // With no buffer the answer is the text's full length in bytes, '&' marks and shortcut
    // included.
    if (buffer == nullptr || size <= 0)
        return static_cast<int>(i->text.size());
    // The copy is cut to size-1 bytes and always terminated: "Open" with size 4 gives "Ope" and
    // returns 3. An entry not found and an empty text both answer 0.
    const int n = std::min<int>(size - 1, static_cast<int>(i->text.size()));
    std::memcpy(buffer, i->text.data(), static_cast<size_t>(n));
    buffer[n] = 0;
    return n;
}
