// The overview map: its box follows drags and clicks by scrolling the big
// panel, and follows the panel when it scrolls by other means; the x-ray map
// steps through its records and picks its tables by message.
#include "objects/VZCScrollingDude.h"
#include "objects/VZCSysViewContext.h"
#include "pages/VZCPanel.h"
#include "tests/objects/OverviewFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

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

// A panel acquires its objects again when a page change keeps it: the map
// keeps the one timer and the one sound it set up first.
TEST_F(VZCScrollingDudeTest, AcquiringAgainSetsUpNoSecondTimerOrSound) {
    ASSERT_TRUE(OpenOverview());
    EXPECT_EQ(TimersOf(m_Map), 1);
    const std::string log = Log();
    ASSERT_NE(log.find("navc"), std::string::npos) << "the sound is looked for once: " << log;
    for (int i = 0; i < 3; ++i) {
        m_Map->ReleaseResources();
        ASSERT_TRUE(m_Map->AcquireResources());
    }
    EXPECT_EQ(TimersOf(m_Map), 1);
    EXPECT_EQ(Log(), log) << "the sound is not loaded again";
    // The picture is taken again all the same.
    EXPECT_EQ(m_Map->GetRect(), VZCRect(10, 10, 160, 110));
    EXPECT_FALSE(IsEmptyHandle(m_Map->Image()));
    // A tick moves the box once.
    m_Scrolled->SetScroll(VZCPoint(300, 200));
    m_Map->OnTimer(0);
    EXPECT_EQ(m_Map->BoxTop(), 10 + 33);
}

