// Menus from the program's templates, and pop-up menus on the screen: where
// they open, how they look, and how they answer the mouse and the keys.
#include "platform/Screen.h"
#include "tests/platform/WindowTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace windowtesting;
using K = platform::InputEvent::Kind;

constexpr UINT kPrint = 1901, kSetup = 1902, kCopy = 1903;

class PopupMenuTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        m_Main = CreateWindowExA(0, "Logged", "Main", 0x02CA0000 | WS_VISIBLE, 0, 0, 644, 484, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(m_Main, nullptr);
        m_Menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(108));
        ASSERT_NE(m_Menu, nullptr);
        m_Popup = GetSubMenu(m_Menu, 0);
        ASSERT_NE(m_Popup, nullptr);
        Pump();
        Log().clear();
    }
    void TearDown() override {
        DestroyMenu(m_Menu);
        WindowFixture::TearDown();
    }

    // Runs the call once the menu is up (its window, on the screen), at the
    // virtual time given: input queued by then comes after what it sees.
    void WhileUp(uint32_t at, std::function<void(HWND menu)> call) {
        m_Backend->QueueCallAt(at, [call] {
            platform::screen::PresentIfDirty();
            call(FindWindowA("#32768", nullptr));
        });
    }
    void QueueAt(uint32_t at, K kind, int x = 0, int y = 0, int vk = 0, int button = 0) {
        platform::InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        e.vk = vk;
        e.button = button;
        m_Backend->QueueInputAt(at, e);
    }
    void KeyAt(uint32_t at, int vk) {
        QueueAt(at, K::KeyDown, 0, 0, vk);
        QueueAt(at, K::KeyUp, 0, 0, vk);
    }
    void TypeAt(uint32_t at, uint8_t ch) {
        platform::InputEvent e;
        e.kind = K::Text;
        e.ch = ch;
        m_Backend->QueueInputAt(at, e);
    }
    // The commands the main window got, in order.
    std::vector<UINT> Commands() {
        Pump();
        std::vector<UINT> out;
        for (const Logged& l : Log())
            if (l.hwnd == m_Main && l.msg == WM_COMMAND)
                out.push_back(LOWORD(l.wParam));
        return out;
    }
    static uint8_t Pixel(int x, int y) { return platform::screen::Pixels()[y * platform::screen::Stride() + x]; }
    // The menu of template 108 has three entries and a separator between the
    // second and the third; the entries' boxes on the screen.
    static RECT EntryBox(HWND menu, int entry) {
        RECT r{};
        GetWindowRect(menu, &r);
        const int height = (r.bottom - r.top - 6 - 8) / 3;
        const int top = r.top + 3 + entry * height + (entry == 2 ? 8 : 0);
        return RECT{r.left + 3, top, r.right - 3, top + height};
    }
    static POINT Middle(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    HWND m_Main = nullptr;
    HMENU m_Menu = nullptr;
    HMENU m_Popup = nullptr;
};

TEST_F(PopupMenuTest, TheTemplateGivesAPopUpWithItsEntries) {
    EXPECT_EQ(GetMenuItemCount(m_Menu), 1);
    EXPECT_EQ(GetMenuItemID(m_Menu, 0), static_cast<UINT>(-1)); // a pop-up has no command
    EXPECT_EQ(GetSubMenu(m_Menu, 1), nullptr);
    ASSERT_EQ(GetMenuItemCount(m_Popup), 4);
    EXPECT_EQ(GetMenuItemID(m_Popup, 0), kPrint);
    EXPECT_EQ(GetMenuItemID(m_Popup, 1), kCopy);
    EXPECT_EQ(GetMenuItemID(m_Popup, 2), 0u); // the separator
    EXPECT_EQ(GetMenuItemID(m_Popup, 3), kSetup);
    char text[64];
    EXPECT_GT(GetMenuStringA(m_Popup, kCopy, text, sizeof text, MF_BYCOMMAND), 0);
    EXPECT_EQ(text[0], '&');

    // Each load is a menu of its own; destroying one takes its pop-up along.
    HMENU other = LoadMenuA(nullptr, MAKEINTRESOURCEA(108));
    ASSERT_NE(other, nullptr);
    HMENU otherPopup = GetSubMenu(other, 0);
    EXPECT_NE(other, m_Menu);
    EXPECT_TRUE(DestroyMenu(other));
    EXPECT_FALSE(IsMenu(other));
    EXPECT_FALSE(IsMenu(otherPopup));
    EXPECT_FALSE(DestroyMenu(other));
    EXPECT_TRUE(IsMenu(m_Popup));

    // No such template, or one hidden, or in a resource library: none.
    EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCEA(109)), nullptr);
    EXPECT_EQ(LoadMenuA(nullptr, "PAGE"), nullptr);
    platform::HideResourceMenuForTesting(108);
    EXPECT_EQ(LoadMenuA(nullptr, MAKEINTRESOURCEA(108)), nullptr);
    EXPECT_EQ(GetLastError(), 1814u);
}

