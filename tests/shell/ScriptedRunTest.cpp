// Runs of the whole program under an input script, as `--script` starts them:
// nobody is there to answer a box, and the run must end all the same.
#include "platform/headless/ScriptedRun.h"

#include "platform/win.h"
#include "shell/RunLoop.h"
#include "shell/VersionInfo.h"
#include "tests/support/EngineSetup.h"
#include "tools/titlekit/Demo.h"
#include "tools/titlekit/DemoSprites.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The status of a run still going after a minute of virtual time.
constexpr int kStillRunning = 77;

// Starts the program on the script with the demo title in C: (or the title
// given in its place), as --script runs it, with another instance of the
// program running when asked; the process ends with the run's status.
[[noreturn]] void RunScripted(const std::string& script, const titlekit::TitleWriter* title = nullptr,
                              bool anotherRuns = false) {
    EngineSetup engine("", false);
    ResetVersionInfoForTesting();
    if (!engine.InstallDemo(ORVIK_GFXLIB))
        _exit(101);
    if (title != nullptr && !title->WriteFile(engine.Program().HostPath("vesk2.png")))
        _exit(102);
    const std::string runtime = engine.Config().HostPath("run");
    std::filesystem::create_directories(runtime);
    setenv("ORVIK_RUNTIME_DIR", runtime.c_str(), 1); // no other run's single-instance lock
    // The lock another instance holds: this process's own handle counts as another's.
    if (anotherRuns && CreateSemaphoreA(nullptr, 0, 1, "Orvik32AppSemaphore") == nullptr)
        _exit(103);
    std::string error;
    auto backend = platform::MakeScriptedBackend(engine.Config().Write("walk.txt", script), error);
    if (backend == nullptr)
        _exit(100);
    backend->QueueCallAt(60000, [] { _exit(kStillRunning); });
    _exit(platform::RunScript(std::move(backend), WinMain, ""));
}

TEST(ScriptedRunTest, AQuestionThatCanOnlyComeBackEndsTheRunNamingIt) {
    // A title of another country: the start asks Retry or Cancel, and Retry
    // asks again.
    titlekit::TitleWriter title = titlekit::OnePageTitle();
    title.Version().countryCode = "XX";
    EXPECT_EXIT(RunScripted("wait 100\n", &title), ::testing::ExitedWithCode(platform::kUnansweredBoxStatus),
                "XX(.|\n)*came back unanswered");
}

TEST(ScriptedRunTest, AWalkThatNeedsNoAnswerEndsWithZero) {
    EXPECT_EXIT(RunScripted("wait 100\nclose\n"), ::testing::ExitedWithCode(0), "");
}

TEST(ScriptedRunTest, AWalkEndsAfterItsLastCommandThoughItsPageKeepsMoving) {
    // The balls of the Sprites page move for as long as it shows.
    titlekit::TitleWriter title = titlekit::DemoTitle();
    title.Header().startPages = {titlekit::DemoPages::Sprites};
    EXPECT_EXIT(RunScripted("wait 3000\n", &title), ::testing::ExitedWithCode(0), "");
}

TEST(ScriptedRunTest, AScreenshotThatCannotBeWrittenFailsTheRunThatGoesOn) {
    // The run goes on past the failed screenshot: the next one is written.
    const std::string good = testing::TempDir() + "orvik-scripted-good.png";
    std::remove(good.c_str());
    EXPECT_EXIT(RunScripted("wait 1000\nscreenshot /nonexistent-folder/cover.png\nscreenshot " + good + "\n"),
                ::testing::ExitedWithCode(platform::kScriptFailedStatus),
                "could not write the screenshot /nonexistent-folder/cover.png: No such file(.|\n)*"
                "screenshot of the script was not written");
    FILE* written = std::fopen(good.c_str(), "rb");
    EXPECT_NE(written, nullptr);
    if (written != nullptr)
        std::fclose(written);
    std::remove(good.c_str());
}

TEST(ScriptedRunTest, AScriptRunWhileAnotherInstanceRunsSaysSoAndFails) {
    EXPECT_EXIT(RunScripted("wait 1000\nclose\n", nullptr, true),
                ::testing::ExitedWithCode(platform::kScriptFailedStatus),
                "another instance of the program is running, so the script was not run");
}

} // namespace
