/*
 * Tests VZCCollage list boxes whose records name their list data and list style through
 * registries. FixedRows is list data made only for these tests and is registered under that name
 * for each test; it reads its row count and row height from the record's own trailing bytes.
 * Listener records each notice the list sends. The tests cover shrinking to whole rows, scroll
 * limits, choosing with the mouse, autoscroll, the registry's name rules and records that fail to
 * load.
 */
#include "objects/VZCCollage.h"

#include "foundation/VZCBinaryStream.h"
#include "objects/VZCListData.h"
#include "objects/VZCListRegistry.h"
#include "objects/VZCListStyle.h"
#include "tests/objects/TextFixture.h"
#include "tools/titlekit/ByteWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace texttesting;

// List data of fixed rows: its record gives the row count and the row height.
class FixedRows : public VZCIndexedListData {
public:
    // Reads two 16-bit values, count then extent, in the order Rows writes them; returns 0 if the
    // stream ran out.
    VZCBool Load(VZCBinaryStream& stream, VZCCollage*) override {
        int32_t count = 0, extent = 0;
        ReadInt16AsInt(stream, count);
        ReadInt16AsInt(stream, extent);
        m_Rows = count;
        m_Extent = extent;
        return stream ? 1 : 0;
    }
    // Passes the count and the row height to the list box and its style; the tests' row arithmetic
    // depends on both.
    VZCBool Prepare(VZCCollage* listBox) override {
        SetItemCount(m_Rows);
        listBox->GetListStyle()->SetItemExtent(m_Extent);
        return 1;
    }
    VZCBool ActivateItem(int32_t item, int32_t value) override {
        // Kept in a static list because the registry's factory creates each instance, which leaves
        // the test no pointer to it; SetUp clears the list.
        s_Activated.push_back({item, value});
        return 1;
    }
    int32_t m_Rows = 0;
    int32_t m_Extent = 1;
    static std::vector<std::pair<int32_t, int32_t>> s_Activated;
};
std::vector<std::pair<int32_t, int32_t>> FixedRows::s_Activated;

// Notes what a list box tells it: (code, reason).
class Listener : public VZCDisplayObject {
public:
    // Records (code, value1) and returns 0 for every notice.
    VZCBool Notify(int32_t code, const char*, int32_t value1, int32_t) override {
        m_Heard.push_back({code, value1});
        return 0;
    }
    std::vector<std::pair<int32_t, int32_t>> m_Heard;
};

class VZCCollageTest : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        // Registered before any page opens, so a record that names FixedRows can create its data;
        // TearDown removes it again.
        ListDataRegistry().Register("FixedRows", [] { return static_cast<VZCListData*>(new FixedRows); });
        FixedRows::s_Activated.clear();
    }
    void TearDown() override {
        ListDataRegistry().Unregister("FixedRows");
        TextFixture::TearDown();
    }
    static titlekit::PanelObject Rows(int16_t id, std::array<int16_t, 4> rect, int16_t count, int16_t extent,
                                      const char* style = "Regular") {
        titlekit::CollageFields fields;
        fields.dataName = "FixedRows";
        fields.styleName = style;
        // Grey 200 in every channel, which the pixel check reads back as 200.
        fields.background = {200, 200, 200};
        titlekit::ByteWriter own;
        // Appended after the collage fields; these are the bytes that FixedRows::Load reads.
        own.S16(count).S16(extent);
        return titlekit::KindObject(titlekit::TextTypes::Collage, Common(id, rect),
                                    titlekit::CollageBytes(fields) + own.Take());
    }
    // Id 7 in a 200 by 100 area by default; the listener is attached only after the pump, so
    // notices sent while opening are not recorded.
    VZCCollage* OpenRows(int16_t count, int16_t extent = 15, std::array<int16_t, 4> rect = {10, 10, 210, 110}) {
        if (!OpenWith({Rows(7, rect, count, extent)}))
            return nullptr;
        Pump();
        VZCCollage* list = Find<VZCCollage>(7);
        if (list != nullptr)
            list->SetListener(&m_Listener);
        return list;
    }
    void TearDownListener(VZCCollage* list) {
        if (list != nullptr)
            list->SetListener(nullptr);
    }
    Listener m_Listener;
};

