/*
 * Tests how a template set picks its start page, matches and finds panel and template definitions
 * by id, and reads itself from a stream. The read tests build the bytes by hand with big-endian
 * helpers: a set header ending in its start-page list, a 16-bit template count with the template
 * records, then the title's event table. The hand-written template record is first checked against
 * titlekit's writer, so the reader and the writer are held to the same layout. Every malformed
 * stream must make Load return false.
 */
#include "pages/VZCTemplateSet.h"

#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"
#include "script/VZCEventHandler.h"
#include "tests/support/EngineSetup.h"
#include "tools/titlekit/TitleWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An empty list yields null. The cases show which indices pick a page: 2 and 3 pick the second and
// third ids, while 0, -1 and 5 all fall back to the first.
TEST(VZCTemplateSetTest, StartIndexOutsideTheListMeansTheFirstPage) {
    VZCTemplateSet set;
    EXPECT_EQ(set.GetStartPage(), nullptr);
    for (int32_t id : {101, 102, 103})
        set.m_StartPages.Append(new int32_t(id));
    const struct {
        int32_t index;
        int32_t page;
    } cases[] = {{5, 101}, {0, 101}, {-1, 101}, {2, 102}, {3, 103}};
    for (const auto& c : cases) {
        set.m_StartIndex = c.index;
        // The ASSERT comes before the dereference in the next line, so a null start page stops the
        // case instead of crashing.
        ASSERT_NE(set.GetStartPage(), nullptr);
        EXPECT_EQ(*set.GetStartPage(), c.page) << c.index;
    }
}

// Equals ignores the separate-record flag and the slate option but compares the size: a and b
// differ only in those two fields and match, until b's size changes.
TEST(VZCTemplateSetTest, PanelDefinitionsMatchWithoutRecordFlagOrSlateOption) {
    VZCPanelDefinition a, b;
    a.m_PanelId = b.m_PanelId = 4;
    a.m_Position = b.m_Position = VZCPoint(10, 20);
    a.m_SeparateRecord = 1;
    b.m_SlateOption = 1;
    EXPECT_TRUE(a.Equals(b));
    b.m_Size = VZCPoint(1, 1);
    EXPECT_FALSE(a.Equals(b));

    VZCTemplateDefinition t;
    auto* d = new VZCPanelDefinition;
    d->m_PanelId = 7;
    t.m_Panels.Append(d);
    // FindPanel and FindTemplate look up by id and return null for an id that is not in the list.
    EXPECT_EQ(t.FindPanel(7), d);
    EXPECT_EQ(t.FindPanel(8), nullptr);

    VZCTemplateSet set;
    auto* owned = new VZCTemplateDefinition;
    owned->m_TemplateId = 12;
    set.m_Templates.Append(owned);
    EXPECT_EQ(set.FindTemplate(12), owned);
    EXPECT_EQ(set.FindTemplate(13), nullptr);
}

} // namespace

