/*
 * Checks the non-client part the platform draws for a top-level window: hit codes over the frame
 * and caption, and the system menu with the entries start-up appends. It also covers how the
 * host's menu key, Alt+Space and a click on the menu box show that menu through the backend and
 * send the choice back as WM_SYSCOMMAND. The remaining tests cover the close box and the caption's
 * pixels in the screen buffer. The fixture makes one window of the "Logged" class at the origin,
 * and SysCommands picks its WM_SYSCOMMAND wParams out of the fixture's Log. A separate test checks
 * GetSysColor values after a reset.
 */
#include "platform/Screen.h"
#include "platform/text/Cp1253.h"
#include "tests/platform/WindowTesting.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace windowtesting;
using K = platform::InputEvent::Kind;

// The main window as the title makes it: caption, system menu and minimise box, 644 by 484.
class NonClientTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        m_Main = CreateWindowExA(0, "Logged", "Main", 0x02CA0000 | WS_VISIBLE, 0, 0, 644, 484, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(m_Main, nullptr);
    }
    // Appends what start-up appends.
    void AppendAbout() {
        char about[64];
        // The string resource must load, or the test stops here. A separator and that text are
        // then appended, so the menu grows from one item to three.
        ASSERT_GT(LoadStringA(nullptr, 3012, about, sizeof about), 0);
        HMENU menu = GetSystemMenu(m_Main, FALSE);
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(AppendMenuA(menu, MF_SEPARATOR, 0, nullptr));
        ASSERT_TRUE(AppendMenuA(menu, MF_STRING, 1904, about));
    }
    std::vector<WPARAM> SysCommands() {
        std::vector<WPARAM> out;
        for (const Logged& l : Log())
            if (l.hwnd == m_Main && l.msg == WM_SYSCOMMAND)
                out.push_back(l.wParam);
        return out;
    }
    // The screen buffer is one byte per pixel, row by row, with Stride bytes per row, so a pixel
    // sits at y * Stride + x.
    uint8_t PixelAt(int x, int y) { return platform::screen::Pixels()[y * platform::screen::Stride() + x]; }

    HWND m_Main = nullptr;
};

