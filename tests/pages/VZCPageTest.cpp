/*
 * Tests loading a title's template set, its page records and event tables from bytes built with
 * the title writer, and the log messages that bad or missing data produces. Open writes the built
 * title with the test's bytes as record 7, adds a page-turning wave so that its absence is not
 * logged, and loads the title data. Tests then load page 7, or read the template set through
 * Set(), and check both the fields and the error log. ExpectTable compares an event table entry by
 * entry against the events and DISABLE targets expected. The last test checks hand-built
 * big-endian bytes against the writer's output.
 */
#include "pages/VZCPage.h"

#include "media/VZCAmbientSoundController.h"
#include "tools/titlekit/Sounds.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCTemplateSet.h"
#include "script/VZCActionList.h"
#include "script/VZCEventHandler.h"
#include "script/actions/VZCDisableAction.h"
#include "shell/VZCTitle.h"
#include "shell/VZCUserState.h"
#include "shell/VersionInfo.h"
#include "tests/pages/PageFixture.h"
#include "tests/support/EngineSetup.h"
#include "tools/titlekit/TitleWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using titlekit::TitleWriter;

// Two bytes, high byte first. For example, Be16(19) gives 0x00 0x13, and Be16(-1) gives 0xFF 0xFF
// through the char narrowing.
std::string Be16(int v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }
// The high 16 bits, then the low 16 bits, each through Be16. Be32(0) is four zero bytes.
std::string Be32(int64_t v) { return Be16(static_cast<int>(v >> 16)) + Be16(static_cast<int>(v & 0xFFFF)); }

// The event and action types of one event table, entry by entry:
// {event id, {DISABLE's action type, ...}}.
struct EntryShape {
    // The event id the entry must carry.
    VZCEventId event;
    // The action type that each DISABLE in the entry switches off, in the order the entry holds
    // them.
    std::vector<VZCActionTypeId> disabled;
};

// Walks the table with First and Next in step with the expected shape, and checks that every
// action is a VZCDisableAction whose target matches. A failed ASSERT returns only from this
// helper, not from the calling test.
void ExpectTable(VZCObjectList* table, const std::vector<EntryShape>& shape) {
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Count(), static_cast<int32_t>(shape.size()));
    VZCEventHandler* entry = VZCEventTable::First(*table);
    for (const EntryShape& expected : shape) {
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->m_EventId, expected.event);
        ASSERT_NE(entry->m_Actions, nullptr);
        ASSERT_EQ(entry->m_Actions->Count(), static_cast<int32_t>(expected.disabled.size()));
        for (size_t i = 0; i < expected.disabled.size(); ++i) {
            auto* action = dynamic_cast<VZCDisableAction*>(entry->m_Actions->GetAt(static_cast<int32_t>(i)));
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->GetTypeId(), ActionIds::DISABLE);
            EXPECT_EQ(action->m_ActionType, expected.disabled[i]);
        }
        entry = VZCEventTable::Next(*table, entry);
    }
}

// A title with the template set of two templates (3 with two panels and
// events, 4 with an ambient sound) and the title-wide event table.
TitleWriter Title() {
    TitleWriter title;
    title.AddString("Title");
    titlekit::TemplateDefinition& main = title.AddTemplate();
    main.pageType = 2; // BASE_PAGE
    main.templateId = 3;
    // The second panel is read back through FindPanelDefinition(3, 2, 1): type Display, record 5,
    // colour (4, 5, 6), position (100, 0) and slate option 1.
    main.panels.push_back({2, 1, {}, {1, 2, 3}, 100, 50, 0, 0, 0});
    main.panels.push_back({1, 2, 5, {4, 5, 6}, 20, 30, 100, 0, 1});
    // The raw event ids 5 and 1 and DISABLE 8 come back as on_open, on_click and PLAYWAVE in the
    // first test.
    main.events = {{5, {titlekit::DisableAction(8)}}, {1, {}}};
    titlekit::TemplateDefinition& sounding = title.AddTemplate();
    sounding.pageType = 1; // POPUP_PAGE
    sounding.templateId = 4;
    // AddString returns the string's index in the pool, and the template stores that index.
    sounding.ambientSound = title.AddString("nav\\ambient");
    // Event 28 with DISABLE 13 and 16 comes back as on_rollover switching off HELP and CLOSEPAGE.
    title.Header().titleEvents = {{28, {titlekit::DisableAction(13), titlekit::DisableAction(16)}}};
    // Page 7 is the start page, and it is also the record that Open fills.
    title.AddStartPage(7);
    return title;
}

