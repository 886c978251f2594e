// One frame of a timed panel with 20 moving Sprites: the step of every
// Sprite (with their collisions), the composing of the changed rectangles
// into the panel's surface and onto the window, and the screen presenting
// it, next to a memcpy of the panel's bytes. The page is a title of its
// own on the demo's disc: the Sprites page's background and its balls.
#include "objects/VZCSpriteList.h"
#include "pages/VZCTimedPanel.h"
#include "platform/Screen.h"
#include "platform/win.h"
#include "shell/VZCApp.h"
#include "shell/VZCTitle.h"
#include "shell/VZCWindowObject.h"
#include "shell/WindowClasses.h"
#include "shell/VersionInfo.h"
#include "tests/support/EngineSetup.h"
#include "tools/titlekit/DemoParts.h"
#include "tools/titlekit/SpriteRecords.h"

#include "bench/Yardstick.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 460;
constexpr int kSprites = 20;

// A page of one panel: the background picture and 20 balls in a grid,
// moving every way and bouncing off the panel's edges and each other.
titlekit::TitleWriter SpriteTitle() {
    titlekit::TitleWriter title = titlekit::OnePageTitle();
    std::vector<titlekit::PanelObject> objects;
    objects.push_back(titlekit::Shown(title, 1, titlekit::At(0, 0, 640, 420), "sp-back"));
    for (int i = 0; i < kSprites; ++i) {
        titlekit::SpriteFields f;
        f.imageName = "ball" + std::to_string(i % 4 + 1) + "-";
        f.frameCount = 2;
        f.start = {static_cast<int16_t>(40 + (i % 5) * 110), static_cast<int16_t>(40 + (i / 5) * 95)};
        f.options = titlekit::kSpriteVelocity | titlekit::kSpriteTransparentBit | titlekit::kSpriteHitTestableBit |
                    titlekit::kSpriteNoWait;
        f.pathMode = 1;
        f.boundsMode = 2;
        f.vx = static_cast<int16_t>((i % 2 == 0 ? 1 : -1) * (60 + 7 * i));
        f.vy = static_cast<int16_t>((i % 3 == 0 ? -1 : 1) * (50 + 5 * i));
        titlekit::DisplayObjectRecord common;
        common.id = static_cast<int16_t>(10 + i);
        common.style = 0x20; // AutoPlay
        objects.push_back(titlekit::SpriteObject(common, f));
    }
    title.SetRecord(1, titlekit::PageBytes(title, 2, 1, objects));
    return title;
}

class SpritePage {
public:
    SpritePage() : m_Setup("", false) {
        ResetVersionInfoForTesting();
        ResetWindowProcStateForTesting();
        if (!m_Setup.InstallDemo(ORVIK_GFXLIB) || !SpriteTitle().WriteFile(m_Setup.Program().HostPath("vesk2.png")))
            return;
        m_Setup.Backend().SetUnexpectedBoxHandler([](const platform::HeadlessBackend::ShownBox&) { return IDCANCEL; });
        char commandLine[] = "";
        const VZCStartupArgs args{GetModuleHandleA(nullptr), nullptr, commandLine};
        m_Started = GetApp()->Init(args) == 1;
        if (!m_Started || GetTitle() == nullptr || GetTitle()->GetFirstWindow() == nullptr)
            return;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        m_Panel = dynamic_cast<VZCTimedPanel*>(GetTitle()->GetFirstWindow()->FindPanel(1));
        if (m_Panel != nullptr && m_Panel->Sprites().Count() != kSprites)
            m_Panel = nullptr;
    }
    ~SpritePage() {
        if (m_Started)
            GetApp()->Exit();
    }
    SpritePage(const SpritePage&) = delete;
    SpritePage& operator=(const SpritePage&) = delete;

    VZCTimedPanel* Panel() const { return m_Panel; }
    platform::HeadlessBackend& Backend() { return m_Setup.Backend(); }

private:
    EngineSetup m_Setup;
    bool m_Started = false;
    VZCTimedPanel* m_Panel = nullptr;
};

void BM_TimedPanelFrame20Sprites(benchmark::State& state) {
    SpritePage page;
    VZCTimedPanel* panel = page.Panel();
    if (panel == nullptr) {
        state.SkipWithError("the page of Sprites does not open");
        return;
    }
    auto frame = [&] {
        // A frame at 60 per second: every Sprite moves.
        page.Backend().Advance(16);
        panel->OnIdle(1);
        platform::screen::PresentIfDirty();
    };
    // A second of frames first, then frames whose work is steady: some
    // 12,500 pixels in 8 rectangles each, within a few hundredths over any
    // thousand frames, so that however many frames a run takes, it measures
    // the same work.
    for (int i = 0; i < 60; ++i)
        frame();
    for (auto _ : state)
        frame();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight);
}

void BM_TimedPanelMemcpy(benchmark::State& state) { MemcpyYardstick(state, size_t{kWidth} * kHeight); }

} // namespace

BENCHMARK(BM_TimedPanelMemcpy);
BENCHMARK(BM_TimedPanelFrame20Sprites);