TEST_F(PopupMenuTest, BadArgumentsShowNothing) {
    EXPECT_FALSE(TrackPopupMenu(reinterpret_cast<HMENU>(0x1234), TPM_LEFTBUTTON, 10, 10, 0, m_Main, nullptr));
    EXPECT_FALSE(TrackPopupMenu(m_Popup, TPM_LEFTBUTTON, 10, 10, 0, reinterpret_cast<HWND>(0x999), nullptr));
    EXPECT_EQ(FindWindowA("#32768", nullptr), nullptr);
}

TEST_F(PopupMenuTest, OpensAtItsPointLooksAsAMenuAndAnswersAClick) {
    RECT frame{};
    uint8_t corner = 0, inner = 0, bottom = 0, face = 0, bar = 0, separatorTop = 0, separatorBottom = 0;
    int inkInFirst = 0;
    bool capture = false, mainActive = false;
    const uint32_t t = m_Backend->Now();
    WhileUp(t + 10, [&](HWND menu) {
        ASSERT_NE(menu, nullptr);
        GetWindowRect(menu, &frame);
        capture = GetCapture() == menu;
        mainActive = GetActiveWindow() == m_Main;
        corner = Pixel(frame.left, frame.top);
        inner = Pixel(frame.left + 1, frame.top + 1);
        bottom = Pixel(frame.left + 5, frame.bottom - 1);
        const RECT first = EntryBox(menu, 0);
        face = Pixel(first.left + 2, first.top + 2);
        for (int y = first.top; y < first.bottom; ++y)
            for (int x = first.left; x < first.right; ++x)
                inkInFirst += Pixel(x, y) == 0;
        const int separator = EntryBox(menu, 1).bottom + 4;
        separatorTop = Pixel(frame.left + 10, separator - 1);
        separatorBottom = Pixel(frame.left + 10, separator);
        // The pointer over the second entry lights it.
        const POINT p = Middle(EntryBox(menu, 1));
        platform::InputEvent e;
        e.kind = K::MouseMove;
        e.x = p.x;
        e.y = p.y;
        m_Backend->QueueInputAt(t + 20, e);
    });
    WhileUp(t + 30, [&](HWND menu) {
        const RECT second = EntryBox(menu, 1);
        bar = Pixel(second.left + 2, second.top + 2);
        const POINT p = Middle(second);
        QueueAt(t + 40, K::MouseDown, p.x, p.y);
        QueueAt(t + 40, K::MouseUp, p.x, p.y);
    });
    EXPECT_TRUE(TrackPopupMenu(m_Popup, TPM_LEFTBUTTON, 100, 120, 0, m_Main, nullptr));
    EXPECT_EQ(frame.left, 100);
    EXPECT_EQ(frame.top, 120);
    EXPECT_GT(frame.right - frame.left, 60);
    EXPECT_TRUE(capture);
    EXPECT_TRUE(mainActive); // the menu takes no activation
    EXPECT_EQ(corner, 7);      // the raised frame: face, white, then black below
    EXPECT_EQ(inner, 255);
    EXPECT_EQ(bottom, 0);
    EXPECT_EQ(face, 7);
    EXPECT_GT(inkInFirst, 20); // the entry's black text
    EXPECT_EQ(separatorTop, 248);
    EXPECT_EQ(separatorBottom, 255);
    EXPECT_EQ(bar, 4); // the lit entry's dark blue bar
    EXPECT_EQ(FindWindowA("#32768", nullptr), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Commands(), std::vector<UINT>{kCopy});
}

