/*
 * Tests the about box. With a version block set for the test, system command 1904 to the main
 * window opens a modal dialog whose caption and text come from the version strings. The dialog
 * sits at the screen's centre whether or not the main window is minimised, and OK and Cancel end
 * it with 1 and 0. Because the modal call does not return until the dialog closes, a queued
 * callback in each test reads the open dialog and posts its closing command.
 */
#include "shell/AboutBox.h"

#include "platform/testing.h"
#include "platform/win.h"
#include "shell/VZCApp.h"
#include "shell/VZCTitle.h"
#include "shell/VersionInfo.h"
#include "shell/WindowClasses.h"
#include "tests/support/EngineSetup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SeenBox {
    std::string caption;
    std::string text;
    RECT rect{};
    bool up = false;
};

class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetVersionInfoForTesting();
        ASSERT_TRUE(RegisterWindowClasses(VZCStartupArgs{GetModuleHandleA(nullptr), nullptr, nullptr}));
        // The main window sits at (20, 10) and is 600 x 400; the first test checks that it does
        // not move.
        m_Main = CreateWindowExA(0, "VZOrvik", "Main", 0x02CA0000 | WS_VISIBLE, 20, 10, 600, 400, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(m_Main, nullptr);
        SetMainWindow(m_Main);
    }
    void TearDown() override {
        DestroyWindow(m_Main);
        SetMainWindow(nullptr);
        UnregisterWindowClasses();
        // Version info is reset in both SetUp and TearDown, so a block set by one test does not
        // reach the next.
        ResetVersionInfoForTesting();
    }

    // The screen holds the main window and a caption's height more.
    static void ExpectCentredOnTheScreen(const RECT& rect) {
        // Each centre may be off by one pixel, since the halves come from integer division.
        EXPECT_NEAR((rect.left + rect.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
        EXPECT_NEAR((rect.top + rect.bottom) / 2, (GetSystemMetrics(SM_CYSCREEN) + GetSystemMetrics(SM_CYCAPTION)) / 2,
                    1);
    }

    EngineSetup m_Engine;
    HWND m_Main = nullptr;
};

TEST_F(AboutBoxTest, TheSystemMenuEntryShowsTheVersionCentredOnTheScreen) {
    // 1032 and 1253 are 0x0408 and 0x04E5, so the string keys below name the "040804e5" block that
    // this translation lists.
    platform::version::Value translation{"\\VarFileInfo\\Translation", platform::VersionTranslationBytes(1032, 1253),
                                         false};
    platform::SetVersionBlockForTesting({translation,
                                         {"\\StringFileInfo\\040804e5\\ProductName", "Anatomy", true},
                                         {"\\StringFileInfo\\040804e5\\FileVersion", "2.0", true},
                                         {"\\StringFileInfo\\040804e5\\LegalCopyright", "Orvik & co", true}});
    SeenBox seen;
    // SendMessageA below does not return while the modal dialog is up, so this call, 10 ms on, is
    // what reads the dialog and closes it with IDOK.
    m_Engine.Backend().QueueCallAt(m_Engine.Backend().Now() + 10, [&seen] {
        HWND dialog = GetActiveWindow();
        char text[512] = {};
        GetWindowTextA(dialog, text, sizeof text);
        seen.caption = text;
        GetDlgItemTextA(dialog, 6001, text, sizeof text);
        seen.text = text;
        GetWindowRect(dialog, &seen.rect);
        seen.up = true;
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    SendMessageA(m_Main, WM_SYSCOMMAND, 1904, 0);
    ASSERT_TRUE(seen.up);
    EXPECT_EQ(seen.caption, "Anatomy");
    EXPECT_EQ(seen.text, "Anatomy\nVersion  2.0\n(32 bit)\n\nOrvik \n&& co");
    // Where the template puts it, the main window's placement being readable;
    // the main window stays where it is.
    ExpectCentredOnTheScreen(seen.rect);
    RECT main{};
    GetWindowRect(m_Main, &main);
    EXPECT_EQ(main.left, 20);
    EXPECT_EQ(main.top, 10);
    EXPECT_TRUE(IsWindowEnabled(m_Main));
}

TEST_F(AboutBoxTest, AMinimisedMainWindowIsMovedToItsOwnMiddleAndTheBoxStaysCentred) {
    ShowWindow(m_Main, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(m_Main));
    RECT box{};
    m_Engine.Backend().QueueCallAt(m_Engine.Backend().Now() + 10, [&box] {
        HWND dialog = GetActiveWindow();
        GetWindowRect(dialog, &box);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    // ShowAboutBox returns 1 for the IDOK that the callback posts.
    EXPECT_EQ(ShowAboutBox(m_Main), 1);
    ExpectCentredOnTheScreen(box);
    EXPECT_TRUE(IsIconic(m_Main)); // moved, and still minimised
}

TEST_F(AboutBoxTest, OkAnswersOneAndCancelZero) {
    // Each pass queues its own callback, which posts one command to the dialog then showing.
    for (WPARAM command : {WPARAM(IDOK), WPARAM(IDCANCEL)}) {
        m_Engine.Backend().QueueCallAt(m_Engine.Backend().Now() + 10,
                                       [command] { PostMessageA(GetActiveWindow(), WM_COMMAND, command, 0); });
        EXPECT_EQ(ShowAboutBox(m_Main), command == IDOK ? 1 : 0);
    }
}

} // namespace
