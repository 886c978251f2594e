// The demo title with the developer setting "Coverage" on: its pages are
// counted in the Coverage table beside the program, by the names that the
// demo's Offsets table gives their records.
#include "tools/titlekit/Demo.h"

#include "foundation/VZCTableFile.h"
#include "foundation/VZCTableRecord.h"
#include "platform/headless/InputScript.h"
#include "platform/win.h"
#include "shell/Settings.h"
#include "shell/VZCApp.h"
#include "shell/VZCTitle.h"
#include "shell/VZCWindowObject.h"
#include "shell/VersionInfo.h"
#include "shell/WindowClasses.h"
#include "tests/support/EngineSetup.h"
#include "tools/titlekit/TableWriter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

namespace Pages = titlekit::DemoPages;
namespace Layout = titlekit::DemoLayout;

// The engine is made lazily, so a test can first create one with its own settings text; each test
// then calls Start, clicks, and calls Stop, in that order.
class DemoCoverageTest : public ::testing::Test {
protected:
    void Start() {
        // Only when the test has not made its own engine, as EveryPageOpenedIsCounted does with
        // "Coverage=1".
        if (m_Engine == nullptr)
            m_Engine = std::make_unique<EngineSetup>("", false);
        ResetVersionInfoForTesting();
        ResetWindowProcStateForTesting();
        ASSERT_TRUE(m_Engine->InstallDemo(ORVIK_GFXLIB));
        // Any message box the program shows unasked fails the test and is answered with Cancel.
        m_Engine->Backend().SetUnexpectedBoxHandler([](const platform::HeadlessBackend::ShownBox& box) {
            ADD_FAILURE() << box.text;
            return IDCANCEL;
        });
        // Kept as a writable array, as the startup arguments take a non-const command line.
        char commandLine[] = "";
        const VZCStartupArgs args{GetModuleHandleA(nullptr), nullptr, commandLine};
        ASSERT_EQ(GetApp()->Init(args), 1);
    }
    void Stop() { GetApp()->Exit(); }

    // Clicks the middle of a rectangle of the main window and lets the page change end.
    void Click(const titlekit::DemoRect& r) {
        // The centre in client coordinates, e.g. {10, 20, 50, 40} gives (30, 30); ClientToScreen
        // then turns it into the screen point the script clicks.
        POINT point{(r[0] + r[2]) / 2, (r[1] + r[3]) / 2};
        ClientToScreen(GetMainWindow(), &point);
        std::string error;
        ASSERT_TRUE(platform::LoadInputScript(m_Engine->Backend(),
                                              "click " + std::to_string(point.x) + " " + std::to_string(point.y) +
                                                  "\nwait 2000\n",
                                              error))
            << error;
        auto& backend = m_Engine->Backend();
        bool done = false;
        // The click and its 2000 ms wait run inside Run; at 3000 ms this callback ends the loop,
        // and the WM_NULL lets Run return so the loop sees done.
        backend.QueueCallAt(backend.Now() + 3000, [&done] {
            done = true;
            PostMessageA(GetMainWindow(), WM_NULL, 0, 0);
        });
        while (!done)
            ASSERT_TRUE(GetApp()->Run());
    }

    // The Coverage table's counts by page name.
    std::map<std::string, int32_t> Counts() {
        std::map<std::string, int32_t> counts;
        VZCTableFile table;
        // A missing table gives an empty map, which the test's expected counts then fail against.
        if (table.Open("C:\\Coverage", 0) != 0)
            return counts;
        VZCTableRecord record(&table);
        // Records are numbered from 1; one that cannot be reached or loaded is skipped, and a
        // repeated name keeps its last count.
        for (uint32_t n = 1; n <= table.GetRecordCount(); ++n)
            if (table.GoTo(n) == 0 && record.LoadCurrent() == 0)
                counts[record.GetText(0)] = record.GetLong(1);
        return counts;
    }

    std::unique_ptr<EngineSetup> m_Engine;
};

TEST_F(DemoCoverageTest, EveryPageOpenedIsCounted) {
    const std::map<int32_t, std::string> names = titlekit::DemoPageNames();
    const std::string cover = names.at(Pages::Cover);
    const std::string contents = names.at(Pages::Contents);
    const std::string topic = names.at(Pages::Topic(1));
    // The counts of an earlier run, which this one goes on from.
    m_Engine = std::make_unique<EngineSetup>("Coverage=1\r\n", false);
    // The earlier run's table: the cover already counted 5 times, and a name no page has.
    m_Engine->Program().Write("Coverage.DBF", titlekit::TableBytes({{"PAGE", 'C', 8}, {"ACCESSED", 'N', 10}},
                                                                    {{cover, "5"}, {"GONE", "9"}}));
    Start();
    EXPECT_EQ(IsCoverageOn(), 1);
    Click(Layout::EnterButton());
    ASSERT_EQ(GetTitle()->GetFirstWindow()->GetPageId(), Pages::Contents);
    Click(Layout::TopicButton(1));
    Click(Layout::BackButton());
    Click(Layout::TopicButton(1));
    ASSERT_EQ(GetTitle()->GetFirstWindow()->GetPageId(), Pages::Topic(1));
    Stop();
    // The cover gets 5 + 1 for being shown at start; GONE is kept as it was; the contents are
    // counted twice (Enter, then Back), and topic 1 twice.
    EXPECT_EQ(Counts(), (std::map<std::string, int32_t>{{cover, 6}, {"GONE", 9}, {contents, 2}, {topic, 2}}));
}

TEST_F(DemoCoverageTest, WithCoverageOffNoTableIsTouched) {
    Start();
    // Read before any click, so the table can be compared byte for byte afterwards.
    const std::string offsets = m_Engine->Program().Read("Offsets.DBF");
    Click(Layout::EnterButton());
    Stop();
    EXPECT_FALSE(m_Engine->Program().Exists("Coverage.DBF"));
    EXPECT_EQ(m_Engine->Program().Read("Offsets.DBF"), offsets);
}

} // namespace
