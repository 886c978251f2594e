// Walks of the demo title, as `--script` runs them, in which a pop-up page
// goes while another opens: a pop-up closed by its own button zooms out, the
// BACK waiting meanwhile reopens a page whose movie pop-up closes itself
// while it opens. However a window goes, no window that stays may still list
// it, and the title must close cleanly afterwards.
#include "platform/headless/InputScript.h"
#include "platform/win.h"
#include "shell/VZCApp.h"
#include "shell/VZCTitle.h"
#include "shell/VZCWindowObject.h"
#include "shell/VersionInfo.h"
#include "shell/WindowClasses.h"
#include "tests/support/EngineSetup.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Every window that the title's lists or another window's links reach is
// one of the title's windows.
void ExpectWindowLinksWhole(VZCTitle& title) {
    VZCWindowList& windows = title.GetWindowList();
    for (VZCWindowList* list : {&title.GetOpenList(), &title.GetClosedWindowList()})
        for (VZCWindowObject* w = list->First(); w != nullptr; w = list->Next(w))
            EXPECT_TRUE(title.HasWindow(w)) << "a window listed as open or closed has gone";
    for (VZCWindowObject* w = windows.First(); w != nullptr; w = windows.Next(w)) {
        if (VZCWindowObject* parent = w->GetParent()) {
            EXPECT_TRUE(title.HasWindow(parent)) << "a window's parent has gone";
        }
        for (VZCWindowObject* child = w->FirstChild(); child != nullptr; child = w->NextChild(child))
            EXPECT_TRUE(title.HasWindow(child)) << "a window still lists a child that has gone";
    }
}

struct Walk {
    const char* why;
    const char* script;
    uint32_t length; // virtual milliseconds the script takes
};

class ClosedWindowWalkTest : public ::testing::TestWithParam<Walk> {};

TEST_P(ClosedWindowWalkTest, LeavesNoWindowPointingAtOneThatWent) {
    EngineSetup engine("", false);
    ResetVersionInfoForTesting();
    ResetWindowProcStateForTesting();
    ASSERT_TRUE(engine.InstallDemo(ORVIK_GFXLIB));
    // As `--script` does: the walk's times count from the program's start.
    std::string error;
    ASSERT_TRUE(platform::LoadInputScript(engine.Backend(), GetParam().script, error)) << error;
    char commandLine[] = "";
    const VZCStartupArgs args{GetModuleHandleA(nullptr), nullptr, commandLine};
    ASSERT_EQ(GetApp()->Init(args), 1);
    ASSERT_TRUE(RunProgramFor(engine.Backend(), GetParam().length + 1000));
    VZCTitle* title = GetTitle();
    ASSERT_NE(title, nullptr);
    ExpectWindowLinksWhole(*title);
    // A press on whatever page is showing walks the windows' children.
    ASSERT_TRUE(platform::LoadInputScript(engine.Backend(), "click 300 250\n", error)) << error;
    ASSERT_TRUE(RunProgramFor(engine.Backend(), 500));
    ExpectWindowLinksWhole(*title);
    GetApp()->Exit(); // the title closes every window that is left
}

// The sprites page, the movies page, the breathing movie's pop-up, and BACK
// while the pop-up is open, before or as its movie ends.
INSTANTIATE_TEST_SUITE_P(
    Walks, ClosedWindowWalkTest,
    ::testing::Values(Walk{"BackWhileTheMoviePopupPlays",
                           "wait 2500\nclick 542 322\nwait 2000\nclick 552 462\nwait 2000\nclick 507 390\n"
                           "wait 1150\nclick 82 462\nwait 3000\n",
                           10650},
                      Walk{"BackRightAfterTheClicks",
                           "wait 250\nclick 508 320\nclick 554 460\nclick 467 398\nwait 250\nwait 250\nwait 250\n"
                           "wait 400\nclick 92 459\nwait 3000\n",
                           4400}),
    [](const ::testing::TestParamInfo<Walk>& info) { return std::string(info.param.why); });

} // namespace
