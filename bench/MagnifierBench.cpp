// One redraw of the magnifier: its lens laid out over the body and its
// panel drawn onto the screen (the bones under it, from the big picture),
// next to a memcpy of the lens's bytes. The demo's body map page
// with its magnifier open.
#include "pages/windows/VZCMagPageWnd.h"
#include "platform/Screen.h"
#include "platform/win.h"
#include "shell/VZCApp.h"
#include "shell/VZCTitle.h"
#include "shell/VZCUserState.h"
#include "shell/WindowClasses.h"
#include "shell/VersionInfo.h"
#include "tests/support/EngineSetup.h"
#include "tools/titlekit/DemoOverview.h"

#include "bench/Yardstick.h"

#include <benchmark/benchmark.h>

namespace {

using titlekit::OverviewDemo::LensHeight;
using titlekit::OverviewDemo::LensWidth;

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

void BM_MagnifierRedraw(benchmark::State& state) {
    EngineSetup setup("", false);
    ResetVersionInfoForTesting();
    ResetWindowProcStateForTesting();
    if (!setup.InstallDemo(ORVIK_GFXLIB)) {
        state.SkipWithError("the demo does not install");
        return;
    }
    setup.Backend().SetUnexpectedBoxHandler([](const platform::HeadlessBackend::ShownBox&) { return IDCANCEL; });
    char commandLine[] = "";
    const VZCStartupArgs args{GetModuleHandleA(nullptr), nullptr, commandLine};
    if (GetApp()->Init(args) != 1 || GetTitle() == nullptr) {
        state.SkipWithError("the program does not start");
        return;
    }
    Pump();
    VZCTitle* title = GetTitle();
    title->OpenPageInPlace(titlekit::DemoPages::BodySkin, 0);
    Pump();
    title->OpenPage(titlekit::DemoPages::Magnifier, 0, 0);
    Pump();
    auto* lens = dynamic_cast<VZCMagPageWnd*>(title->GetUserState()->GetMagnifier());
    if (lens == nullptr || lens->Target() == nullptr) {
        state.SkipWithError("the magnifier does not open");
        GetApp()->Exit();
        return;
    }
    // The lens laid out and its panel drawn onto the screen; the host's
    // copy of the whole screen (the same for any drawing) is left out.
    for (auto _ : state)
        lens->LayoutView(1);
    platform::screen::PresentIfDirty();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * LensWidth * LensHeight);
    GetApp()->Exit();
}

void BM_MagnifierMemcpy(benchmark::State& state) { MemcpyYardstick(state, size_t{LensWidth} * LensHeight); }

} // namespace

BENCHMARK(BM_MagnifierMemcpy);
BENCHMARK(BM_MagnifierRedraw);
