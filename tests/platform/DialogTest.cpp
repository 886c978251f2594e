/*
 * Tests modal and modeless dialogs built from the program's template 3011 with AboutProc.
 * AboutProc records in the global g_Seen what it received and whether the owner was enabled at
 * that moment. It ends the dialog when the command chosen in g_Seen arrives. DialogBoxParamA does
 * not return while the box is up, so RunAbout hooks the owner's WM_ACTIVATE to learn the dialog's
 * handle and posts the owner a message. That message makes the test's code run from inside the
 * modal loop. Every fixture resets g_Seen and makes a fresh main window to own the box.
 */
#include "tests/platform/WindowTesting.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace windowtesting;
using K = platform::InputEvent::Kind;

// What the dialog procedure saw.
struct Seen {
    // The lParam of WM_INITDIALOG, which is the last argument given to DialogBoxParamA; RunAbout
    // passes 0x5EED.
    LPARAM initParam = 0;
    // Overwritten at each WM_INITDIALOG and WM_COMMAND; a null owner counts as enabled.
    bool ownerEnabledInside = true;
    HWND owner = nullptr;
    std::vector<WPARAM> commands;
    int endOn = IDOK; // the command that ends the dialog
    INT_PTR endWith = 1;
    // When set, the procedure ends the box with 7 inside WM_INITDIALOG, before the box is ever
    // shown.
    bool endInInit = false;
};
// The dialog procedure is a plain function, so it can reach test state only through a global.
Seen g_Seen;

INT_PTR CALLBACK AboutProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        g_Seen.initParam = lParam;
        g_Seen.ownerEnabledInside = g_Seen.owner == nullptr || IsWindowEnabled(g_Seen.owner);
        SetWindowTextA(dialog, "About");
        SetDlgItemTextA(dialog, 6001, "Version 2.0");
        if (g_Seen.endInInit)
            EndDialog(dialog, 7);
        // TRUE from WM_INITDIALOG lets the dialog manager give the focus to the first control that
        // takes it.
        return TRUE;
    case WM_COMMAND:
        g_Seen.commands.push_back(wParam);
        g_Seen.ownerEnabledInside = g_Seen.owner == nullptr || IsWindowEnabled(g_Seen.owner);
        if (LOWORD(wParam) == g_Seen.endOn)
            EndDialog(dialog, g_Seen.endWith);
        return TRUE;
    // FALSE leaves every other message to the default dialog handling.
    default: return FALSE;
    }
}

class DialogTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        g_Seen = Seen{};
        m_Main = CreateWindowExA(0, "Logged", "Main", 0x02CA0000 | WS_VISIBLE, 0, 0, 644, 484, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(m_Main, nullptr);
        g_Seen.owner = m_Main;
    }
    // The OK button's centre on the screen, found from the dialog when it is up.
    INT_PTR RunAbout(std::function<void(HWND dialog)> whileUp) {
        // The hook lambda captures nothing, so the callback lives in a static. It is moved out and
        // cleared before it runs, so later activations do not call it twice.
        static std::function<void(HWND)> hook;
        hook = std::move(whileUp);
        // The dialog is found when the owner learns it lost the activation to
        // it; the test goes on from the modal loop, once the dialog is up.
        Hook() = [](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            // For WA_INACTIVE, lParam is the window gaining the activation, which is the dialog.
            // The message is posted rather than handled here so the test's code runs once the
            // modal loop dispatches it, with the box fully up.
            if (msg == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE && lParam != 0 && hook)
                PostMessageA(hwnd, WM_USER + 77, 0, lParam);
            if (msg == WM_USER + 77 && hook) {
                auto h = std::move(hook);
                hook = nullptr;
                h(reinterpret_cast<HWND>(lParam));
                return 0;
            }
            return std::nullopt;
        };
        // Answers the value given to EndDialog, or -1 when the box cannot be made.
        return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(3011), m_Main, AboutProc, 0x5EED);
    }
    POINT CentreOf(HWND h) {
        RECT r;
        GetWindowRect(h, &r);
        // Halves by integer division, so edges 100 and 151 give a centre of 125.
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    HWND m_Main = nullptr;
};

