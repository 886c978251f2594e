// The walk's judgement of its segments, shown on stand-ins for a segment's
// process: small shell programs that tell their progress on descriptor 3 as
// a segment does, then end as a failing one would.
#include "tools/walker/WalkSupervisor.h"

#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using ::testing::HasSubstr;

// Each case writes a shell program that sends a first beat to descriptor 3, then runs the case's
// body. Run's status, its standard output and the log left under out are then compared with the
// expected failure.
TEST(WalkSupervisorTest, AFailedSegmentIsNamedWithTheWaysToReplayIt) {
    const struct {
        const char* what;
        const char* body; // after a first beat
        bool everyPage;
        // An empty failure marks the one case that must end well, tested through its first char.
        const char* failure; // empty: the walk ends well
    } cases[] = {
        {"a segment that ends well", "echo 'page 1' >&3; echo 'end closed 1' >&3", false, ""},
        {"a signal", "kill -SEGV $$", false, "signal 11"},
        {"a sanitizer's report with a clean end",
         "echo '==1==ERROR: AddressSanitizer: heap-use-after-free' >&2; echo 'end closed 1' >&3", false,
         "a sanitizer's report"},
        {"no progress", "exec sleep 30", false, "no progress for 3 s"},
        {"an exit before the walk's end", "exit 0", false, "the program ended before the walk did"},
        {"a status after the end", "echo 'end closed 1' >&3; exit 3", false, "exit status 3"},
        {"a state the walker reports", "echo 'fail the title did not close' >&3; exit 90", false,
         "the title did not close"},
        {"a page never reached", "echo 'page 1' >&3; echo 'end closed 1' >&3", true, "never reached: 2 (contents)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string program =
            folder.Write("segment", std::string("#!/bin/sh\necho 'beat 0 0' >&3\n") + c.body + "\n");
        // Owner permissions make the written program executable, so the supervisor can run it.
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        walker::WalkOptions options;
        options.seeds = {5};
        options.segments = 1;
        options.out = folder.HostPath("out");
        options.everyPage = c.everyPage;
        // Three seconds without progress makes "exec sleep 30" fail as a hang, well before the
        // sleep ends.
        options.hangSeconds = 3;
        ::testing::internal::CaptureStdout();
        const int status = walker::WalkSupervisor(program, options).Run();
        const std::string said = ::testing::internal::GetCapturedStdout();
        // A good segment must exit with 0, and its log must be gone.
        if (*c.failure == 0) {
            EXPECT_EQ(status, 0) << said;
            EXPECT_FALSE(folder.Exists("out/seed-5-segment-0.log")) << "the output of a good segment goes";
            continue;
        }
        EXPECT_NE(status, 0) << said;
        EXPECT_THAT(said, HasSubstr(c.failure));
        // In the every-page case the segment itself ends well. The failure is page 2 never being
        // reached, so the replay lines for one segment are not checked.
        if (c.everyPage)
            continue;
        EXPECT_THAT(said, HasSubstr("FAILED: seed 5, segment 0"));
        // The replay line repeats the program with its seed and segment. Running it again
        // reproduces the failing segment alone.
        EXPECT_THAT(said, HasSubstr(program + " --seed 5 --segment 0"));
        EXPECT_THAT(said, HasSubstr("--script " + options.out + "/seed-5-segment-0.txt"));
        EXPECT_TRUE(folder.Exists("out/seed-5-segment-0.log")) << "the output of a failed segment stays";
    }
}

} // namespace