// A release on a map whose box covers it shows the system view's page
// again. Whatever that does (nothing while page changes are turned off, a
// pop-up page opens over the map, a page that cannot be shown, a base page
// that takes the map and its panel along), the map has let the capture go
// first: the next mouse message goes by the pointer.
TEST_F(VZCScrollingDudeTest, TheCaptureGoesBeforeTheViewShowsItsPage) {
    pagewindowtesting::AddSizedPage(m_Writer, 3, 1, 100, 50, 12); // a pop-up page
    // A map that holds the capture itself (style OwnCapture): its panel
    // leaves the release to it.
    titlekit::DisplayObjectRecord common;
    common.id = 20;
    common.style = kStyleOwnCapture;
    common.rect = {10, 10, 0, 0};
    ASSERT_TRUE(OpenOverview(
        {}, titlekit::KindObject(titlekit::kScrollingDudeTypeId, common, titlekit::ScrollingDudeBytes("map", 2))));
    ASSERT_TRUE(m_Map->TestStyle(kStyleOwnCapture));
    auto view = std::make_unique<VZCSysViewContext>();
    view->SetMode(1);
    const struct {
        const char* why;
        int32_t page;
        bool changesOff;
        int32_t shown; // the first window's page then
    } cases[] = {
        {"page changes are turned off", 2, true, 1},
        {"a page that cannot be shown", 99, false, 1},
        {"a pop-up page opens over the map", 3, false, 1},
        {"a base page takes the map's place", 2, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        view->m_NodePages = {c.page};
        Refind();
        ASSERT_NE(m_Map, nullptr);
        DownAt(90, 80);
        ASSERT_TRUE(m_Map->IsCaptureHolder());
        ASSERT_EQ(m_Title->GetCaptureObject(), m_Window);
        if (c.changesOff)
            DisableActionType(ActionIds::CHANGEPAGE);
        UpAt(90, 80);
        EnableActionType(ActionIds::CHANGEPAGE);
        EXPECT_EQ(m_Title->GetFirstWindow()->GetPageId(), c.shown);
        EXPECT_EQ(m_Title->GetCaptureObject(), nullptr);
        EXPECT_EQ(m_Window->GetCapturePanel(), nullptr);
        EXPECT_EQ(GetCapture(), nullptr);
        if (m_Title->FindWindowByPageId(3) != nullptr)
            RunActions({titlekit::ClosePageAction(3)});
    }
    // The new page's map takes the next press.
    view.reset();
    Refind();
    ASSERT_NE(m_Map, nullptr);
    MoveTo(40, 40);
    DownAt(40, 40);
    EXPECT_EQ(m_Map->Mode(), 1);
    EXPECT_TRUE(m_Map->IsCaptureHolder());
    UpAt(40, 40);
    EXPECT_EQ(m_Map->Mode(), 0);
    EXPECT_EQ(m_Title->GetCaptureObject(), nullptr);
}

// Where the map cannot size its box (no target panel, a content of no
// size) the box stays as it began, 0 by 0, and no press scrolls anything.
struct NoGeometryCase {
    const char* why;
    int16_t targetPanelId;
    bool contentOfNoSize;
};

void PrintTo(const NoGeometryCase& c, std::ostream* out) { *out << c.why; }

class MapWithoutGeometryTest : public VZCScrollingDudeTest, public ::testing::WithParamInterface<NoGeometryCase> {};

TEST_P(MapWithoutGeometryTest, TheBoxStaysEmptyAndNothingScrolls) {
    const NoGeometryCase& c = GetParam();
    if (c.contentOfNoSize) // an invisible object of no size
        m_Content = titlekit::KindObject(titlekit::kSysViewContextTypeId, 30, {0, 0, 0, 0},
                                         titlekit::SysViewContextBytes({}));
    ASSERT_TRUE(OpenOverview({}, titlekit::KindObject(titlekit::kScrollingDudeTypeId, 20, {10, 10, 0, 0},
                                                       titlekit::ScrollingDudeBytes("map", c.targetPanelId))));
    m_Map->UpdateGeometry();
    EXPECT_EQ(m_Map->BoxWidth(), 0);
    EXPECT_EQ(m_Map->BoxHeight(), 0);
    DownAt(90, 80);
    MoveTo(120, 95);
    UpAt(120, 95);
    m_Map->OnTimer(0);
    m_Map->SyncPanelToBox();
    m_Map->SyncPanelToBox();
    EXPECT_EQ(m_Scrolled->GetOrigin(), VZCPoint(0, 0));
    EXPECT_EQ(m_Map->BoxWidth(), 0);
    EXPECT_EQ(m_Map->BoxHeight(), 0);
    // The map still shows its picture.
    UpdateWindow(GetMainWindow());
    EXPECT_EQ(MainPixel(330 + 100, 10 + 80), 7);
}

INSTANTIATE_TEST_SUITE_P(Maps, MapWithoutGeometryTest,
                         ::testing::Values(NoGeometryCase{"WithoutItsTargetPanel", 9, false},
                                           NoGeometryCase{"OverContentOfNoSize", 1, true}),
                         [](const ::testing::TestParamInfo<NoGeometryCase>& info) {
                             return std::string(info.param.why);
                         });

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

// The step wraps by the count of the table in use: on a table of one
// record every step comes back to it, whatever table 0 holds.
TEST_F(VZCScrollingDudeTest, SteppingWrapsByTheCountOfTheImageTableInUse) {
    ASSERT_TRUE(OpenOverview({}, XRayMap(16)));
    auto* map = dynamic_cast<VZCXScrollingDude*>(m_Map);
    ASSERT_NE(map, nullptr);
    const struct {
        const char* why;
        int32_t table; // the message that picks the table, or 0
        int32_t step;  // the message that sets the step
        int ticks;
        int32_t index;
        int32_t pageId; // the page of the current record of the table in use
    } cases[] = {
        {"table 3 of one record, forward", 105, 101, 3, 0, 1},
        {"table 3 of one record, back", 0, 102, 3, 0, 1},
        {"table 0 of sixteen, forward", 104, 101, 3, 3, 1},
        {"table 0 of sixteen, back past the first", 0, 102, 5, 14, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.table != 0) {
            EXPECT_TRUE(Send(map, c.table));
        }
        EXPECT_TRUE(Send(map, c.step));
        for (int i = 0; i < c.ticks; ++i)
            map->OnTimer(0);
        EXPECT_EQ(map->Index(), c.index);
        EXPECT_EQ(map->CurrentRecordPageId(map->ImageTable()), c.pageId);
    }
}

// A table without records steps nowhere: no index outside it, no picture.
TEST_F(VZCScrollingDudeTest, AnEmptyTableStepsNowhere) {
    ASSERT_TRUE(OpenOverview({}, XRayMap(0)));
    auto* map = dynamic_cast<VZCXScrollingDude*>(m_Map);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->RecordCount(0), 0);
    for (int32_t step : {102, 101}) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(Send(map, step));
        map->OnTimer(0);
        map->OnTimer(0);
        EXPECT_EQ(map->Index(), 0);
        EXPECT_EQ(map->CurrentRecordPageId(0), 0);
        EXPECT_EQ(map->ImageName(), "map");
    }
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