TEST_F(DialogTest, AClickOnOkEndsTheAboutBox) {
    HWND seenDialog = nullptr;
    const INT_PTR result = RunAbout([&](HWND dialog) {
        seenDialog = dialog;
        HWND ok = GetDlgItem(dialog, IDOK);
        ASSERT_NE(ok, nullptr);
        const POINT c = CentreOf(ok);
        // A press and release at the button's centre makes it send WM_COMMAND with BN_CLICKED to
        // the dialog.
        Click(c.x, c.y);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(g_Seen.initParam, 0x5EED);
    EXPECT_FALSE(g_Seen.ownerEnabledInside); // the owner was disabled meanwhile
    EXPECT_EQ(g_Seen.commands, (std::vector<WPARAM>{MAKEWPARAM(IDOK, BN_CLICKED)}));
    // EndDialog destroys the box before DialogBoxParamA returns.
    EXPECT_FALSE(IsWindow(seenDialog));
    EXPECT_TRUE(IsWindowEnabled(m_Main));
    EXPECT_EQ(GetActiveWindow(), m_Main); // the activation came back
}

TEST_F(DialogTest, TheTemplateMakesItsControls) {
    RunAbout([&](HWND dialog) {
        char text[64];
        EXPECT_EQ(GetWindowTextA(dialog, text, sizeof text), 5);
        EXPECT_STREQ(text, "About");
        EXPECT_EQ(GetDlgItemTextA(dialog, 6001, text, sizeof text), 11u);
        EXPECT_STREQ(text, "Version 2.0");
        EXPECT_EQ(SendDlgItemMessageA(dialog, 6001, WM_GETTEXTLENGTH, 0, 0), 11);
        HWND ok = GetDlgItem(dialog, IDOK);
        GetWindowTextA(ok, text, sizeof text);
        EXPECT_STREQ(text, "OK");
        EXPECT_EQ(GetDlgCtrlID(ok), IDOK);
        EXPECT_EQ(GetFocus(), ok); // the first control that takes the focus
        // 50 by 14 dialog units at (67, 111), from the client area's corner.
        RECT r{67, 111, 117, 125};
        // MapDialogRect turns dialog units into pixels for the dialog's font, so the template's
        // rectangle can be compared with the real button.
        MapDialogRect(dialog, &r);
        RECT okRect;
        GetWindowRect(ok, &okRect);
        POINT origin{0, 0};
        ClientToScreen(dialog, &origin);
        // The left edge is compared from the client origin, and the height is compared directly
        // because it does not depend on where the box sits.
        EXPECT_EQ(okRect.left - origin.x, r.left);
        EXPECT_EQ(okRect.bottom - okRect.top, r.bottom - r.top);
        // The icon control takes its icon's size.
        HWND icon = GetDlgItem(dialog, -1);
        ASSERT_NE(icon, nullptr);
        EXPECT_NE(SendMessageA(icon, STM_GETICON, 0, 0), 0);
        RECT ir;
        GetClientRect(icon, &ir);
        EXPECT_EQ(ir.right, 32);
        EXPECT_EQ(GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, WS_EX_DLGMODALFRAME);
        // Enter presses the default OK button and ends the box, so RunAbout can return.
        Key(VK_RETURN, true);
    });
}

TEST_F(DialogTest, DialogKeys) {
    const struct {
        const char* why;
        int vk;
        WPARAM command;
    } cases[] = {
        {"Enter presses the default button", VK_RETURN, MAKEWPARAM(IDOK, BN_CLICKED)},
        {"Escape cancels", VK_ESCAPE, MAKEWPARAM(IDCANCEL, BN_CLICKED)},
        {"Space presses the focused button", VK_SPACE, MAKEWPARAM(IDOK, BN_CLICKED)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        g_Seen.commands.clear();
        // Each case ends the box on the command its key should produce; otherwise the Escape case
        // would leave the box open.
        g_Seen.endOn = LOWORD(c.command);
        const int vk = c.vk;
        RunAbout([&, vk](HWND) {
            Key(vk, true);
            Key(vk, false);
        });
        EXPECT_EQ(g_Seen.commands, (std::vector<WPARAM>{c.command}));
    }
}

TEST_F(DialogTest, ClosingTheBoxIsCancel) {
    g_Seen.endOn = IDCANCEL;
    g_Seen.endWith = 0;
    // SC_CLOSE reaches the procedure as IDCANCEL, so endOn must be IDCANCEL for the box to end.
    const INT_PTR result = RunAbout([&](HWND dialog) { PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(g_Seen.commands, (std::vector<WPARAM>{MAKEWPARAM(IDCANCEL, BN_CLICKED)}));
}

TEST_F(DialogTest, AQuitMessageEndsTheLoopAndStaysQueued) {
    HWND seen = nullptr;
    const INT_PTR result = RunAbout([&](HWND dialog) {
        seen = dialog;
        // The quit message ends the modal loop with result 0 and is put back on the queue for the
        // caller's own loop, as the checks below show.
        PostQuitMessage(3);
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(IsWindow(seen));
    EXPECT_TRUE(IsWindowEnabled(m_Main));
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(DialogTest, EndingDuringInitialisationNeverShowsTheBox) {
    g_Seen.endInInit = true;
    int shown = 0;
    const INT_PTR result = RunAbout([&](HWND) { ++shown; });
    EXPECT_EQ(result, 7);
    // The box ended before it was activated, so the owner never saw WA_INACTIVE and the callback
    // never ran.
    EXPECT_EQ(shown, 0);
    // The owner is enabled again even though the modal loop never ran.
    EXPECT_TRUE(IsWindowEnabled(m_Main));
}

TEST_F(DialogTest, BadTemplatesAndOwnersFail) {
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(9999), m_Main, AboutProc, 0), -1);
    EXPECT_EQ(DialogBoxParamA(nullptr, "NoSuchDialog", m_Main, AboutProc, 0), -1);
    // An owner handle that is not a window also fails, and the real owner is left enabled.
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(3011), reinterpret_cast<HWND>(0x4321), AboutProc, 0), -1);
    EXPECT_TRUE(IsWindowEnabled(m_Main));
    EXPECT_FALSE(EndDialog(m_Main, 1)); // not a dialog
    EXPECT_EQ(GetDlgItem(m_Main, 1), nullptr);
    EXPECT_FALSE(SetDlgItemTextA(m_Main, 1, "x"));
    EXPECT_EQ(SendDlgItemMessageA(m_Main, 1, WM_GETTEXTLENGTH, 0, 0), 0);
}

TEST_F(DialogTest, AModelessDialogHearsItsKeysThroughIsDialogMessage) {
    HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(3011), m_Main, AboutProc, 0);
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
    EXPECT_TRUE(IsWindowEnabled(m_Main)); // only modal boxes disable their owner
    Key(VK_ESCAPE, true);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    // For a modeless box the caller's loop must pass each message through IsDialogMessageA. It
    // turns Escape into IDCANCEL and answers TRUE because the message was used.
    EXPECT_TRUE(IsDialogMessageA(dialog, &msg));
    EXPECT_EQ(g_Seen.commands, (std::vector<WPARAM>{MAKEWPARAM(IDCANCEL, BN_CLICKED)}));
    MSG other{m_Main, WM_USER, 0, 0, 0, {}};
    // A message for another window is not the dialog's, so it answers FALSE.
    EXPECT_FALSE(IsDialogMessageA(dialog, &other));
    DestroyWindow(dialog);
}

} // namespace