TEST_F(PopupMenuTest, KeysMoveChooseAndDismiss) {
    const struct {
        const char* why;
        std::vector<int> keys;
        std::vector<UINT> commands;
    } cases[] = {
        {"down chooses the first", {VK_DOWN, VK_RETURN}, {kPrint}},
        {"the separator is stepped over", {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, {kSetup}},
        {"up from none is the last", {VK_UP, VK_RETURN}, {kSetup}},
        {"down wraps round", {VK_END, VK_DOWN, VK_RETURN}, {kPrint}},
        {"enter with none lit puts it away", {VK_RETURN}, {}},
        {"escape", {VK_DOWN, VK_ESCAPE}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Log().clear();
        uint32_t at = m_Backend->Now() + 10;
        for (int vk : c.keys)
            KeyAt(at += 10, vk);
        EXPECT_TRUE(TrackPopupMenu(m_Popup, TPM_LEFTBUTTON, 50, 50, 0, m_Main, nullptr));
        EXPECT_EQ(Commands(), c.commands);
        EXPECT_EQ(FindWindowA("#32768", nullptr), nullptr);
    }
}

TEST_F(PopupMenuTest, AnEntrysKeyChoosesIt) {
    // "&Αντιγραφή σελίδας": alpha, typed in either case.
    for (uint8_t ch : {uint8_t{0xE1}, uint8_t{0xC1}}) {
        Log().clear();
        TypeAt(m_Backend->Now() + 10, ch);
        EXPECT_TRUE(TrackPopupMenu(m_Popup, TPM_LEFTBUTTON, 50, 50, 0, m_Main, nullptr));
        EXPECT_EQ(Commands(), std::vector<UINT>{kCopy});
    }
    // A key no entry has changes nothing.
    Log().clear();
    TypeAt(m_Backend->Now() + 10, 'q');
    KeyAt(m_Backend->Now() + 20, VK_ESCAPE);
    EXPECT_TRUE(TrackPopupMenu(m_Popup, TPM_LEFTBUTTON, 50, 50, 0, m_Main, nullptr));
    EXPECT_TRUE(Commands().empty());
}

TEST_F(PopupMenuTest, GreyedEntriesAndSeparatorsAreNotChosen) {
    HMENU menu = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(menu, MF_STRING | MF_GRAYED, 11, "&Off"));
    ASSERT_TRUE(AppendMenuA(menu, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 12, "O&n"));
    const uint32_t t = m_Backend->Now();
    WhileUp(t + 10, [&](HWND hwnd) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        // A click on the greyed entry and on the separator does nothing;
        // its key lights it only; then the other entry's key chooses it.
        QueueAt(t + 20, K::MouseDown, r.left + 20, r.top + 8);
        QueueAt(t + 20, K::MouseUp, r.left + 20, r.top + 8);
        const int entryHeight = (r.bottom - r.top - 6 - 8) / 2;
        QueueAt(t + 30, K::MouseUp, r.left + 20, r.top + 3 + entryHeight + 4);
        TypeAt(t + 40, 'o');
        TypeAt(t + 50, 'n');
    });
    EXPECT_TRUE(TrackPopupMenu(menu, TPM_LEFTBUTTON, 10, 10, 0, m_Main, nullptr));
    EXPECT_EQ(Commands(), std::vector<UINT>{12});
    DestroyMenu(menu);
}

