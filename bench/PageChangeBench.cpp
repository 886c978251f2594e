// A page change from the action to the frame on the screen: CHANGEPAGE
// between two topic pages of the demo title (started as the program starts
// it, each topic page with its own picture and buttons), with "none" and
// with "wipeleft" (whose waits pass in the platform's virtual time), next to
// a memcpy of one full 640 by 480 8-bit screen.
#include "pages/KeywordRegistry.h"
#include "platform/Screen.h"
#include "platform/win.h"
#include "script/actions/VZCChangePageAction.h"
#include "shell/VZCApp.h"
#include "shell/VZCTitle.h"
#include "shell/VZCWindowObject.h"
#include "shell/WindowClasses.h"
#include "shell/VersionInfo.h"
#include "tests/support/EngineSetup.h"
#include "tools/titlekit/Demo.h"

#include "bench/Yardstick.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The demo title, started as the program starts it and showing its first topic page.
class OpenTitle {
public:
    OpenTitle() : m_Setup("", false) {
        ResetVersionInfoForTesting();
        ResetWindowProcStateForTesting();
        if (!m_Setup.InstallDemo(ORVIK_GFXLIB))
            return;
        m_Setup.Backend().SetUnexpectedBoxHandler([](const platform::HeadlessBackend::ShownBox&) { return IDCANCEL; });
        char commandLine[] = "";
        const VZCStartupArgs args{GetModuleHandleA(nullptr), nullptr, commandLine};
        m_Started = GetApp()->Init(args) == 1;
        m_Ready = m_Started && GetTitle() != nullptr && Change(titlekit::DemoPages::Topic(0), 0);
    }
    ~OpenTitle() {
        if (m_Started)
            GetApp()->Exit();
    }
    OpenTitle(const OpenTitle&) = delete;
    OpenTitle& operator=(const OpenTitle&) = delete;

    bool Ready() const { return m_Ready; }
    // Changes the base page and lets the frame reach the screen.
    static bool Change(int32_t page, int32_t transition) {
        VZCChangePageAction action;
        action.SetTypeId(ActionIds::CHANGEPAGE);
        action.SetPage(page, transition);
        if (!action.Perform())
            return false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        platform::screen::PresentIfDirty();
        return GetTitle()->GetFirstWindow()->GetPageId() == page;
    }

private:
    EngineSetup m_Setup;
    bool m_Started = false;
    bool m_Ready = false;
};

void ChangeBetweenPages(benchmark::State& state, int32_t transition) {
    OpenTitle title;
    if (!title.Ready()) {
        state.SkipWithError("the title does not open");
        return;
    }
    const int32_t first = titlekit::DemoPages::Topic(0), second = titlekit::DemoPages::Topic(1);
    int32_t page = first;
    for (auto _ : state) {
        page = page == first ? second : first;
        if (!OpenTitle::Change(page, transition)) {
            state.SkipWithError("the page change failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight);
}

void BM_ChangePageNone(benchmark::State& state) { ChangeBetweenPages(state, 0); }
void BM_ChangePageWipeLeft(benchmark::State& state) { ChangeBetweenPages(state, 2); }

void BM_PageChangeScreenMemcpy(benchmark::State& state) { MemcpyYardstick(state, size_t{kWidth} * kHeight); }

} // namespace

BENCHMARK(BM_PageChangeScreenMemcpy);
BENCHMARK(BM_ChangePageNone);
BENCHMARK(BM_ChangePageWipeLeft);
