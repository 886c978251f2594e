// The demo title's animations, started as a person starts them: on the
// heart's page of details, BEAT plays the beating heart over the heart's
// picture (a file of the title's data, in overlay mode) and ECG the trace
// over the facts (a resource of the resource library). Each shows its frames
// while its sound plays, and the page is as before once it has played.
#include "tools/titlekit/Demo.h"

#include "media/VZCMediaClip.h"
#include "media/VZCPicsPlayer.h"
#include "platform/Screen.h"
#include "platform/headless/InputScript.h"
#include "platform/win.h"
#include "shell/VZCApp.h"
#include "shell/VZCTitle.h"
#include "shell/VZCWindowObject.h"
#include "shell/VersionInfo.h"
#include "shell/WindowClasses.h"
#include "tests/support/EngineSetup.h"
#include "tests/support/ProgramRun.h"
#include "tools/titlekit/DemoAnimations.h"
#include "tools/titlekit/Picture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace Pages = titlekit::DemoPages;
namespace Layout = titlekit::DemoLayout;
namespace Animations = titlekit::DemoAnimations;

class DemoAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Engine = std::make_unique<EngineSetup>("", false);
        ResetVersionInfoForTesting();
        ResetWindowProcStateForTesting();
        ASSERT_TRUE(m_Engine->InstallDemo(ORVIK_GFXLIB));
        m_Engine->Backend().SetUnexpectedBoxHandler([this](const platform::HeadlessBackend::ShownBox& box) {
            m_Boxes.push_back(box.text);
            return IDCANCEL;
        });
        char commandLine[] = "";
        const VZCStartupArgs args{GetModuleHandleA(nullptr), nullptr, commandLine};
        ASSERT_EQ(GetApp()->Init(args), 1);
        Run(2000);
        // The heart's page of details.
        Click(Layout::EnterButton(), 2500);
        Click(Layout::TopicButton(Animations::Topic), 2500);
        Click(Layout::DetailsButton(), 2500);
        ASSERT_NE(GetTitle()->FindWindowByPageId(Pages::Details(Animations::Topic)), nullptr);
    }
    void TearDown() override {
        GetApp()->Exit();
        EXPECT_TRUE(m_Boxes.empty()) << m_Boxes.front();
    }

    void Run(uint32_t milliseconds) {
        ASSERT_TRUE(RunProgramFor(m_Engine->Backend(), milliseconds)) << "the program ended";
        platform::screen::PresentIfDirty();
    }
    void ClickScreen(int x, int y, uint32_t then) {
        std::string error;
        ASSERT_TRUE(platform::LoadInputScript(m_Engine->Backend(),
                                              "click " + std::to_string(x) + " " + std::to_string(y) + "\n", error))
            << error;
        Run(then);
    }
    void Click(const titlekit::DemoRect& r, uint32_t then) {
        POINT point{(r[0] + r[2]) / 2, (r[1] + r[3]) / 2};
        ClientToScreen(GetMainWindow(), &point);
        ClickScreen(point.x, point.y, then);
    }
    // The screen point of a point of the page of details, below its caption.
    POINT OnDetails(int x, int y) {
        VZCWindowObject* popup = GetTitle()->FindWindowByPageId(Pages::Details(Animations::Topic));
        RECT frame{};
        if (popup != nullptr)
            GetWindowRect(popup->GetHwnd(), &frame);
        return POINT{frame.left + x, frame.top + Layout::PopupCaption + y};
    }
    void ClickOnDetails(const titlekit::DemoRect& r, uint32_t then) {
        const POINT p = OnDetails((r[0] + r[2]) / 2, (r[1] + r[3]) / 2);
        ClickScreen(p.x, p.y, then);
    }
    // FNV-1a of the screen over a rectangle of the page of details.
    uint32_t Area(int x, int y, int width, int height) {
        const POINT origin = OnDetails(x, y);
        const std::vector<uint8_t>& pixels = m_Engine->Backend().FramePixels();
        uint32_t hash = 2166136261u;
        for (int row = origin.y; row < origin.y + height; ++row)
            for (int column = origin.x; column < origin.x + width; ++column)
                hash = (hash ^ pixels[static_cast<size_t>(row * m_Engine->Backend().FrameWidth() + column)]) * 16777619u;
        return hash;
    }
    // The screen's colour at a point of the page of details.
    titlekit::Rgb ColourAt(int x, int y) {
        const POINT p = OnDetails(x, y);
        const uint8_t index = m_Engine->Backend().FramePixels()[static_cast<size_t>(p.y * m_Engine->Backend().FrameWidth() + p.x)];
        const auto& palette = m_Engine->Backend().FramePalette();
        return {palette[3u * index], palette[3u * index + 1], palette[3u * index + 2]};
    }
    static VZCPicsPlayer* Clip(const char* name) {
        for (VZCMediaClip* clip = GetMediaPlayerList().First(); clip != nullptr; clip = GetMediaPlayerList().Next(clip))
            if (clip->GetKind().Value() == VZCMediaClip::kKindPics && StringsEqual(clip->GetName(), name))
                return dynamic_cast<VZCPicsPlayer*>(clip);
        return nullptr;
    }
    // Plays the button's animation: the area's looks while it plays (one a
    // slice of sound), and whether it ended where it began.
    std::set<uint32_t> PlayAndWatch(const titlekit::DemoAnimationButton& button, int x, int y, int width, int height,
                                    uint32_t sliceMs) {
        VZCPicsPlayer* clip = Clip(button.animation);
        EXPECT_NE(clip, nullptr) << button.animation;
        if (clip == nullptr)
            return {};
        EXPECT_TRUE(clip->IsLoaded());
        EXPECT_EQ(clip->GetLength(), Animations::FrameCount);
        const uint32_t before = Area(x, y, width, height);
        ClickOnDetails(button.rect, 10);
        EXPECT_TRUE(clip->IsPlaying());
        std::set<uint32_t> looks;
        for (int i = 0; i < 40 && clip->IsPlaying(); ++i) {
            looks.insert(Area(x, y, width, height));
            Run(sliceMs);
        }
        Run(500);
        EXPECT_FALSE(clip->IsPlaying());
        EXPECT_TRUE(clip->IsAtStart()) << "rewound for the next time";
        EXPECT_EQ(Area(x, y, width, height), before) << "the page shows itself again";
        return looks;
    }

    std::unique_ptr<EngineSetup> m_Engine;
    std::vector<std::string> m_Boxes;
};