class VZCPageTest : public pagetesting::TitleFixture {
protected:
    // Opens a title whose record 7 holds the bytes.
    VZCBool Open(TitleWriter title, const std::string& record) {
        // Open rewrites the title file each time it is called, so a loop can load a different
        // record 7 in each case.
        title.SetRecord(7, record);
        m_Engine.Program().Write("vesk2.png", title.Build().bytes);
        // The user state's page-turning sound, so that its absence is not logged.
        m_Engine.Program().Write("nav/trns1.wav", titlekit::PcmWave(titlekit::Tone(11025, 0.1, {440.0}, 8000), 11025, 8));
        return m_Title->LoadTitleData();
    }
    // Empties the log so that later Log() checks see only messages written after this point.
    void ClearLog() { m_Engine.Program().Write("error.log", ""); }
};

TEST_F(VZCPageTest, TheTemplateSetLoadsWithItsEventTables) {
    ASSERT_TRUE(Open(Title(), titlekit::PageRecordBytes({})));
    ExpectTable(Set().TemplateEvents(3), {{EventIds::on_open, {ActionIds::PLAYWAVE}}, {EventIds::on_click, {}}});
    ExpectTable(Set().TemplateEvents(4), {});
    ExpectTable(Set().TitleEvents(), {{EventIds::on_rollover, {ActionIds::HELP, ActionIds::CLOSEPAGE}}});
    ASSERT_NE(Set().FindTemplate(4), nullptr);
    EXPECT_STREQ(Set().FindTemplate(4)->m_AmbientSound.Text(), "nav\\ambient");
    EXPECT_EQ(Set().PageTypeOf(3), PageTypeIds::BASE_PAGE);
    EXPECT_EQ(Set().PageTypeOf(4), PageTypeIds::POPUP_PAGE);
    ASSERT_NE(Set().GetStartPage(), nullptr);
    EXPECT_EQ(*Set().GetStartPage(), 7);

    VZCPanelDefinition* second = Set().FindPanelDefinition(3, 2, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_PanelType, PanelTypeIds::Display);
    EXPECT_EQ(second->m_RecordIndex, 5);
    EXPECT_EQ(second->m_Color, VZCColor(4, 5, 6));
    EXPECT_EQ(second->m_Position, VZCPoint(100, 0));
    EXPECT_EQ(second->m_SlateOption, 1);
    EXPECT_EQ(Log(), "");

    // Missing things answer none and are logged as the look-ups say.
    EXPECT_EQ(Set().FindPanelDefinition(3, 9, 0), nullptr);
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Set().FindPanelDefinition(3, 9, 1), nullptr);
    EXPECT_NE(Log().find("[1012]: Couldn't find panel definition '' in template definition ''"), std::string::npos);
    ClearLog();
    EXPECT_EQ(Set().PageTypeOf(99), PageTypeIds::NULL_PAGE);
    EXPECT_EQ(Set().TemplateEvents(99), nullptr);
    // With an unknown template only 1013 is logged. The panel look-up stops before it would log
    // 1012.
    EXPECT_EQ(Set().FindPanelDefinition(99, 1, 1), nullptr);
    EXPECT_NE(Log().find("[1013]: Couldn't find template definition ''"), std::string::npos);
    EXPECT_EQ(Log().find("[1012]"), std::string::npos);
}

TEST_F(VZCPageTest, APageLoadsFieldByField) {
    TitleWriter title = Title();
    titlekit::PageRecord record;
    // The page type in the record is replaced by template 3's BASE_PAGE.
    record.pageType = 5; // replaced by the template's
    record.templateId = 3;
    record.x = -4;
    record.y = 12;
    record.name = title.AddString("bones\\");
    record.events = {{1, {titlekit::DisableAction(2)}}, {6, {}}};
    ASSERT_TRUE(Open(title, titlekit::PageRecordBytes(record)));

    VZCPage page;
    ASSERT_TRUE(page.Load(7));
    EXPECT_EQ(page.m_PageId, 7);
    EXPECT_EQ(page.m_TemplateId, 3);
    EXPECT_EQ(page.GetTypeId(), PageTypeIds::BASE_PAGE);
    EXPECT_EQ(page.m_Position, VZCPoint(-4, 12));
    EXPECT_STREQ(page.m_PageName.Text(), "bones\\");
    // The record lists no panels, yet PageHasPanel answers true for 2 and false for 3. So it
    // answers from template 3's panel definitions, not from m_Panels.
    EXPECT_EQ(page.m_Panels.Count(), 0);
    EXPECT_EQ(page.GetScope(), nullptr);
    ExpectTable(&page.Events(), {{EventIds::on_click, {ActionIds::CHANGEPAGE}}, {EventIds::on_close, {}}});
    EXPECT_FALSE(page.StartedAmbientSound());
    EXPECT_TRUE(PageHasPanel(&page, 2));
    EXPECT_FALSE(PageHasPanel(&page, 3));
    EXPECT_FALSE(PageHasPanel(nullptr, 2));
    EXPECT_EQ(Log(), "");
}

