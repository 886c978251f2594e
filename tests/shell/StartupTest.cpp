// The whole start-up chain on the demo title, each way it can stop, and the
// shut-down that undoes it.
#include "shell/Startup.h"

#include "foundation/ErrorReporter.h"
#include "media/MediaServices.h"
#include "media/VZCAmbientSoundController.h"
#include "pages/KeywordRegistry.h"
#include "script/VZCAction.h"
#include "script/VZCSubscription.h"
#include "script/actions/VZCOpenPageAction.h"
#include "platform/testing.h"
#include "platform/win.h"
#include "shell/LowMemory.h"
#include "shell/RunLoop.h"
#include "shell/Settings.h"
#include "shell/VZCApp.h"
#include "shell/VZCTitle.h"
#include "shell/VersionInfo.h"
#include "tests/support/EngineSetup.h"
#include "tools/titlekit/Demo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using Box = platform::HeadlessBackend::ShownBox;

const char kFatalCaption[] = "VZ Vovurodudu Fatal Error";
const char kFewHandles[] = "This VZ Title is unable to start, as your machine\nis critically low on file handles.";
const char kLowDisk[] = "This VZ Title is unable to start, as your machine\nis critically low on diskspace.";
const char kInsertDisc[] = "Παρακαλώ βάλτε το σωστό CD στον οδηγό";

class StartupTest : public ::testing::Test {
protected:
    // A machine with the program, its resource library and the demo title in
    // C:, and the title's disc in D:; settings are read by the start itself.
    void SetUp() override {
        m_Engine = std::make_unique<EngineSetup>("", false);
        ResetVersionInfoForTesting();
        ASSERT_TRUE(m_Engine->InstallDemo(ORVIK_GFXLIB));
    }
    void TearDown() override { GetApp()->Exit(); }

    platform::HeadlessBackend& Backend() { return m_Engine->Backend(); }
    VZCBool Start(const char* commandLine = "") {
        m_CommandLine = commandLine;
        const VZCStartupArgs args{GetModuleHandleA(nullptr), nullptr, m_CommandLine.data()};
        return GetApp()->Init(args);
    }
    // Answers the boxes in turn, running the action (if any) as each is shown.
    void Answer(std::vector<std::pair<int, std::function<void()>>> answers) {
        m_Answers = std::move(answers);
        m_Next = 0;
        Backend().SetUnexpectedBoxHandler([this](const Box& box) {
            if (m_Next >= m_Answers.size()) {
                std::fprintf(stderr, "unexpected box: %s\n", box.text.c_str());
                std::abort(); // the start could only go round in circles

            }
            auto& [answer, action] = m_Answers[m_Next++];
            if (action)
                action();
            return answer;
        });
    }
    // Nothing of a title is left.
    void ExpectNoTitle() {
        EXPECT_EQ(GetTitle(), nullptr);
        EXPECT_EQ(GetMainWindow(), nullptr);
        EXPECT_EQ(GetSplashWindow(), nullptr);
    }
    // The start ended with one box of this text and caption, and nothing of a title.
    void ExpectStoppedWith(const std::string& text, const std::string& caption) {
        ASSERT_EQ(Backend().ShownBoxes().size(), 1u);
        EXPECT_EQ(Backend().ShownBoxes()[0].text, text);
        EXPECT_EQ(Backend().ShownBoxes()[0].caption, caption);
        ExpectNoTitle();
    }

    std::unique_ptr<EngineSetup> m_Engine;
    std::string m_CommandLine;
    std::vector<std::pair<int, std::function<void()>>> m_Answers;
    size_t m_Next = 0;
};

