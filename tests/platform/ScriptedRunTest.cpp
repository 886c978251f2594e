/*
 * Checks in a death test that the unattended message box handler answers each new box with its
 * first button, and ends the process with kUnansweredBoxStatus when the same box is shown again.
 */
#include "platform/headless/ScriptedRun.h"

#include <gtest/gtest.h>

namespace {

using Box = platform::HeadlessBackend::ShownBox;
using platform::MessageBoxButtons;

TEST(ScriptedRunTest, AnUnansweredBoxGetsItsFirstButtonOnceAndEndsTheRunWhenItComesBack) {
    const Box retry{"Wrong country", "Title", MessageBoxButtons::RetryCancel, 0};
    const Box abort{"No disc", "Title", MessageBoxButtons::AbortRetryIgnore, 1};
    const Box yes{"Quit?", "Title", MessageBoxButtons::YesNo, 0};
    const Box ok{"Note", "Title", MessageBoxButtons::Ok, 0};
    const Box otherText{"Wrong country again", "Title", MessageBoxButtons::RetryCancel, 0};
    // The body runs in a child process; any wrong first answer makes the child exit with 0, which
    // fails the expected status. 4, 3, 6 and 1 are the Win32 ids for Retry, Abort, Yes and OK, and
    // a box whose text differs counts as new.
    EXPECT_EXIT(
        {
            auto handler = platform::UnattendedBoxHandler();
            // First sight of each box: told, and answered with its first button.
            const bool first = handler(retry) == 4 && handler(abort) == 3 && handler(yes) == 6 && handler(ok) == 1 &&
                               handler(otherText) == 4;
            if (!first)
                _exit(0);
            handler(retry); // the same question again: no one will answer it
            _exit(0);
        },
        ::testing::ExitedWithCode(platform::kUnansweredBoxStatus),
        "\"Title\": \"Wrong country\" with nobody to answer it(.|\n)*"
        "\"Title\": \"Wrong country\" came back unanswered");
}

} // namespace