TEST_F(DemoAnimationTest, TheHeartBeatsOverItsPicture) {
    const titlekit::DemoAnimationButton& beat = titlekit::DemoAnimationButtons()[0];
    // The heart's picture shows through the frames' transparent pixels: its
    // frame's colour at the picture's edge is never painted over.
    const int x = Animations::HeartX, y = Animations::HeartY;
    const titlekit::Rgb edge = ColourAt(x + 1, y + 1);
    const std::set<uint32_t> looks = PlayAndWatch(beat, x, y, 150, 150, 70);
    EXPECT_GE(looks.size(), 5u) << "the heart swells and shrinks";
    const titlekit::Rgb after = ColourAt(x + 1, y + 1);
    EXPECT_EQ(after.red, edge.red);
    EXPECT_EQ(after.blue, edge.blue);
}

TEST_F(DemoAnimationTest, TheTraceOfTheResourceLibrarySweepsOverTheFacts) {
    const titlekit::DemoAnimationButton& ecg = titlekit::DemoAnimationButtons()[1];
    ClickOnDetails(ecg.rect, 150);
    // The monitor's screen shows, where the facts were.
    const titlekit::Rgb screen = ColourAt(Animations::EcgX + 101, Animations::EcgY + 10);
    EXPECT_EQ(screen.red, 0);
    EXPECT_EQ(screen.green, 51);
    EXPECT_EQ(screen.blue, 0);
    Run(2000);
    const std::set<uint32_t> looks = PlayAndWatch(ecg, Animations::EcgX, Animations::EcgY, 185, 150, 91);
    EXPECT_GE(looks.size(), 8u) << "the trace moves on with each slice";
}

} // namespace