TEST_F(StartupTest, TheDemoTitleStartsRunsAndCloses) {
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    SetCursor(arrow);
    ASSERT_EQ(Start(), 1);
    EXPECT_TRUE(Backend().ShownBoxes().empty());

    // The data volume was found and written back.
    EXPECT_STREQ(GetContentPath()->Text(), "D:\\");
    // The environment is ready.
    EXPECT_NE(GetGraphicsLibrary(), nullptr);
    EXPECT_TRUE(TypeIdsNumbered());
    EXPECT_TRUE(HasEmergencyMemory());
    ASSERT_NE(GetTitle(), nullptr);
    EXPECT_NE(dynamic_cast<VZCTitle2*>(GetTitle()), nullptr); // the product's own title class
    EXPECT_TRUE(GetTitle()->HasPooledStrings());
    EXPECT_NE(GetTitle()->GetUserState(), nullptr);
    EXPECT_NE(GetTitle()->GetTemplateSet(), nullptr);
    EXPECT_EQ(GetTitle()->GetStartPage(), 1);
    EXPECT_TRUE(GetTitle()->HasIdleClient(GetAmbientSoundController()));

    // The main window: shown, 644 by 484, centred, captioned with the title's name.
    HWND main = GetMainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(IsWindowVisible(main));
    RECT r{};
    GetWindowRect(main, &r);
    EXPECT_EQ(r.right - r.left, 644);
    EXPECT_EQ(r.bottom - r.top, 484);
    char caption[64] = {};
    GetWindowTextA(main, caption, sizeof caption);
    EXPECT_STREQ(caption, "VZ Vovurodudu");
    EXPECT_EQ(GetTitle()->GetFirstWindow()->GetHwnd(), main);
    // The About entry ends its system menu, after a separator.
    HMENU menu = GetSystemMenu(main, FALSE);
    const int items = GetMenuItemCount(menu);
    ASSERT_GE(items, 2);
    EXPECT_EQ(GetMenuItemID(menu, items - 1), 1904u);
    EXPECT_EQ(GetMenuItemID(menu, items - 2), 0u);
    char about[64] = {};
    GetMenuStringA(menu, static_cast<UINT>(items - 1), about, sizeof about, MF_BYPOSITION);
    EXPECT_STREQ(about, "&\xD0\xE5\xF1\xDF ..."); // "&Περί ..." in code page 1253
    // The wait cursor is gone again.
    EXPECT_EQ(GetCursor(), arrow);

    // Closing the main window ends the run loop; the exit takes everything down.
    PostMessageA(main, WM_CLOSE, 0, 0);
    int steps = 0;
    while (GetApp()->Run() && ++steps < 1000) {
    }
    EXPECT_LT(steps, 1000);
    EXPECT_FALSE(IsWindow(main));
    GetApp()->Exit();
    ExpectNoTitle();
    EXPECT_EQ(GetGraphicsLibrary(), nullptr);
    EXPECT_EQ(platform::LoadedLibraryCountForTesting(), 0);
    EXPECT_FALSE(TypeIdsNumbered());
    EXPECT_FALSE(HasEmergencyMemory());
}

TEST_F(StartupTest, ShutDownFinishesTheActionsStillQueued) {
    ASSERT_EQ(Start(), 1);
    // An opening queued and not yet run when the program ends.
    class Listener : public VZCEntity {
    public:
        void OnNotifyLate(VZCSubscription*, intptr_t) override { ++m_Finished; }
        int m_Finished = 0;
    } listener;
    ASSERT_NE(SubscribeToActionEnd(&listener, ActionIds::OPENPAGE, 0, nullptr), nullptr);
    auto* open = dynamic_cast<VZCOpenPageAction*>(NewActionById(ActionIds::OPENPAGE));
    ASSERT_NE(open, nullptr);
    open->SetPage(titlekit::DemoPages::Details(0), 0);
    ASSERT_TRUE(open->Invoke());
    delete open;
    ASSERT_EQ(GetTitle()->CountPendingActions(), 1);
    GetApp()->Exit();
    EXPECT_EQ(listener.m_Finished, 1); // finished (and not run) before the title went
    ExpectNoTitle();
    RemoveSubscriber(&listener);
}

TEST_F(StartupTest, TheEngineApplicationRunsTheChainWithoutTheLibrary) {
    std::remove(m_Engine->Program().HostPath("gfxlib32.dll").c_str());
    VZCEngineApp engine(0);
    VZCApp* title = ExchangeAppForTesting(&engine);
    const VZCBool started = Start();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(GetGraphicsLibrary(), nullptr);
    EXPECT_NE(GetMainWindow(), nullptr);
    EXPECT_FALSE(GetTitle()->HasIdleClient(GetAmbientSoundController())); // no media in the engine's chain
    engine.Exit();
    ExpectNoTitle();
    ExchangeAppForTesting(title);
}

TEST_F(StartupTest, WithoutTheResourceLibraryNothingStarts) {
    std::remove(m_Engine->Program().HostPath("gfxlib32.dll").c_str());
    Answer({{IDOK, nullptr}});
    EXPECT_EQ(Start(), 0);
    ExpectStoppedWith("Αδύνατο να φορτωθεί η GFXLIB32.DLL", "VZ Vovurodudu");
    EXPECT_FALSE(TypeIdsNumbered()); // the chain stopped before the environment
    GetApp()->Exit();
    ExpectNoTitle();
}