TEST_F(VZCCollageTest, ShrinksToWholeRowsCentred) {
    VZCCollage* list = OpenRows(20, 15);
    ASSERT_NE(list, nullptr);
    // 100 pixels hold 6 rows of 15: the 10 left over go half above, half below.
    EXPECT_EQ(list->GetVisibleRows(), 6);
    EXPECT_EQ(list->GetRect().m_Top, 15);
    EXPECT_EQ(list->GetRect().m_Bottom, 105);
    // Row 2 starts two rows below the shrunk top: 15 + 2 * 15 = 45.
    EXPECT_EQ(list->GetListStyle()->ItemRect(2).m_Top, 45);
    EXPECT_TRUE(list->TestStyle(kStyleOwnCapture));
    // The background is drawn in its colour.
    EXPECT_EQ(MainPixel(20, 50), 200);
    TearDownListener(list);
}

TEST_F(VZCCollageTest, ScrollsOnlyAListLongerThanItsRows) {
    VZCCollage* list = OpenRows(20);
    ASSERT_NE(list, nullptr);
    // Returns true because the top moves, even though 100 is clamped.
    EXPECT_TRUE(list->SetTopIndex(100, 1));
    EXPECT_EQ(list->GetTopIndex(), 14) << "kept within count - rows";
    EXPECT_TRUE(list->SetTopIndex(-3, 1));
    EXPECT_EQ(list->GetTopIndex(), 0);
    // Each move, 0 to 14 and then back to 0, is heard once.
    EXPECT_EQ(m_Listener.m_Heard, (std::vector<std::pair<int32_t, int32_t>>{{4, 0}, {4, 0}}));
    // Into view: an item below the rows becomes the last row; one above, the first.
    list->SelectItem(10, 0, VZCCollage::kScrollIntoView);
    EXPECT_EQ(list->GetTopIndex(), 5);
    list->SelectItem(2, 0, VZCCollage::kScrollIntoView);
    EXPECT_EQ(list->GetTopIndex(), 2);
    list->SelectItem(7, 0, VZCCollage::kScrollToTop);
    EXPECT_EQ(list->GetTopIndex(), 7);
    // An item outside the list is none.
    list->SelectItem(20, 0, VZCCollage::kScrollIntoView);
    EXPECT_EQ(list->GetCurrent(), -1);
    TearDownListener(list);
}

TEST_F(VZCCollageTest, AShortListDoesNotScroll) {
    VZCCollage* list = OpenRows(4);
    ASSERT_NE(list, nullptr);
    // Four items fit inside six rows, so only top 0 is allowed and the call returns false.
    EXPECT_FALSE(list->SetTopIndex(2, 1));
    EXPECT_EQ(list->GetTopIndex(), 0);
    list->SelectItem(3, 0, VZCCollage::kScrollIntoView);
    EXPECT_EQ(list->GetTopIndex(), 0);
    // Only the selection of item 3 is heard; no scroll notice follows.
    EXPECT_EQ(m_Listener.m_Heard, (std::vector<std::pair<int32_t, int32_t>>{{3, 0}}));
    TearDownListener(list);
}

TEST_F(VZCCollageTest, TheMouseChoosesAndDoubleClickActivates) {
    VZCCollage* list = OpenRows(4);
    ASSERT_NE(list, nullptr);
    // Rows start at the shrunk top of 15 and are 15 high; adding 7 aims at the middle of rows 1
    // and 3.
    const int row1 = 15 + 15 + 7, row3 = 15 + 45 + 7;
    Down(50, row1);
    EXPECT_EQ(list->GetCurrent(), 1);
    EXPECT_TRUE(list->IsCaptureHolder());
    EXPECT_TRUE(list->IsAutoscrolling());
    Move(50, row3);
    EXPECT_EQ(list->GetCurrent(), 3);
    Up(50, row3);
    EXPECT_FALSE(list->IsCaptureHolder());
    EXPECT_FALSE(list->IsAutoscrolling());
    // Chosen by the press, the drag; the release chose what was chosen already.
    EXPECT_EQ(m_Listener.m_Heard, (std::vector<std::pair<int32_t, int32_t>>{{3, 3}, {3, 5}}));
    // Sent straight to the window at row 3's point; the list data is asked to activate item 3 with
    // value 0.
    m_Window->OnDoubleClick(VZCPoint(50, static_cast<int16_t>(row3)));
    EXPECT_EQ(FixedRows::s_Activated, (std::vector<std::pair<int32_t, int32_t>>{{3, 0}}));
    // Below the last item nothing is chosen and nothing captured.
    m_Listener.m_Heard.clear();
    // y 100 is inside the list, which ends at 105, but below item 3, which ends at 15 + 4 * 15 =
    // 75.
    Down(50, 100);
    EXPECT_EQ(list->GetCurrent(), 3);
    EXPECT_FALSE(list->IsCaptureHolder());
    Up(50, 100);
    EXPECT_TRUE(m_Listener.m_Heard.empty());
    // The list box takes no keys.
    VZCKeyMessage key;
    key.m_Code = VK_DOWN;
    key.m_Message = WM_KEYDOWN;
    EXPECT_FALSE(list->OnKey(key));
    TearDownListener(list);
}

