/*
 * Checks that MessageBoxA hands each box to the headless backend, which records it in ShownBoxes
 * and answers it either from a queued answer or from an unexpected-box handler. Each test resets
 * the platform, registers a class that uses only the default procedure, and makes two visible
 * top-level popups plus a child of the first. The tests then check how the style picks the buttons
 * and the default, how the texts arrive, which popups are disabled while a box is up, and what
 * happens when the owner handle is stale.
 */
#include "platform/testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Buttons = platform::MessageBoxButtons;

class MessageBoxTest : public ::testing::Test {
protected:
    // The reset comes before RegisterClassA, so the class and the three windows belong to the
    // platform state the test then inspects through m_Backend.
    void SetUp() override {
        m_Backend = &platform::ResetForTesting();
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "BoxTest";
        ASSERT_TRUE(RegisterClassA(&wc));
        m_Main = CreateWindowExA(0, "BoxTest", "main", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                 nullptr, nullptr);
        m_Other = CreateWindowExA(0, "BoxTest", "other", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                  nullptr, nullptr);
        m_Child = CreateWindowExA(0, "BoxTest", "child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_Main, nullptr,
                                  nullptr, nullptr);
        ASSERT_TRUE(m_Main && m_Other && m_Child);
    }

    // Answers every box with the given id, noting which windows were enabled while it was up.
    void AnswerNoting(int answer) {
        // The handler runs while the box is up, so IsWindowEnabled sees the state during the box.
        // The vector holds main first and other second, the order the tests compare against.
        m_Backend->SetUnexpectedBoxHandler([this, answer](const platform::HeadlessBackend::ShownBox&) {
            m_EnabledDuring = {IsWindowEnabled(m_Main) != 0, IsWindowEnabled(m_Other) != 0};
            return answer;
        });
    }

    platform::HeadlessBackend* m_Backend = nullptr;
    HWND m_Main = nullptr;
    HWND m_Other = nullptr;
    HWND m_Child = nullptr;
    std::vector<bool> m_EnabledDuring;
};

// Every row queues IDRETRY whatever its buttons, so the return shows that the queued answer is
// passed back even with no Retry button. defaultButton is an index: MB_DEFBUTTON2 with three
// buttons gives 1, while MB_DEFBUTTON3 with only Ok gives 0.
TEST_F(MessageBoxTest, StylesChooseButtonsAndDefault) {
    const struct {
        UINT style;
        Buttons buttons;
        int defaultButton;
    } cases[] = {
        {MB_OK, Buttons::Ok, 0},
        {MB_YESNO | MB_ICONEXCLAMATION, Buttons::YesNo, 0},
        {MB_RETRYCANCEL | MB_ICONEXCLAMATION, Buttons::RetryCancel, 0},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2 | MB_ICONEXCLAMATION, Buttons::AbortRetryIgnore, 1},
        {0x2034, Buttons::YesNo, 0},
        {MB_OK | MB_DEFBUTTON3, Buttons::Ok, 0},
    };
    for (const auto& c : cases) {
        m_Backend->QueueMessageBoxAnswer(IDRETRY);
        EXPECT_EQ(MessageBoxA(nullptr, "t", "c", c.style), IDRETRY);
        const auto& box = m_Backend->ShownBoxes().back();
        EXPECT_EQ(box.buttons, c.buttons) << c.style;
        EXPECT_EQ(box.defaultButton, c.defaultButton) << c.style;
    }
}

// A null caption reaches the backend as "Error", and the narrow text reaches it converted to
// UTF-8.
TEST_F(MessageBoxTest, TextsReachTheBackendInUtf8) {
    m_Backend->QueueMessageBoxAnswer(IDOK);
    MessageBoxA(nullptr, "\xC4\xE5\xED \xE2\xF1\xDD\xE8\xE7\xEA\xE5", nullptr, MB_OK);
    EXPECT_EQ(m_Backend->ShownBoxes().back().text, "Δεν βρέθηκε");
    EXPECT_EQ(m_Backend->ShownBoxes().back().caption, "Error");
}

// A child as owner disables its top-level parent m_Main. m_Other stays enabled, and m_Main is
// enabled again once the box returns.
TEST_F(MessageBoxTest, TheOwnersWindowIsDisabledWhileTheBoxIsUp) {
    AnswerNoting(IDOK);
    EXPECT_EQ(MessageBoxA(m_Child, "t", "c", MB_OK), IDOK);
    EXPECT_EQ(m_EnabledDuring, (std::vector<bool>{false, true}));
    EXPECT_TRUE(IsWindowEnabled(m_Main));
}

// m_Other was disabled before the box, so it stays disabled afterwards; only m_Main is enabled
// again.
TEST_F(MessageBoxTest, TaskModalWithoutOwnerDisablesEveryWindow) {
    AnswerNoting(IDYES);
    EnableWindow(m_Other, FALSE);
    EXPECT_EQ(MessageBoxA(nullptr, "t", "c", 0x2034), IDYES);
    EXPECT_EQ(m_EnabledDuring, (std::vector<bool>{false, false}));
    EXPECT_TRUE(IsWindowEnabled(m_Main));
    EXPECT_FALSE(IsWindowEnabled(m_Other)); // it was disabled before the box
}

TEST_F(MessageBoxTest, NoOwnerAndNotTaskModalDisablesNothing) {
    AnswerNoting(IDOK);
    MessageBoxA(nullptr, "t", "c", MB_OK);
    EXPECT_EQ(m_EnabledDuring, (std::vector<bool>{true, true}));
}

// A destroyed owner makes MessageBoxA return 0 without showing anything.
TEST_F(MessageBoxTest, AnOwnerThatIsNoWindowShowsNothing) {
    DestroyWindow(m_Other);
    EXPECT_EQ(MessageBoxA(m_Other, "t", "c", MB_OK), 0);
    EXPECT_TRUE(m_Backend->ShownBoxes().empty());
}

} // namespace