TEST_F(StartupTest, LowMemoryIsAskedAboutWithRetryAndIgnore) {
    platform::SetPhysicalMemoryForTesting(1024 * 1024); // 1024k below the 2500k default
    // Retry reads again (still short), Retry again with more memory goes on.
    Answer({{IDRETRY, nullptr},
            {IDRETRY, [] { platform::SetPhysicalMemoryForTesting(8 * 1024 * 1024); }}});
    ASSERT_EQ(Start(), 1);
    ASSERT_EQ(Backend().ShownBoxes().size(), 2u);
    EXPECT_EQ(Backend().ShownBoxes()[0].text.rfind("[1093]: Το σύστημά σας έχει  1024k ελεύθερης μνήμης.", 0), 0u)
        << Backend().ShownBoxes()[0].text;
    EXPECT_NE(Backend().ShownBoxes()[0].text.find(" 2500k μνήμης"), std::string::npos);
    EXPECT_EQ(Backend().ShownBoxes()[0].buttons, Backend().ShownBoxes()[1].buttons);
    EXPECT_NE(GetMainWindow(), nullptr);
}

TEST_F(StartupTest, IgnoreGoesOnWithTooLittleMemory) {
    platform::SetPhysicalMemoryForTesting(1024 * 1024);
    Answer({{IDIGNORE, nullptr}});
    ASSERT_EQ(Start(), 1);
    EXPECT_EQ(Backend().ShownBoxes().size(), 1u);
    EXPECT_NE(GetTitle(), nullptr);
}

TEST_F(StartupTest, TheMinimumComesFromTheSettings) {
    m_Engine->Config().Write("vesk2.ini", "[Directory]\r\nMinimumkRAM=512\r\n");
    platform::SetPhysicalMemoryForTesting(1024 * 1024);
    ASSERT_EQ(Start(), 1);
    EXPECT_TRUE(Backend().ShownBoxes().empty());
}

TEST_F(StartupTest, AbortForLowMemoryEndsTheProgram) {
    platform::SetPhysicalMemoryForTesting(1024 * 1024);
    // Abort, then Yes to the quit question.
    Answer({{IDABORT, nullptr}, {IDYES, nullptr}});
    EXPECT_EXIT(Start(), ::testing::ExitedWithCode(0), "");
}

TEST_F(StartupTest, FewFileHandlesStopTheStart) {
    platform::SetFileLimitForTesting(5);
    Answer({{IDOK, nullptr}});
    EXPECT_EQ(Start(), 0);
    ExpectStoppedWith(kFewHandles, kFatalCaption);
    // Six are enough.
    GetApp()->Exit();
    platform::SetFileLimitForTesting(6);
    EXPECT_EQ(Start(), 1);
}

TEST_F(StartupTest, LowDiskSpaceStopsTheStartAfterTheDataVolume) {
    platform::SetFreeDiskSpaceForTesting(0x800000 - 512);
    Answer({{IDOK, nullptr}});
    EXPECT_EQ(Start(), 0);
    ExpectStoppedWith(kLowDisk, kFatalCaption);
    EXPECT_STREQ(GetContentPath()->Text(), "D:\\"); // found before the disk was asked
    GetApp()->Exit();
    platform::SetFreeDiskSpaceForTesting(0x800000);
    EXPECT_EQ(Start(), 1);
}

TEST_F(StartupTest, WithoutTheDiscTheStartEndsOnAbort) {
    platform::UnmapDriveForTesting('D');
    Answer({{IDRETRY, nullptr}, {IDABORT, nullptr}});
    EXPECT_EQ(Start(), 0);
    ASSERT_EQ(Backend().ShownBoxes().size(), 2u);
    EXPECT_EQ(Backend().ShownBoxes()[1].text, kInsertDisc);
    ExpectNoTitle();
}

TEST_F(StartupTest, ADiscWithAnotherLabelIsNotTheDataVolume) {
    TempFolder other;
    platform::MapDriveForTesting('D', other.Path(), DRIVE_CDROM, "OTHERDISC");
    Answer({{IDABORT, nullptr}});
    EXPECT_EQ(Start(), 0);
    ExpectStoppedWith(kInsertDisc, "VZ Vovurodudu");
}

