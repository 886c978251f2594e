// Segments of the walk on the demo title, each in a process of its own as
// the walk runs them: every page's route reaches the page, and a segment's
// events follow from its seed alone.
#include "tools/walker/DemoWalker.h"

#include "platform/testing.h"
#include "platform/win.h"
#include "shell/RunLoop.h"
#include "shell/VersionInfo.h"
#include "tests/support/EngineSetup.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The demo title that the build wrote beside the resource library, in C:,
// and its data folder as the title's disc in D: (which nothing writes to).
bool UseBuiltDemo(EngineSetup& engine) {
    const std::filesystem::path build = std::filesystem::path(ORVIK_GFXLIB).parent_path();
    std::error_code error;
    for (const char* name : {"gfxlib32.dll", "vesk2.png", "Offsets.DBF"})
        if (!std::filesystem::copy_file(build / name, engine.Program().HostPath(name), error))
            return false;
    platform::MapDriveForTesting('D', (build / "demo" / "volume").string(), DRIVE_CDROM, "VEVUDODU");
    return true;
}

// Runs the segment on the demo title in folders of its own, its progress
// (but the beats) on standard error and its input script into the file;
// the process ends with 0 when the segment ended well.
[[noreturn]] void RunSegment(const walker::SegmentPlan& plan, const std::string& scriptPath = "") {
    int code = 1;
    {
        EngineSetup engine("", false);
        ResetVersionInfoForTesting();
        if (!UseBuiltDemo(engine))
            _exit(101);
        setenv("ORVIK_RUNTIME_DIR", engine.Config().MakeFolder("run").c_str(), 1);
        std::ofstream script;
        if (!scriptPath.empty())
            script.open(scriptPath);
        engine.Backend().SetEndsWithInput(true);
        walker::DemoWalker walk(
            engine.Backend(), plan,
            [](const std::string& line) {
                if (line.rfind("beat ", 0) != 0)
                    std::fprintf(stderr, "%s\n", line.c_str());
            },
            script.is_open() ? &script : nullptr);
        walk.Start();
        char commandLine[] = "";
        code = walk.Finish(WinMain(GetModuleHandleA(nullptr), nullptr, commandLine, 1)) ? 0 : 1;
    }
    std::fflush(nullptr);
    _exit(code);
}

class DemoWalkerRouteTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(DemoWalkerRouteTest, TheRouteReachesItsPage) {
    const walker::WalkTarget& target = walker::SegmentTarget(GetParam());
    walker::SegmentPlan plan;
    plan.segment = GetParam();
    plan.events = 0; // the route alone, then the title closes
    EXPECT_EXIT(RunSegment(plan), ::testing::ExitedWithCode(0),
                "route " + std::to_string(target.page) + " reached(.|\n)*end closed");
}

INSTANTIATE_TEST_SUITE_P(EveryPage, DemoWalkerRouteTest,
                         ::testing::Range(uint32_t{0}, static_cast<uint32_t>(walker::DemoWalkTargets().size())),
                         [](const ::testing::TestParamInfo<uint32_t>& info) {
                             return "Page" + std::to_string(walker::SegmentTarget(info.param).page);
                         });

TEST(DemoWalkerTest, ASegmentsEventsFollowFromItsSeedAlone) {
    TempFolder folder;
    const auto walk = [&](uint64_t seed, const std::string& name) {
        walker::SegmentPlan plan;
        plan.seed = seed;
        plan.segment = 2; // a topic page, then the walk's own events
        plan.events = 120;
        EXPECT_EXIT(RunSegment(plan, folder.HostPath(name)), ::testing::ExitedWithCode(0), "end ");
        return folder.Read(name);
    };
    const std::string first = walk(7, "first.txt");
    EXPECT_NE(first.find("click"), std::string::npos) << first;
    EXPECT_EQ(walk(7, "again.txt"), first);
    EXPECT_NE(walk(8, "other.txt"), first);
}

} // namespace