// Entries that can never do anything do not cost the page: an entry of an
// id that no event has is left out, and a DISABLE of an id that names no
// action stays and switches nothing off; both are logged.
TEST_F(VZCPageTest, APageLoadsPastEntriesThatCanDoNothing) {
    TitleWriter title = Title();
    titlekit::PageRecord record;
    record.templateId = 3;
    // DISABLE 99 names no action, so it stays in the entry and 1126 is logged. Event 40 is not an
    // event, so its entry is dropped and 1406 is logged. Event 6 loads as on_close.
    record.events = {{1, {titlekit::DisableAction(99), titlekit::DisableAction(2)}},
                     {40, {titlekit::DisableAction(8)}},
                     {6, {}}};
    ASSERT_TRUE(Open(title, titlekit::PageRecordBytes(record)));
    VZCPage page;
    ASSERT_TRUE(page.Load(7));
    ExpectTable(&page.Events(),
                {{EventIds::on_click, {VZCActionTypeId(99), ActionIds::CHANGEPAGE}}, {EventIds::on_close, {}}});
    EXPECT_NE(Log().find("[1126]"), std::string::npos) << Log();
    EXPECT_NE(Log().find("[1406]: Event table: event 40 is not an event"), std::string::npos) << Log();
}

TEST_F(VZCPageTest, APageOfAMissingTemplateLoadsWithoutAType) {
    titlekit::PageRecord record;
    record.templateId = 42;
    ASSERT_TRUE(Open(Title(), titlekit::PageRecordBytes(record)));
    VZCPage page;
    // A missing template does not fail the load. The page simply has no type, 1013 is logged and
    // it has no panels.
    EXPECT_TRUE(page.Load(7));
    EXPECT_EQ(page.GetTypeId(), PageTypeIds::NULL_PAGE);
    EXPECT_NE(Log().find("[1013]"), std::string::npos);
    EXPECT_FALSE(PageHasPanel(&page, 1));
}

TEST_F(VZCPageTest, APageReleasesOnlyTheAmbientSoundItStarted) {
    titlekit::PageRecord record;
    record.templateId = 4;
    ASSERT_TRUE(Open(Title(), titlekit::PageRecordBytes(record)));
    VZCAmbientSoundController* ambient = GetAmbientSoundController();
    // The depth is taken first so that the test can see the page push exactly one sound while it
    // lives and pop it when destroyed.
    const int32_t before = ambient->StackDepth();
    {
        VZCPage page;
        ASSERT_TRUE(page.Load(7));
        EXPECT_EQ(page.GetTypeId(), PageTypeIds::POPUP_PAGE);
        // The sound's file is missing: its clip plays nothing, but it is the
        // page's, and the page lets go of it when it goes.
        EXPECT_TRUE(page.StartedAmbientSound());
        EXPECT_EQ(ambient->StackDepth(), before + 1);
    }
    EXPECT_EQ(ambient->StackDepth(), before);
    VZCPage unloaded;
    EXPECT_FALSE(unloaded.StartedAmbientSound());
}

