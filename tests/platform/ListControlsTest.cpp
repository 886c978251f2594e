// List boxes, drop-down list boxes and edit fields: their items, the
// directory listings, the notifications their owner gets and the input they
// answer.
#include "tests/platform/WindowTesting.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>

namespace {

using namespace windowtesting;
using K = platform::InputEvent::Kind;

class ListControlsTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        platform::MapDriveForTesting('C', m_Program.Path(), DRIVE_FIXED);
        m_Owner = Popup(100, 100, 400, 300);
        ASSERT_NE(m_Owner, nullptr);
        Pump();
    }
    // The controls go with their owner, and their states with them.
    void TearDown() override {
        if (m_Owner != nullptr && IsWindow(m_Owner))
            DestroyWindow(m_Owner);
        WindowFixture::TearDown();
    }
    HWND Make(const char* cls, int id, DWORD style, int x, int y, int w, int h) {
        HWND control = CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, m_Owner,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        EXPECT_NE(control, nullptr);
        return control;
    }
    static std::vector<std::string> Items(HWND list, bool combo = false) {
        std::vector<std::string> items;
        const int count = static_cast<int>(SendMessageA(list, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[MAX_PATH] = {};
            SendMessageA(list, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            items.emplace_back(text);
        }
        return items;
    }
    static void Add(HWND list, std::initializer_list<const char*> texts, bool combo = false) {
        for (const char* t : texts)
            SendMessageA(list, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    }
    // The notification codes the owner got from the control, in order.
    std::vector<int> Notifications(HWND control) {
        std::vector<int> codes;
        for (const Logged& l : Log())
            if (l.hwnd == m_Owner && l.msg == WM_COMMAND && reinterpret_cast<HWND>(l.lParam) == control)
                codes.push_back(HIWORD(l.wParam));
        return codes;
    }
    // The centre of an item of a list on the screen.
    POINT ItemCentre(HWND list, int index) {
        RECT r{};
        EXPECT_EQ(SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)), 1);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(list, &p);
        return p;
    }
    void Type(const std::string& text) {
        for (char c : text) {
            platform::InputEvent e;
            e.kind = K::Text;
            e.ch = static_cast<uint8_t>(c);
            m_Backend->QueueInput(e);
        }
        Pump();
    }
    void Press(int vk) {
        Key(vk, true);
        Key(vk, false);
        Pump();
    }

    // The owner's WM_DRAWITEM records, copied as they come.
    void RecordDrawing() {
        m_Drawn.clear();
        Hook() = [this](HWND hwnd, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (hwnd == m_Owner && msg == WM_DRAWITEM)
                m_Drawn.push_back(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return std::nullopt;
        };
    }

    TempFolder m_Program;
    HWND m_Owner = nullptr;
    std::vector<DRAWITEMSTRUCT> m_Drawn;
};

TEST_F(ListControlsTest, ListBoxesKeepTheirItems) {
    HWND plain = Make("LISTBOX", 1, LBS_HASSTRINGS, 0, 0, 150, 100);
    HWND sorted = Make("LISTBOX", 2, LBS_HASSTRINGS | LBS_SORT, 160, 0, 150, 100);
    Add(plain, {"lungs", "Heart", "brain"});
    Add(sorted, {"lungs", "Heart", "brain"});
    EXPECT_EQ(Items(plain), (std::vector<std::string>{"lungs", "Heart", "brain"}));
    EXPECT_EQ(Items(sorted), (std::vector<std::string>{"brain", "Heart", "lungs"}));
    EXPECT_EQ(SendMessageA(plain, LB_GETTEXTLEN, 1, 0), 5);
    EXPECT_EQ(SendMessageA(plain, LB_GETTEXTLEN, 3, 0), LB_ERR);

    EXPECT_EQ(SendMessageA(plain, LB_SETITEMDATA, 2, 0x50003), 0);
    EXPECT_EQ(SendMessageA(plain, LB_GETITEMDATA, 2, 0), 0x50003);
    EXPECT_EQ(SendMessageA(plain, LB_SETITEMDATA, 7, 1), LB_ERR);

    // The selection: by index, by a prefix without regard to case, going round.
    EXPECT_EQ(SendMessageA(plain, LB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(SendMessageA(plain, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("B")), 2);
    EXPECT_EQ(SendMessageA(plain, LB_FINDSTRING, 2, reinterpret_cast<LPARAM>("LU")), 0);
    EXPECT_EQ(SendMessageA(plain, LB_FINDSTRING, 0, reinterpret_cast<LPARAM>("x")), LB_ERR);
    // Deleting an item before it moves the selection with its item.
    EXPECT_EQ(SendMessageA(plain, LB_DELETESTRING, 0, 0), 2);
    EXPECT_EQ(SendMessageA(plain, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessageA(plain, LB_SETCURSEL, 9, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(plain, LB_GETCURSEL, 0, 0), -1);
    EXPECT_EQ(SendMessageA(plain, LB_RESETCONTENT, 0, 0), 0);
    EXPECT_EQ(SendMessageA(plain, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ListControlsTest, DirectoryListingsGoThroughTheDriveMap) {
    TempFolder data;
    data.Write("Atlas/Heart/valve.bmp", "v");
    data.Write("Atlas/bones.bmp", "b");
    data.Write("Atlas/notes.txt", "n");
    data.Write("Atlas/lungs/x", "x");
    platform::MapDriveForTesting('D', data.Path(), DRIVE_CDROM, "VEVUDODU");
    HWND list = Make("LISTBOX", 1, LBS_HASSTRINGS, 0, 0, 150, 100);

    SendMessageA(list, LB_DIR, DDL_DRIVES | DDL_EXCLUSIVE, reinterpret_cast<LPARAM>("*"));
    EXPECT_EQ(Items(list), (std::vector<std::string>{"[-c-]", "[-d-]"}));
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    // Folders with the current and parent entries, as the platform lists them.
    SendMessageA(list, LB_DIR, DDL_DIRECTORY | DDL_EXCLUSIVE, reinterpret_cast<LPARAM>("d:\\atlas\\*.*"));
    EXPECT_EQ(Items(list), (std::vector<std::string>{"[.]", "[..]", "[Heart]", "[lungs]"}));
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    // Files of the pattern; folders too when asked.
    EXPECT_EQ(SendMessageA(list, LB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>("D:\\Atlas\\*.bmp")), 0);
    EXPECT_EQ(SendMessageA(list, LB_DIR, DDL_DIRECTORY, reinterpret_cast<LPARAM>("D:\\Atlas\\*.txt")), 1);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"bones.bmp", "notes.txt"}));
    EXPECT_EQ(SendMessageA(list, LB_DIR, DDL_DIRECTORY | DDL_EXCLUSIVE, reinterpret_cast<LPARAM>("D:\\none\\*.*")),
              LB_ERR);
}

TEST_F(ListControlsTest, ListBoxesAnswerTheMouseAndKeysAndTellTheirOwner) {
    HWND list = Make("LISTBOX", 7, LBS_HASSTRINGS | LBS_NOTIFY | LBS_OWNERDRAWFIXED | WS_VSCROLL, 10, 10, 150, 70);
    // The owner was asked for the items' height as the list was made.
    ASSERT_NE(Last(m_Owner, WM_MEASUREITEM), nullptr);
    const int height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    EXPECT_GT(height, 0);
    Add(list, {"c:\\", "data", "title", "one", "two", "three", "four", "five", "six"});
    int minimum = -1, maximum = -1;
    ASSERT_TRUE(GetScrollRange(list, SB_VERT, &minimum, &maximum));
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 9 - 68 / height);
    EXPECT_TRUE(GetScrollRange(m_Owner, SB_VERT, &minimum, &maximum));
    EXPECT_EQ(maximum, 0);

    const POINT second = ItemCentre(list, 1);
    Click(second.x, second.y);
    Pump();
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(GetFocus(), list);
    Press(VK_DOWN);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
    Press(VK_END);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 8);
    EXPECT_GT(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 0); // scrolled to show it
    Press(VK_END); // no change, no word
    EXPECT_EQ(Notifications(list), (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE, LBN_SELCHANGE}));

    // The owner draws the items shown, in the list's coordinates.
    RecordDrawing();
    SendMessageA(list, LB_SETTOPINDEX, 0, 0);
    UpdateWindow(list);
    ASSERT_FALSE(m_Drawn.empty());
    for (const DRAWITEMSTRUCT& d : m_Drawn) {
        EXPECT_EQ(d.CtlType, static_cast<UINT>(ODT_LISTBOX));
        EXPECT_EQ(d.CtlID, 7u);
        EXPECT_EQ(d.hwndItem, list);
        EXPECT_EQ(d.rcItem.bottom - d.rcItem.top, height);
    }
    EXPECT_EQ(m_Drawn.front().itemID, 0u);
    EXPECT_EQ(static_cast<int>(m_Drawn.size()), 68 / height);

    // A double-click tells it too.
    Log().clear();
    const POINT first = ItemCentre(list, 0);
    Click(first.x, first.y);
    Click(first.x, first.y);
    Pump();
    EXPECT_EQ(Notifications(list), (std::vector<int>{LBN_SELCHANGE, LBN_DBLCLK}));
}

TEST_F(ListControlsTest, DropDownListsChooseByMouseAndKeys) {
    HWND combo = Make("COMBOBOX", 9, CBS_DROPDOWNLIST | CBS_HASSTRINGS | CBS_OWNERDRAWFIXED | WS_VSCROLL, 10, 10,
                      200, 120);
    Add(combo, {"a:  ", "c:  system_d", "d:  "}, true);
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    RECT field{};
    GetWindowRect(combo, &field);
    EXPECT_LT(field.bottom - field.top, 40); // the field alone; the list drops below it

    // The field is drawn by the owner with the item selected.
    RecordDrawing();
    InvalidateRect(combo, nullptr, FALSE);
    UpdateWindow(combo);
    ASSERT_FALSE(m_Drawn.empty());
    EXPECT_EQ(m_Drawn.back().CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(m_Drawn.back().hwndItem, combo);
    EXPECT_EQ(m_Drawn.back().itemID, 1u);
    EXPECT_TRUE(m_Drawn.back().itemState & ODS_COMBOBOXEDIT);

    // A click drops the list; a click on an item chooses it.
    Log().clear();
    Click(field.left + 20, (field.top + field.bottom) / 2);
    Pump();
    ASSERT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    // The drop-down list's items are the combo box's: the third one.
    RECT dropped{};
    EnumChildWindows(
        m_Owner,
        [](HWND h, LPARAM out) -> BOOL {
            char name[32] = {};
            GetClassNameA(h, name, sizeof name);
            if (std::string(name) == "ComboLBox" && IsWindowVisible(h))
                GetWindowRect(h, reinterpret_cast<RECT*>(out));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&dropped));
    ASSERT_GT(dropped.bottom, dropped.top);
    const int itemHeight = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
    Click(dropped.left + 20, dropped.top + 1 + 2 * itemHeight + itemHeight / 2);
    Pump();
    EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);

    // Keys step through the items; a typed letter finds its item.
    Press(VK_UP);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    Type("a");
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
    Press(VK_UP); // already the first
    EXPECT_EQ(Notifications(combo), (std::vector<int>{CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELCHANGE, CBN_SELCHANGE,
                                                      CBN_SELCHANGE}));
    // A prefix selects without a word to the owner.
    EXPECT_EQ(SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("d:")), 2);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
    char text[32] = {};
    EXPECT_EQ(SendMessageA(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text)), 12);
    EXPECT_STREQ(text, "c:  system_d");
}

TEST_F(ListControlsTest, EditFieldsTakeTypedText) {
    HWND edit = Make("EDIT", 3, ES_AUTOHSCROLL | WS_TABSTOP, 10, 10, 150, 20);
    SetFocus(edit);
    Type("pic.bmp");
    char text[64] = {};
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "pic.bmp");
    // Backspace and a character put in before the extension.
    Press(VK_BACK);
    Press(VK_LEFT);
    Press(VK_LEFT);
    Press(VK_LEFT);
    Type("2");
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "pic2.bm");
    // A selection is replaced by what is typed.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    Type("x");
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "x");
    DWORD from = 9, to = 9;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 1u);
    EXPECT_EQ(to, 1u);
    // Every change told the owner.
    EXPECT_EQ(Notifications(edit).size(), 10u);
    // A text set from outside puts the caret at its end.
    SetWindowTextA(edit, "E:\\data");
    Type("\\");
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "E:\\data\\");
}

} // namespace