TEST_F(StartupTest, ATitleForAnotherCountryDoesNotOpen) {
    titlekit::TitleWriter title = titlekit::OnePageTitle();
    title.Version().countryCode = "XX";
    ASSERT_TRUE(title.WriteFile(m_Engine->Program().HostPath("vesk2.png")));
    Answer({{IDCANCEL, nullptr}});
    EXPECT_EQ(Start(), 0);
    ASSERT_EQ(Backend().ShownBoxes().size(), 1u);
    EXPECT_NE(Backend().ShownBoxes()[0].text.find("XX"), std::string::npos) << Backend().ShownBoxes()[0].text;
    ExpectNoTitle();
    // What the start made before the title is still undone by the exit.
    GetApp()->Exit();
    EXPECT_EQ(platform::LoadedLibraryCountForTesting(), 0);
}

TEST_F(StartupTest, AMissingTitleFileDoesNotOpen) {
    std::remove(m_Engine->Program().HostPath("vesk2.png").c_str());
    m_Engine->Config().Write("vesk2.ini", "[Directory]\r\nData=D:\\\r\n");
    // The file is missing while the disc is in place: Ignore, then the
    // reader's own message.
    Answer({{IDIGNORE, nullptr}, {IDOK, nullptr}});
    EXPECT_EQ(Start(), 0);
    ASSERT_EQ(Backend().ShownBoxes().size(), 2u);
    EXPECT_EQ(Backend().ShownBoxes()[1].text.rfind("[1134]: Unable to open C:\\vesk2.png.", 0), 0u)
        << Backend().ShownBoxes()[1].text;
    ExpectNoTitle();
}

TEST_F(StartupTest, QuittingFromAFileNotFoundBoxWhileTheTitleOpensLeavesNothingBehind) {
    // The main window exists but holds no page yet: it refuses the close, and
    // the quit must still take it and its holder (the sanitizer build's leak
    // check at the end of the process sees what is left).
    const struct {
        const char* why;
        const char* settings;
        const char* missing;
    } cases[] = {
        {"the title data file", "[Directory]\r\nData=D:\\\r\n", "vesk2.png"},
        {"the data store", "[Directory]\r\nData=D:\\\r\nMungedSprites=1\r\n", "vesk2.mng"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::remove(m_Engine->Program().HostPath(c.missing).c_str());
        std::remove(m_Engine->Volume().HostPath(c.missing).c_str());
        m_Engine->Config().Write("vesk2.ini", c.settings);
        // Abort on the file's box, then Yes to the quit question.
        Answer({{IDABORT, nullptr}, {IDYES, nullptr}});
        EXPECT_EXIT(
            {
                Start();
                std::fprintf(stderr, "went on\n");
            },
            ::testing::ExitedWithCode(0), "^$");
    }
}

TEST_F(StartupTest, TheStartSwitchChoosesTheFirstPage) {
    ASSERT_EQ(Start("/nologo /start=12"), 1);
    EXPECT_EQ(GetTitle()->GetStartPage(), 12);
}

TEST(StartupCommandLineTest, TheStartSwitchIsReadAsTheTableSays) {
    const struct {
        const char* commandLine;
        int32_t page;
    } cases[] = {
        {"/start=12", 12},
        {"x /start=12 /y", 12},
        {"/start=  \t\n12", 12},       // blanks between the sign and the digits
        {"/start=12/demo", 12},        // ends at a slash
        {"/start=12\\x", 12},          // or a backslash
        {"/start=7 /start=9", 7},      // the first one counts
        {"/start=", 1},                // nothing behind it
        {"/start= ", 1},
        {"/start=0", 1},
        {"/start=abc", 1},
        {"/START=12", 1},              // capitals are not the switch
        {"", 1},
        {nullptr, 1},
        {"/start=-3", -3},             // the title opens page 1 for it
        {"/start=99999999999", 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseStartPage(c.commandLine), c.page) << (c.commandLine ? c.commandLine : "null");
}

TEST(StartupLowMemoryTest, TheLowMemoryMessageNeverStacks) {
    EngineSetup engine;
    ReserveEmergencyMemory();
    int calls = 0;
    int inner = -1;
    engine.Backend().SetUnexpectedBoxHandler([&](const Box&) {
        ++calls;
        inner = OnLowMemory(); // a second report while the box is up
        return IDOK;
    });
    EXPECT_EQ(OnLowMemory(), IDOK);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(inner, 0);
    EXPECT_FALSE(HasEmergencyMemory());
}

} // namespace