namespace {

// Big-endian: the high byte comes first, so Be16(320) gives 0x01 0x40 and Be16(-10) gives 0xFF
// 0xF6. Be32 writes its high half and then its low half.
std::string Be16(int v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }
std::string Be32(int64_t v) { return Be16(static_cast<int>(v >> 16)) + Be16(static_cast<int>(v & 0xFFFF)); }

// The set's header with no title texts, no scripts, and these start pages.
std::string SetHeader(const std::string& startPages = Be32(0)) {
    // The start-page argument goes last: a Be32 count followed by that many Be32 ids. The default
    // is an empty list.
    return Be16(0) + Be16(320) + Be16(200) + Be16(0) + Be16(0) + "\x01\x02\x03" + Be16(1) + Be16(0) + Be16(0) +
           Be16(0) + Be16(1) + Be16(5) + Be16(6) + Be16(254) + startPages;
}

TEST(VZCTemplateSetTest, ReadsEveryTemplateFieldWithItsOptionalParts) {
    // Written by hand: every flag set, so every optional part follows it.
    std::string record = Be16(5) + Be16(42);                          // page type, template id
    // Each leading 1 is a flag, and the values it guards follow it only because it is set.
    record += Be16(1) + Be16(7) + Be16(8);                            // host template and panel
    record += Be16(1) + Be16(300) + Be16(200);                        // centred, page size
    record += Be16(1) + Be16(-10) + Be16(20);                         // position
    record += Be16(1) + Be16(4);                                      // caption kind, shadow width
    record += Be16(1) + Be16(2) + Be16(3) + Be16(4) + Be16(5) + Be16(6); // window options
    record += Be16(0x2001) + Be16(16) + Be16(1);                      // placement, caption height, single instance
    record += Be16(0);                                                // no ambient sound
    record += Be16(1) + Be16(1) + Be16(1) + Be16(2) + Be16(3) + Be16(4); // value, centring rectangle
    record += Be16(2) + Be16(100) + Be16(101);                        // related pages
    record += Be16(1) + Be16(9);                                      // printed panels
    // A panel count of 1, then type 3, id 9, the separate-record flag, a Be32 record index of 12,
    // three colour bytes, the size 50 x 60, the position 5, 6 and a final field of 1.
    record += Be16(1) + Be16(3) + Be16(9) + Be16(1) + Be32(12) + "\x10\x20\x30" + Be16(50) + Be16(60) + Be16(5) +
              Be16(6) + Be16(1);                                      // a panel in record 12
    record += Be16(0);                                                // event table

    titlekit::TemplateDefinition t;
    t.pageType = 5;
    t.templateId = 42;
    t.host = {{7, 8}};
    t.centred = 1;
    t.pageWidth = 300;
    t.pageHeight = 200;
    t.position = {{-10, 20}};
    t.captionKind = 1;
    t.shadowWidth = 4;
    t.windowOptions = {1, 2, 3, 4, 5, 6};
    t.placementFlags = 0x2001;
    t.captionHeight = 16;
    t.singleInstance = 1;
    t.centreInNavigation = 1;
    t.centringRect = {{1, 2, 3, 4}};
    t.relatedPages = {100, 101};
    t.printedPanels = {9};
    t.panels.push_back({3, 9, 12, {0x10, 0x20, 0x30}, 50, 60, 5, 6, 1});
    titlekit::ByteWriter written;
    titlekit::WriteTemplateDefinition(written, t);
    // Comparing the writer's bytes with the hand-written ones means a field added or reordered on
    // one side only fails here.
    EXPECT_EQ(written.Data(), record);

    // Two start pages (70 and 71), one template, then an empty title event table.
    const std::string bytes = SetHeader(Be32(2) + Be32(70) + Be32(71)) + Be16(1) + record + Be16(0);
    VZCBinaryStream stream(bytes.data(), bytes.size());
    VZCTemplateSet set;
    ASSERT_TRUE(set.Load(stream));
    // Nothing may be left over, so the reader consumed exactly as many bytes as the layout holds.
    EXPECT_EQ(stream.Remaining(), 0);
    EXPECT_EQ(set.m_PageWidth, 320);
    EXPECT_EQ(set.m_PageHeight, 200);
    EXPECT_EQ(set.m_Color, VZCColor(1, 2, 3));
    EXPECT_EQ(set.m_CloseWithoutZoom, 1);
    EXPECT_EQ(set.m_DrawMode, 254);
    EXPECT_EQ(set.m_StartPages.Count(), 2);
    VZCTemplateDefinition* d = set.FindTemplate(42);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->m_PageType.Value(), 5);
    EXPECT_EQ(d->m_HostTemplateId, 7);
    EXPECT_EQ(d->m_HostPanelId, 8);
    EXPECT_EQ(d->m_PagePosition, VZCPoint(-10, 20));
    EXPECT_EQ(d->m_WindowOptions[5], 6);
    EXPECT_EQ(d->m_PlacementFlags, 0x2001);
    EXPECT_EQ(d->m_CaptionHeight, 16);
    EXPECT_EQ(d->m_SingleInstance, 1);
    EXPECT_EQ(d->m_CentringRect.m_Right, 3);
    EXPECT_EQ(*d->m_RelatedPages.GetAt(1), 101);
    EXPECT_EQ(*d->m_PrintedPanels.GetAt(0), 9);
    VZCPanelDefinition* panel = d->FindPanel(9);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_PanelType.Value(), 3);
    EXPECT_EQ(panel->m_SeparateRecord, 1);
    EXPECT_EQ(panel->m_RecordIndex, 12);
    EXPECT_EQ(panel->m_Size, VZCPoint(50, 60));
    EXPECT_EQ(panel->m_Position, VZCPoint(5, 6));
}

TEST(VZCTemplateSetTest, ASetThatCannotBeReadFails) {
    // Type ids are numbered here and freed at the end, because reading an event table with actions
    // needs them.
    NumberTypeIds();
    titlekit::ByteWriter one;
    titlekit::WriteTemplateDefinition(one, {});
    const std::string templateRecord = one.Data();
    std::string withEvents = templateRecord;
    // A template record ends with its event-table count. Setting it to 1 promises an event that
    // the following bytes cut short or give an unknown action.
    withEvents.replace(withEvents.size() - 2, 2, Be16(1));
    const struct {
        const char* why;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut in the header", SetHeader().substr(0, 9)},
        {"start pages beyond the block", SetHeader(Be32(1000)) + Be16(0) + Be16(0)},
        {"negative template count", SetHeader() + Be16(-1) + Be16(0)},
        {"template count beyond the block", SetHeader() + Be16(5) + templateRecord + Be16(0)},
        {"template cut", SetHeader() + Be16(1) + templateRecord.substr(0, 60)},
        {"a template's event table cut", SetHeader() + Be16(1) + withEvents + Be16(0)},
        {"a template's event with an unknown action",
         SetHeader() + Be16(1) + withEvents + Be16(1) + Be16(1) + Be16(1) + Be16(0) + Be16(0)},
        {"the title's event table cut", SetHeader() + Be16(0) + Be16(1)},
        {"script variables cut short",
         Be16(0) + Be16(0) + Be16(0) + Be16(0) + Be16(0) + std::string(3, '\0') + Be16(0) + Be16(2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        VZCBinaryStream stream(c.bytes.data(), c.bytes.size());
        VZCTemplateSet set;
        // Each case uses its own stream and a fresh set, so one failure cannot leave state behind
        // for the next case.
        EXPECT_FALSE(set.Load(stream));
    }
    FreeTypeTables();
}

// An entry of the title's table for an id that no event has could never
// run: it is left out, and the set loads.
TEST(VZCTemplateSetTest, TheTitlesTableLeavesOutAnEntryOfNoEvent) {
    NumberTypeIds();
    {
        // No templates, then a title table of two entries, each an id followed by an empty count.
        // Id 40 matches no event and is dropped, while id 1 is kept as on_click.
        const std::string bytes = SetHeader() + Be16(0) + Be16(2) + Be16(40) + Be16(0) + Be16(1) + Be16(0);
        VZCBinaryStream stream(bytes.data(), bytes.size());
        VZCTemplateSet set;
        EXPECT_TRUE(set.Load(stream));
        ASSERT_EQ(set.TitleEvents()->Count(), 1);
        EXPECT_EQ(VZCEventTable::First(*set.TitleEvents())->m_EventId, EventIds::on_click);
    }
    FreeTypeTables();
}

} // namespace