TEST_F(VZCCollageTest, HoldingTheButtonBelowScrollsFasterAndFaster) {
    VZCCollage* list = OpenRows(400);
    ASSERT_NE(list, nullptr);
    // The pointer is placed first, then the press lands on row 0 (y 15 to 30) and starts
    // autoscroll.
    Point(50, 20);
    Down(50, 20);
    ASSERT_TRUE(list->IsAutoscrolling());
    Point(50, 200); // below the list
    std::vector<int32_t> tops;
    // Samples the top every 100 ms, 25 times.
    for (int tick = 0; tick < 25; ++tick) {
        Wait(100);
        tops.push_back(list->GetTopIndex());
    }
    // One item a tick for a second, then 2, then 3.
    EXPECT_EQ(tops[0], 1);
    EXPECT_EQ(tops[8], 9);
    EXPECT_EQ(tops[10] - tops[9], 2);
    EXPECT_EQ(tops[20] - tops[19], 3);
    EXPECT_EQ(list->GetScrollSpeed(), 3);
    EXPECT_EQ(list->GetCurrent(), tops.back() + list->GetVisibleRows() - 1) << "the last row is chosen";
    // Above the list the direction turns and the speed starts over.
    Point(50, 5);
    const int32_t top = list->GetTopIndex();
    Wait(100);
    EXPECT_EQ(list->GetTopIndex(), top - 1);
    EXPECT_EQ(list->GetScrollSpeed(), 1);
    Up(50, 5);
    EXPECT_FALSE(list->IsAutoscrolling());
    const int32_t stopped = list->GetTopIndex();
    // Three more intervals with no change show that autoscroll ended at the release.
    Wait(300);
    EXPECT_EQ(list->GetTopIndex(), stopped);
    TearDownListener(list);
}

TEST(VZCListRegistryTest, NamesAreCountedAndFoundWhateverTheirCase) {
    // A registry of its own, so these registrations never reach the program's registries.
    VZCNameRegistry<VZCListStyle> registry;
    const auto make = [] { return static_cast<VZCListStyle*>(new VZCRegularListStyle); };
    EXPECT_TRUE(registry.Register("Plain", make));
    EXPECT_TRUE(registry.Register("PLAIN", make));
    // Two registrations that differ only in case count as two uses of one name.
    EXPECT_EQ(registry.Uses("plain"), 2);
    EXPECT_NE(registry.Find("pLaIn"), nullptr);
    // The first unregister only drops one use, so the name can still be found until the second.
    EXPECT_TRUE(registry.Unregister("Plain"));
    EXPECT_NE(registry.Find("Plain"), nullptr);
    EXPECT_TRUE(registry.Unregister("Plain"));
    EXPECT_EQ(registry.Find("Plain"), nullptr);
    EXPECT_FALSE(registry.Unregister("Plain"));
    // The program's own companions are there from the first use.
    EXPECT_NE(ListStyleRegistry().Find("regular"), nullptr);
    EXPECT_NE(ListDataRegistry().Find("SimpleLBData"), nullptr);
    EXPECT_EQ(ListStyleRegistry().Find("Irregular"), nullptr);
}

TEST_F(VZCCollageTest, AnUnknownCompanionFailsTheRecord) {
    // Loads the record into a fresh list box with no owner and returns what LoadFromDefinition
    // reports.
    const auto read = [](const titlekit::PanelObject& object) {
        const std::string bytes = titlekit::PanelObjectRecordBytes(object);
        VZCBinaryStream stream(bytes.data(), bytes.size());
        VZCCollage list;
        return list.LoadFromDefinition(stream, nullptr, ObjectTypeIds::Collage);
    };
    EXPECT_TRUE(read(Rows(7, {0, 0, 10, 10}, 3, 15)));
    // No list style is registered as Irregular, so this record fails.
    EXPECT_FALSE(read(Rows(7, {0, 0, 10, 10}, 3, 15, "Irregular")));
    titlekit::PanelObject cut = Rows(7, {0, 0, 10, 10}, 3, 15);
    // The record is one byte short, and the load reports failure.
    cut.record.kindBytes.resize(cut.record.kindBytes.size() - 1);
    EXPECT_FALSE(read(cut));
}

} // namespace
