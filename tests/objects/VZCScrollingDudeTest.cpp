// The overview map: its box follows drags and clicks by scrolling the big
// panel, and follows the panel when it scrolls by other means; the x-ray map
// steps through its records and picks its tables by message.
#include "objects/VZCScrollingDude.h"
#include "pages/VZCPanel.h"
#include "tests/objects/OverviewFixture.h"

#include <gtest/gtest.h>

namespace objecttesting {
namespace {

class VZCScrollingDudeTest : public OverviewFixture {
protected:
    // The map's point (x, y) in the main window's client area.
    void DownAt(int x, int y) { Down(330 + x, 10 + y); }
    void MoveTo(int x, int y) { Move(330 + x, 10 + y); }
    void UpAt(int x, int y) { Up(330 + x, 10 + y); }
};

TEST_F(VZCScrollingDudeTest, TakesItsPictureAndSizesTheBoxFromThePanels) {
    ASSERT_TRUE(OpenOverview());
    EXPECT_EQ(GetCurrentMap(), m_Map);
    EXPECT_EQ(m_Map->GetRect(), VZCRect(10, 10, 160, 110));
    // 150 x (300 / 900) and 100 x (200 / 600).
    EXPECT_EQ(m_Map->BoxWidth(), 50);
    EXPECT_EQ(m_Map->BoxHeight(), 33);
    EXPECT_EQ(m_Map->BoxLeft(), 10);
    EXPECT_EQ(m_Map->BoxTop(), 10);
    EXPECT_EQ(MainPixel(330 + 100, 10 + 80), 7);
    // The map draws its box over its picture.
    EXPECT_NE(MainPixel(330, 10), 7);
}

TEST_F(VZCScrollingDudeTest, DraggingTheBoxScrollsThePanelByItsPerMille) {
    ASSERT_TRUE(OpenOverview());
    DownAt(25, 16); // inside the box: grabbed 16 below its top
    EXPECT_EQ(m_Map->Mode(), 1);
    MoveTo(45, 46);
    // Both axes less the grab offset.
    EXPECT_EQ(m_Map->BoxLeft(), 10 + 45 - 16);
    EXPECT_EQ(m_Map->BoxTop(), 10 + 46 - 16);
    // Across: (39 - 10) / (150 - 50) = 290 per mille of 600; down:
    // 1000 / 67 x 30 = 447 per mille of 400.
    EXPECT_EQ(m_Scrolled->GetOrigin(), VZCPoint(174, 178));
    UpAt(45, 46);
    EXPECT_EQ(m_Map->Mode(), 0);
    EXPECT_EQ(m_Panel->Capture(), nullptr);
    // The panel shows the body from its new origin.
    EXPECT_EQ(MainPixel(5, 7), BodyPixel(174 + 5, 178 + 7));
}

TEST_F(VZCScrollingDudeTest, AClickOutsideTheBoxJumpsItThereHeldInsideTheMap) {
    ASSERT_TRUE(OpenOverview());
    DownAt(90, 80);
    EXPECT_EQ(m_Map->Mode(), 2);
    // No grab yet: the box goes to the click, its bottom and right kept in.
    EXPECT_EQ(m_Map->BoxTop(), 110 - 33);
    EXPECT_EQ(m_Map->BoxLeft(), 10 + 90);
    // The bottom of the map is the bottom of the content.
    EXPECT_EQ(m_Scrolled->GetOrigin(), VZCPoint(540, 400));
    UpAt(90, 80);
    EXPECT_EQ(m_Map->Mode(), 0);
}

TEST_F(VZCScrollingDudeTest, ThePanelScrolledElsewhereMovesTheBoxOnTheTick) {
    ASSERT_TRUE(OpenOverview());
    m_Scrolled->SetScroll(VZCPoint(300, 200));
    m_Map->OnTimer(0);
    // 100 x (300 / 600) and 67 x (200 / 400), from the map's corner.
    EXPECT_EQ(m_Map->BoxLeft(), 10 + 50);
    EXPECT_EQ(m_Map->BoxTop(), 10 + 33);
    // The sync back puts the panel where the box says.
    m_Map->SyncPanelToBox();
    m_Map->SyncPanelToBox();
    EXPECT_EQ(m_Scrolled->GetOrigin(), VZCPoint(300, 196));
}

TEST_F(VZCScrollingDudeTest, ResetBoxCentresTheBoxAcrossAndScrollsHome) {
    ASSERT_TRUE(OpenOverview());
    m_Scrolled->SetScroll(VZCPoint(300, 200));
    m_Map->ResetBox(1);
    EXPECT_EQ(m_Map->BoxLeft(), 10 + 75 - 25);
    EXPECT_EQ(m_Map->BoxTop(), 10);
    EXPECT_EQ(m_Scrolled->GetOrigin(), VZCPoint(0, 0));
    m_Map->ResetBox(0);
    EXPECT_EQ(m_Map->BoxLeft(), 10);
}

TEST_F(VZCScrollingDudeTest, ShowPictureLoadsFromTheMapsFolderOnce) {
    ASSERT_TRUE(OpenOverview());
    EXPECT_TRUE(m_Map->ShowPicture("map2", 1));
    EXPECT_EQ(m_Map->ImageName(), "map2");
    UpdateWindow(GetMainWindow());
    EXPECT_EQ(MainPixel(330 + 100, 10 + 80), 9);
    EXPECT_TRUE(m_Map->ShowPicture("", 1));
    EXPECT_EQ(m_Map->ImageName(), "map2");
}

TEST_F(VZCScrollingDudeTest, WithoutItsTargetPanelTheMapDoesNotScroll) {
    ASSERT_TRUE(OpenOverview({}, titlekit::KindObject(titlekit::kScrollingDudeTypeId, 20, {10, 10, 0, 0},
                                                       titlekit::ScrollingDudeBytes("map", 9))));
    EXPECT_FALSE(m_Map->UpdateGeometry());
    DownAt(90, 80);
    UpAt(90, 80);
    EXPECT_EQ(m_Scrolled->GetOrigin(), VZCPoint(0, 0));
}

TEST_F(VZCScrollingDudeTest, ABoxAsBigAsTheMapOrBiggerScrollsNothing) {
    // Aimed at its own panel (300 x 400), whose first object is the map
    // itself: the box comes out taller than the map, so that the travel
    // left to it is negative.
    ASSERT_TRUE(OpenOverview({}, titlekit::KindObject(titlekit::kScrollingDudeTypeId, 20, {10, 10, 0, 0},
                                                       titlekit::ScrollingDudeBytes("map", 2))));
    ASSERT_TRUE(m_Map->UpdateGeometry());
    EXPECT_GT(m_Map->BoxHeight(), m_Map->GetRect().Height());
    DownAt(90, 80);
    MoveTo(120, 95);
    UpAt(120, 95);
    m_Map->OnTimer(0);
    EXPECT_EQ(m_Panel->GetOrigin(), VZCPoint(0, 0));
    EXPECT_EQ(m_Scrolled->GetOrigin(), VZCPoint(0, 0));
}

// ---- the x-ray map ----

titlekit::XScrollingDudeFields XRayFields(int tableZeroCount) {
    titlekit::XScrollingDudeFields fields;
    fields.picture = "map";
    fields.targetPanelId = 1;
    fields.messages = {101, 102, 103, 104, 105, 106, 107, 108, 109};
    fields.homePageId = 2;
    for (int i = 0; i < tableZeroCount; ++i)
        fields.tables[0].push_back({1, "zero" + std::to_string(i), i % 2 == 0 ? "navpan/scroll/map2" : ""});
    fields.tables[1] = {{2, "one", "navpan/scroll/map2"}};
    fields.tables[2] = {{1, "three", ""}};
    return fields;
}

titlekit::PanelObject XRayMap(int tableZeroCount) {
    return titlekit::KindObject(titlekit::kXScrollingDudeTypeId, 20, {10, 10, 0, 0},
                                titlekit::XScrollingDudeBytes(XRayFields(tableZeroCount)));
}

VZCBool Send(VZCDisplayObject* object, int32_t id) {
    VZCScriptMessage message;
    message.m_Message = id;
    return object->ReceiveMessage(&message);
}

TEST_F(VZCScrollingDudeTest, TheXRayMapReadsItsTablesKeepingSixteenRecords) {
    ASSERT_TRUE(OpenOverview({}, XRayMap(17)));
    auto* map = dynamic_cast<VZCXScrollingDude*>(m_Map);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->RecordCount(0), 16);
    EXPECT_EQ(map->RecordCount(1), 1);
    EXPECT_EQ(map->RecordCount(3), 1);
    EXPECT_EQ(map->RecordCount(2), 0);
    EXPECT_NE(Log().find("keeps 16"), std::string::npos);
    EXPECT_EQ(map->HomePageId(), 2);
    EXPECT_EQ(map->MessageId(9), 109);
    EXPECT_EQ(map->LabelTable(), 1);
    EXPECT_EQ(map->ImageTable(), 0);
    EXPECT_EQ(map->CurrentLabel(), "one");
    EXPECT_EQ(map->CurrentRecordPageId(3), 1);
    EXPECT_EQ(map->CurrentRecordPageId(2), 0);
}

TEST_F(VZCScrollingDudeTest, SteppingWrapsRoundTheTableInUse) {
    ASSERT_TRUE(OpenOverview({}, XRayMap(16)));
    auto* map = dynamic_cast<VZCXScrollingDude*>(m_Map);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(Send(map, 102)); // step back
    map->OnTimer(0);
    EXPECT_EQ(map->Index(), 15);
    EXPECT_TRUE(Send(map, 101)); // step forward
    map->OnTimer(0);
    EXPECT_EQ(map->Index(), 0);
    EXPECT_EQ(map->ImageName(), "navpan/scroll/map2");
    EXPECT_TRUE(Send(map, 999)); // no such message: nothing changes
    EXPECT_EQ(map->Step(), 1);
    EXPECT_TRUE(Send(map, 103)); // stop, and show the record
    map->OnTimer(0);
    EXPECT_EQ(map->Index(), 0);
    EXPECT_EQ(map->Step(), 0);
}

TEST_F(VZCScrollingDudeTest, PickingATableShowsItsRecordsPageAndLabel) {
    ASSERT_TRUE(OpenOverview({}, XRayMap(2)));
    auto* map = dynamic_cast<VZCXScrollingDude*>(m_Map);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(m_Window->GetPageId(), 1);
    EXPECT_TRUE(Send(map, 108)); // label table 0
    EXPECT_EQ(map->CurrentLabel(), "zero0");
    EXPECT_TRUE(Send(map, 105)); // image table 3: its record is the page shown
    EXPECT_EQ(map->ImageTable(), 3);
    EXPECT_EQ(m_Title->GetFirstWindow()->GetPageId(), 1);
    // Image table 1: its record is page 2, which takes the place of page 1
    // and of this map with it.
    EXPECT_TRUE(Send(map, 107));
    EXPECT_EQ(m_Title->GetFirstWindow()->GetPageId(), 2);
    Refind();
    EXPECT_NE(m_Map, nullptr);
}

} // namespace
} // namespace objecttesting
