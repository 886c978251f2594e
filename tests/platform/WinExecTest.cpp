#include "foundation/PlatformWrappers.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

// Waits (in real time: the program runs on its own) for a file to appear.
bool Appears(const TempFolder& folder, const std::string& name) {
    for (int i = 0; i < 500; ++i) {
        if (folder.Exists(name))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(WinExecTest, TheLineIsSplitIntoArgumentsWithoutAShell) {
    platform::ResetForTesting();
    TempFolder folder;
    platform::MapDriveForTesting('E', folder.Path(), DRIVE_FIXED);
    folder.Write("tools/mark", "#!/bin/sh\nfor a in \"$@\"; do : > \"$a\"; done\n");
    std::filesystem::permissions(folder.HostPath("tools/mark"), std::filesystem::perms::owner_all);

    // A Windows path through the drive map; quotes keep blanks in one argument,
    // and nothing a shell would read ('$', ';', '>') is read.
    const std::string first = folder.HostPath("a b");
    const std::string second = folder.HostPath("c;$x>d");
    EXPECT_EQ(SysWinExec(("E:\\TOOLS\\mark \"" + first + "\" " + second).c_str(), SW_SHOW), 33u);
    EXPECT_TRUE(Appears(folder, "a b"));
    EXPECT_TRUE(Appears(folder, "c;$x>d"));
    // A bare name is looked for on the host's PATH.
    EXPECT_EQ(WinExec("true", SW_SHOW), 33u);

    const struct {
        const char* line;
        UINT expected;
    } failures[] = {
        {"E:\\TOOLS\\missing", 2},
        {"E:\\NO\\SUCH\\mark", 3},
        {"Q:\\mark", 3},
        {"no-such-program-anywhere", 2},
        {"", 0},
        {"   ", 0},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.line);
        EXPECT_EQ(WinExec(f.line, SW_SHOW), f.expected);
    }
    folder.Write("tools/plain", "not a program");
    EXPECT_EQ(WinExec("E:\\TOOLS\\plain", SW_SHOW), 11u);
}

} // namespace
