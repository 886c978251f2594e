// The list box ("LISTBOX"), the drop-down list box ("COMBOBOX" with
// CBS_DROPDOWNLIST) and the one-line edit field ("EDIT"), as far as the
// program's own dialogs and the common dialogs use them. Internal to platform/.
#pragma once

#include "platform/user.h"
#include "platform/user/RectList.h"

#include <string>
#include <vector>

namespace platform::lists {

struct Item {
    std::string text; // code page 1253
    ULONG_PTR data = 0;
};

// The items of a list box, or of a combo box and its drop-down list, which
// share them.
struct ListState {
    std::vector<Item> items;
    int selection = -1;
    int top = 0;        // the first item shown
    int hot = -1;       // the drop-down list: the item under the mouse or the keys
    int itemHeight = 16;
    bool redraw = true;
    bool sorted = false;
    bool ownerDraw = false;
    bool hasStrings = true;
    HWND comboBox = nullptr; // the combo box whose items these are (null for a list box)
    HWND dropDown = nullptr; // a combo box: its drop-down list, while it has one
    int droppedHeight = 0;   // a combo box: the height of the list when dropped
};

// The state of a list box, combo box or drop-down list; null for other windows.
ListState* StateOf(HWND hwnd);

// Item operations shared by the LB_ and CB_ messages; the answers are theirs
// (an index, a count or -1 for an error).
LRESULT AddItem(ListState& s, LPARAM textOrData);
LRESULT InsertItem(ListState& s, int index, LPARAM textOrData);
LRESULT DeleteItem(ListState& s, int index);
LRESULT GetItemText(const ListState& s, int index, char* buffer);
LRESULT GetItemTextLength(const ListState& s, int index);
// The first item after start (from the start for -1), going round, whose
// text begins with the prefix, without regard to case.
LRESULT FindItem(const ListState& s, int start, const char* prefix);
LRESULT GetItemData(const ListState& s, int index);
LRESULT SetItemData(ListState& s, int index, LPARAM data);
// LB_DIR and CB_DIR: adds the entries of the pattern; the index of the last
// one added, or -1 when the pattern's folder cannot be listed.
LRESULT ListDirectory(ListState& s, UINT attributes, const char* pattern);

// Text and item height of the dialogs' font.
int DefaultItemHeight();
// The item's text drawn plainly, highlighted when selected (the lists that
// are not owner-drawn), into the screen rectangle.
void DrawPlainItem(const RectList& clip, const RECT& box, const std::string& text, bool selected, bool enabled);
// Has the owner draw the item: WM_DRAWITEM with a device context of the
// window that shows it (rect in its client coordinates).
void OwnerDrawItem(HWND shownIn, HWND control, const ListState& s, int index, const RECT& rect, UINT action,
                   UINT state);

// A sunken white field (list boxes, combo boxes and edit fields).
void DrawField(const RectList& clip, const RECT& box);

// LISTBOX (and the drop-down lists), COMBOBOX and EDIT.
void RegisterClasses();
void RegisterComboBoxClass();
void RegisterEditClass();

} // namespace platform::lists