TEST_F(VZCPageTest, BadRecordsFailWithTheirMessages) {
    TitleWriter base = Title();
    // Five 16-bit fields, ten bytes in all. The name is a string index, and 0 is used here.
    const std::string head = Be16(2) + Be16(3) + Be16(0) + Be16(0) + Be16(0); // type, template, position, name
    const std::string noScope = Be16(0);
    // 19 is DISABLE's action type (see the hand-written record below), so this entry part is a
    // DISABLE of action 8.
    const std::string disablePlaywave = Be16(19) + Be16(8);
    const struct {
        const char* why;
        std::string record;
        const char* message; // in the log, or null for none
        int32_t panels;
        int32_t entries;
    } cases[] = {
        {"empty record", "", nullptr, 0, 0},
        {"cut in the position", Be16(2) + Be16(3) + Be16(0), nullptr, 0, 0},
        {"name outside the pool", Be16(2) + Be16(3) + Be32(0) + Be16(99) + noScope + Be16(0) + Be16(0), "[1003]", 0, 0},
        {"script scope cut in its variables", head + Be16(1) + Be16(1) + Be16(0) + Be16(0) + Be16(0), nullptr, 0, 0},
        {"negative panel count", head + noScope + Be16(-1) + Be16(0), nullptr, 0, 0},
        {"panel count beyond the record", head + noScope + Be16(40) + Be16(2) + Be16(1), nullptr, 0, 0},
        {"a panel type without a class", head + noScope + Be16(1) + Be16(10) + Be16(1) + Be16(0), "[1048]: Cannot find panel id 10", 0, 0},
        {"a panel type outside the list", head + noScope + Be16(1) + Be16(77) + Be16(1) + Be16(0), "[1048]: Cannot find panel id 77", 0, 0},
        {"no event table", head + noScope + Be16(0), nullptr, 0, 0},
        {"negative event count", head + noScope + Be16(0) + Be16(-3), nullptr, 0, 0},
        {"an unknown action", head + noScope + Be16(0) + Be16(2) + Be16(5) + Be16(1) + disablePlaywave + Be16(1) +
                                  Be16(2) + Be16(4) + Be16(0) + Be16(5) + Be16(0),
         "[1126]", 0, 1},
        {"an action cut", head + noScope + Be16(0) + Be16(1) + Be16(5) + Be16(1) + Be16(19) + "\x01", nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(Open(base, c.record));
        // Cleared after Open so that only what Load writes is matched against the case's message.
        ClearLog();
        VZCPage page;
        EXPECT_FALSE(page.Load(7));
        EXPECT_EQ(page.m_Panels.Count(), c.panels);
        EXPECT_EQ(page.Events().Count(), c.entries);
        if (c.message != nullptr) {
            EXPECT_NE(Log().find(c.message), std::string::npos) << Log();
        }
    }

    // No record for the page.
    VZCPage missing;
    ClearLog();
    EXPECT_FALSE(missing.Load(6));
    // Page 6 has no record in the title, so the load fails and logs 1039.
    EXPECT_NE(Log().find("[1039]: No data is available for change page"), std::string::npos);
    // Not even a title data file: the page cannot be read.
    SetTitle(nullptr);
    VZCPage orphan;
    EXPECT_FALSE(orphan.Load(7));
}

TEST_F(VZCPageTest, RecordsWrittenByHandAgreeWithTheWriter) {
    // A page record: type, template, position, name, no scope, a panel of
    // type Norm with its stream, an on_click entry with DISABLE of HELP.
    const std::string page = Be16(2) + Be16(3) + Be16(-1) + Be16(2) + Be16(1) + Be16(0) + // head and scope
                             Be16(1) + Be16(2) + Be16(9) + "xy" +                         // one panel
                             Be16(1) + Be16(1) + Be16(1) + Be16(19) + Be16(13);          // event table
    titlekit::PageRecord record;
    record.templateId = 3;
    record.x = -1;
    record.y = 2;
    record.name = 1;
    record.panels = {{2, Be16(9) + "xy"}};
    record.events = {{1, {titlekit::DisableAction(13)}}};
    EXPECT_EQ(titlekit::PageRecordBytes(record), page);

    // A template's event table and the title-wide table close their records.
    titlekit::TemplateDefinition t;
    // The second action is raw type 7, whose two payload bytes are written right after its type.
    t.events = {{5, {titlekit::DisableAction(8), {7, std::string("\0\1", 2)}}}, {6, {}}};
    titlekit::ByteWriter templateBytes;
    titlekit::WriteTemplateDefinition(templateBytes, t);
    const std::string events = Be16(2) + Be16(5) + Be16(2) + Be16(19) + Be16(8) + Be16(7) + std::string("\0\1", 2) +
                               Be16(6) + Be16(0);
    ASSERT_GT(templateBytes.Size(), events.size());
    // The template's event table must be the last bytes of its record: count 2, event 5 with two
    // actions, then event 6 with none.
    EXPECT_EQ(templateBytes.Data().substr(templateBytes.Size() - events.size()), events);

    TitleWriter title;
    title.Header().titleEvents = {{28, {titlekit::DisableAction(16)}}};
    const std::string file = title.Build().bytes;
    // The title-wide table follows a template count of zero and is looked for anywhere in the
    // built file.
    const std::string titleEvents = Be16(0) /* no templates */ + Be16(1) + Be16(28) + Be16(1) + Be16(19) + Be16(16);
    EXPECT_NE(file.find(titleEvents), std::string::npos);
}

} // namespace