TEST_F(PopupMenuTest, AClickOutsidePutsItAwayAndGoesNoFurther) {
    const uint32_t t = m_Backend->Now();
    QueueAt(t + 10, K::MouseDown, 600, 400);
    QueueAt(t + 10, K::MouseUp, 600, 400);
    EXPECT_TRUE(TrackPopupMenu(m_Popup, TPM_LEFTBUTTON, 50, 50, 0, m_Main, nullptr));
    Pump();
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(Count(m_Main, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(Count(m_Main, WM_LBUTTONUP), 0);

    // A press with the right button outside too; inside it chooses nothing.
    Log().clear();
    QueueAt(t + 20, K::MouseDown, 600, 400, 0, 1);
    QueueAt(t + 30, K::MouseUp, 600, 400, 0, 1);
    EXPECT_TRUE(TrackPopupMenu(m_Popup, TPM_LEFTBUTTON, 50, 50, 0, m_Main, nullptr));
    Pump();
    EXPECT_TRUE(Commands().empty());
}

TEST_F(PopupMenuTest, NearTheScreensEdgeItStaysOnTheScreen) {
    RECT frame{};
    const uint32_t t = m_Backend->Now();
    WhileUp(t + 10, [&](HWND menu) {
        GetWindowRect(menu, &frame);
        KeyAt(t + 20, VK_ESCAPE);
    });
    EXPECT_TRUE(TrackPopupMenu(m_Popup, TPM_LEFTBUTTON, 630, 470, 0, m_Main, nullptr));
    EXPECT_EQ(frame.right, 644);
    EXPECT_EQ(frame.bottom, 470); // above the point, as it does not fit below
}

TEST_F(PopupMenuTest, WorkGoesOnWhileItIsUpAndTheCommandCanBeReturned) {
    // A timer of the owner ticks while the menu is up.
    SetTimer(m_Main, 3, 100, nullptr);
    KeyAt(m_Backend->Now() + 350, VK_DOWN);
    KeyAt(m_Backend->Now() + 360, VK_RETURN);
    EXPECT_EQ(TrackPopupMenu(m_Popup, TPM_LEFTBUTTON | TPM_RETURNCMD, 5, 5, 0, m_Main, nullptr),
              static_cast<BOOL>(kPrint));
    KillTimer(m_Main, 3);
    EXPECT_GE(Count(m_Main, WM_TIMER), 3);
    EXPECT_TRUE(Commands().empty()); // returned, not posted

    // A second menu while one is up is refused.
    BOOL nested = TRUE;
    WhileUp(m_Backend->Now() + 10, [&](HWND) {
        nested = TrackPopupMenu(m_Popup, TPM_LEFTBUTTON, 5, 5, 0, m_Main, nullptr);
        KeyAt(m_Backend->Now() + 10, VK_ESCAPE);
    });
    EXPECT_TRUE(TrackPopupMenu(m_Popup, TPM_LEFTBUTTON, 5, 5, 0, m_Main, nullptr));
    EXPECT_FALSE(nested);
}

TEST_F(PopupMenuTest, TheOwnerGoingAwayEndsIt) {
    WhileUp(m_Backend->Now() + 10, [&](HWND) { PostMessageA(m_Main, WM_CLOSE, 0, 0); });
    EXPECT_TRUE(TrackPopupMenu(m_Popup, TPM_LEFTBUTTON, 5, 5, 0, m_Main, nullptr));
    EXPECT_FALSE(IsWindow(m_Main));
    EXPECT_EQ(FindWindowA("#32768", nullptr), nullptr);
}

TEST_F(PopupMenuTest, HelpHasNoViewer) {
    // As when the viewer cannot open the file: the user is told, the call fails.
    m_Backend->QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(WinHelpA(m_Main, "vesk.hlp", HELP_CONTENTS, 0));
    ASSERT_EQ(m_Backend->ShownBoxes().size(), 1u);
    EXPECT_NE(m_Backend->ShownBoxes()[0].text.find("vesk.hlp"), std::string::npos);
    // Nothing to close: no box.
    EXPECT_TRUE(WinHelpA(m_Main, "vesk.hlp", HELP_QUIT, 0));
    EXPECT_EQ(m_Backend->ShownBoxes().size(), 1u);
}

} // namespace