// The window lies at the origin, so these screen points are also window points. The outermost rows
// and columns hit the border, and x 700 lies beyond the 644 width, so it hits nowhere.
TEST_F(NonClientTest, HitCodesOfTheFrameAndCaption) {
    const struct {
        POINT pt;
        LRESULT hit;
    } cases[] = {
        {{10, 10}, HTSYSMENU}, {{630, 10}, HTCLOSE},  {{300, 10}, HTCAPTION}, {{300, 100}, HTCLIENT},
        {{0, 100}, HTBORDER},  {{300, 483}, HTBORDER}, {{300, 0}, HTBORDER},  {{700, 100}, HTNOWHERE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        EXPECT_EQ(SendMessageA(m_Main, WM_NCHITTEST, 0, MAKELPARAM(c.pt.x, c.pt.y)), c.hit);
    }
}

TEST_F(NonClientTest, TheStartUpEntriesFollowTheStandardOnes) {
    AppendAbout();
    HMENU menu = GetSystemMenu(m_Main, FALSE);
    ASSERT_EQ(GetMenuItemCount(menu), 3);
    EXPECT_EQ(GetMenuItemID(menu, 0), static_cast<UINT>(SC_CLOSE));
    EXPECT_EQ(GetMenuItemID(menu, 2), 1904u);
    char text[64];
    EXPECT_GT(GetMenuStringA(menu, 1904, text, sizeof text, MF_BYCOMMAND), 0);
    // The menu text comes back in the narrow encoding and is converted to UTF-8 to be compared.
    EXPECT_EQ(platform::Cp1253ToUtf8(text), "&Περί ...");
    // Reverting drops what was appended.
    EXPECT_EQ(GetSystemMenu(m_Main, TRUE), nullptr);
    EXPECT_EQ(GetMenuItemCount(GetSystemMenu(m_Main, FALSE)), 1);
    HWND plain = Popup(0, 0, 10, 10);
    // A plain popup has no system menu at all.
    EXPECT_EQ(GetSystemMenu(plain, FALSE), nullptr);
    EXPECT_FALSE(AppendMenuA(nullptr, MF_STRING, 1, "x"));
}

TEST_F(NonClientTest, TheHostsMenuKeyOffersTheMenuAndTheChoiceComesAsASystemCommand) {
    AppendAbout();
    // The choice is queued before the input, so the backend answers the shown menu with it. The
    // labels reach the backend in UTF-8, and the menu's title is the window's caption.
    m_Backend->QueueMenuChoice(1904);
    Queue(K::SystemMenu);
    Log().clear();
    Pump();
    ASSERT_EQ(m_Backend->ShownMenus().size(), 1u);
    const auto& shown = m_Backend->ShownMenus()[0];
    EXPECT_EQ(shown.title, "Main");
    ASSERT_EQ(shown.choices.size(), 3u);
    EXPECT_EQ(shown.choices[0].label, "Κλείσιμο");
    EXPECT_TRUE(shown.choices[1].separator);
    EXPECT_EQ(shown.choices[2].label, "Περί ...");
    EXPECT_EQ(shown.choices[2].id, 1904u);
    EXPECT_EQ(SysCommands(), (std::vector<WPARAM>{SC_KEYMENU, 1904}));
}

TEST_F(NonClientTest, AltSpaceAndTheMenuBoxOpenItToo) {
    AppendAbout();
    // Alt+Space as keys: the system character opens the menu.
    m_Backend->QueueMenuChoice(1904);
    Key(VK_SPACE, true, true);
    Key(VK_SPACE, false, true);
    Log().clear();
    Pump();
    EXPECT_EQ(SysCommands(), (std::vector<WPARAM>{SC_KEYMENU, 1904}));
    // A click on the menu box; dismissed, nothing follows.
    Log().clear();
    Click(10, 10);
    Pump();
    EXPECT_EQ(m_Backend->ShownMenus().size(), 2u);
    ASSERT_EQ(SysCommands().size(), 1u);
    // The command is compared with its low four bits cleared. No choice was queued, so the menu is
    // dismissed and only the command that opened it is logged.
    EXPECT_EQ(SysCommands()[0] & 0xFFF0, static_cast<WPARAM>(SC_MOUSEMENU));
    // An answer the menu does not hold is not passed on.
    m_Backend->QueueMenuChoice(4242);
    Log().clear();
    Queue(K::SystemMenu);
    Pump();
    // 4242 is no item of the menu, so only SC_KEYMENU follows.
    EXPECT_EQ(SysCommands(), (std::vector<WPARAM>{SC_KEYMENU}));
}

TEST_F(NonClientTest, TheCloseBoxClosesWhenReleasedOverIt) {
    // Released elsewhere: nothing.
    Queue(K::MouseDown, 630, 10);
    // A press on the close box released elsewhere leaves the window open and frees the capture.
    Queue(K::MouseUp, 300, 300);
    Pump();
    EXPECT_TRUE(IsWindow(m_Main));
    EXPECT_EQ(GetCapture(), nullptr);
    m_Backend->Advance(1000); // not a double-click
    Click(630, 10);
    Pump();
    EXPECT_FALSE(IsWindow(m_Main));
}

TEST_F(NonClientTest, CaptionsShowWhetherTheirWindowIsActive) {
    platform::screen::PresentIfDirty();
    EXPECT_EQ(PixelAt(300, 10), 4);   // active: dark blue
    EXPECT_EQ(PixelAt(0, 100), 248);  // the frame's outer edge
    EXPECT_EQ(PixelAt(1, 100), 7);    // and its face
    EXPECT_EQ(PixelAt(300, 21), 7);   // the line under the caption
    // The host losing focus makes the caption inactive.
    m_Backend->QueueInput(platform::InputEvent{K::FocusLost});
    Pump();
    platform::screen::PresentIfDirty();
    EXPECT_EQ(PixelAt(300, 10), 248); // inactive: grey
    // A window above keeps its own frame where it lies over the caption.
    HWND above = CreateWindowExA(0, "Logged", "", WS_POPUP | WS_BORDER | WS_VISIBLE, 290, 5, 20, 20, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(above, nullptr);
    // Setting the text draws the caption again and passes the new title to the host.
    SetWindowTextA(m_Main, "Main again"); // the caption is drawn again
    platform::screen::PresentIfDirty();
    EXPECT_EQ(PixelAt(290, 10), 0);   // the border of the window above
    EXPECT_EQ(PixelAt(289, 10), 248); // the caption beside it
    EXPECT_EQ(m_Backend->HostTitle(), "Main again");
}

} // namespace

namespace {

// After a reset, the system colours are the fixed values checked here.
TEST(SystemColourTest, TheColoursAreTheOnesTheLayerDrawsIn) {
    platform::ResetForTesting();
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), RGB(0, 0, 0x80));
    EXPECT_EQ(GetSysColor(COLOR_INACTIVECAPTION), RGB(0x80, 0x80, 0x80));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHTTEXT), RGB(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWFRAME), RGB(0, 0, 0));
}

} // namespace
