// A page change from the action to the frame on the screen: CHANGEPAGE
// between the two base pages of a title of one template (each page carries its
// own 640 by 460 panel, so each change builds and draws it), with "none" and
// with "wipeleft" (whose waits pass in the platform's virtual time), next to
// a memcpy of one full 640 by 480 8-bit screen.
#include "pages/KeywordRegistry.h"
#include "platform/Screen.h"
#include "platform/win.h"
#include "script/actions/VZCChangePageAction.h"
#include "shell/Settings.h"
#include "shell/VZCApp.h"
#include "shell/VZCTitle.h"
#include "shell/VZCUserState.h"
#include "shell/WindowClasses.h"
#include "tests/support/EngineSetup.h"
#include "tools/titlekit/Demo.h"
#include "tools/titlekit/TitleWriter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

HPALETTE GreyPalette(uint16_t id) {
    if (id != 1907)
        return nullptr;
    std::vector<uint8_t> storage(4 + 4 * 256, 0);
    auto* log = reinterpret_cast<LOGPALETTE*>(storage.data());
    log->palVersion = 0x300;
    log->palNumEntries = 256;
    for (int i = 0; i < 256; ++i)
        log->palPalEntry[i] = PALETTEENTRY{BYTE(i), BYTE(i), BYTE(i), 0};
    return CreatePalette(log);
}

// The one-page title with its start page and a second page of the same
// template, each with its own record of the page's panel.
titlekit::TitleWriter TwoPageDemo() {
    titlekit::TitleWriter title = titlekit::OnePageTitle();
    for (int32_t pageId : {1, 2}) {
        titlekit::PageRecord page;
        page.templateId = 1;
        page.name = title.AddString(pageId == 1 ? "Start" : "Second");
        titlekit::PanelStream panel;
        panel.panelId = 1;
        page.panels.push_back({2, titlekit::PanelStreamBytes(panel)});
        title.SetRecord(pageId, titlekit::PageRecordBytes(page));
    }
    return title;
}

// The opened title on the headless screen, its main window shown.
class OpenTitle {
public:
    OpenTitle() {
        ResetWindowProcStateForTesting();
        VZCStartupArgs args{GetModuleHandleA(nullptr), nullptr, nullptr};
        m_Ready = RegisterWindowClasses(args) != 0;
        NumberTypeIds();
        SetPaletteSourceForTesting(GreyPalette);
        m_Title = new VZCTitle;
        SetTitle(m_Title);
        m_Title->SetPooledStrings(1);
        m_Title->SetUserState(new VZCUserState);
        m_Ready = m_Ready && TwoPageDemo().WriteFile(m_Setup.Program().HostPath("vesk2.png")) && m_Title->Open();
        if (m_Ready) {
            ShowWindow(GetMainWindow(), SW_SHOW);
            UpdateWindow(GetMainWindow());
            Pump();
        }
    }
    ~OpenTitle() {
        delete m_Title;
        SetTitle(nullptr);
        if (GetMainWindow() != nullptr && IsWindow(GetMainWindow()))
            DestroyWindow(GetMainWindow());
        SetMainWindow(nullptr);
        SetPaletteSourceForTesting(nullptr);
        UnregisterWindowClasses();
        ResetWindowProcStateForTesting();
        FreeTypeTables();
    }
    OpenTitle(const OpenTitle&) = delete;
    OpenTitle& operator=(const OpenTitle&) = delete;

    bool Ready() const { return m_Ready; }
    static void Pump() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }

private:
    EngineSetup m_Setup;
    VZCTitle* m_Title = nullptr;
    bool m_Ready = false;
};

void ChangeBetweenPages(benchmark::State& state, int32_t transition) {
    OpenTitle title;
    if (!title.Ready()) {
        state.SkipWithError("the title does not open");
        return;
    }
    int32_t page = 1;
    for (auto _ : state) {
        page = page == 1 ? 2 : 1;
        VZCChangePageAction action;
        action.SetTypeId(ActionIds::CHANGEPAGE);
        action.SetPage(page, transition);
        if (!action.Perform()) {
            state.SkipWithError("the page change failed");
            break;
        }
        OpenTitle::Pump();
        platform::screen::PresentIfDirty();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight);
}

void BM_ChangePageNone(benchmark::State& state) { ChangeBetweenPages(state, 0); }
void BM_ChangePageWipeLeft(benchmark::State& state) { ChangeBetweenPages(state, 2); }

void BM_PageChangeScreenMemcpy(benchmark::State& state) {
    std::vector<uint8_t> src(size_t{kWidth} * kHeight, 1), dst(size_t{kWidth} * kHeight);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight);
}

} // namespace

BENCHMARK(BM_PageChangeScreenMemcpy);
BENCHMARK(BM_ChangePageNone);
BENCHMARK(BM_ChangePageWipeLeft);
