// Menu controllers, menu items and menu roll-overs on a page: how the
// controller lays its items out and marks those with a submenu, how the items
// answer the pointer (lit, pressed, disabled when they lead to the page of
// the menu opened first), how a submenu opens beside its item after a second
// of rest or a click and how moving onto an item closes the other menus; and
// the roll-over's frame and events.
#include "objects/VZCMenuController.h"
#include "objects/VZCMenuItem.h"
#include "objects/VZCMenuRoll.h"

#include "foundation/ObjectRegistry.h"
#include "foundation/VZCBinaryStream.h"
#include "pages/Factories.h"
#include "tests/objects/ObjectFixture.h"
#include "tools/titlekit/BitmapRecords.h"
#include "tools/titlekit/MenuRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace objecttesting;

// Grey levels of the pictures (the palette's index i is grey i).
constexpr uint8_t kNormal = 40, kPressed = 80, kRolled = 120, kDisabled = 160, kMarker = 200;
// All four item pictures, "n", "p", "r" and "d", are this size, so the layout checks can compute
// rects from it; "narrow" is 50 by 20 instead.
constexpr int kItemWidth = 80, kItemHeight = 30;
// The controller's object id; items name their controller by this id through controllerId.
constexpr int16_t kController = 10;
// The page record number used both as the items' submenu and as the page that MenuWindow looks
// for.
constexpr int32_t kMenuPage = 2;

class VZCMenuObjectsTest : public ObjectFixture {
protected:
    // Each picture is filled with one grey level, so MainPixel shows which picture an item is
    // drawing; the menu page is written before any test opens a page.
    void SetUp() override {
        ObjectFixture::SetUp();
        const auto solid = [&](const char* name, int w, int h, uint8_t grey) {
            PictureFile(name, w, h, imagewriters::Bytes(static_cast<size_t>(w * h), grey));
        };
        solid("n", kItemWidth, kItemHeight, kNormal);
        solid("p", kItemWidth, kItemHeight, kPressed);
        solid("r", kItemWidth, kItemHeight, kRolled);
        solid("d", kItemWidth, kItemHeight, kDisabled);
        solid("narrow", 50, 20, kNormal);
        solid("mark", 8, 12, kMarker);
        AddMenuPage();
    }
    void TearDown() override {
        // The base teardown runs first, because the list must be empty only after every page and
        // menu window is gone.
        ObjectFixture::TearDown();
        EXPECT_TRUE(MenuControllerList().IsEmpty()) << "every controller left the list";
    }

    // The rect is empty at (x, y); items are placed by their controller anyway. Given actions
    // become the actions of event 1, the click.
    static titlekit::DisplayObjectRecord Common(int16_t id, int16_t x, int16_t y,
                                                std::vector<titlekit::Action> onClick = {}) {
        titlekit::DisplayObjectRecord record;
        record.id = id;
        record.rect = {x, y, x, y};
        if (!onClick.empty())
            record.events.push_back({1, std::move(onClick)});
        return record;
    }
    // Per the tests, orientation 1 lays out a column and 2 a row; spacing is the gap between
    // items, markerOffset places the markers, and an empty marker name means no marker.
    static titlekit::PanelObject Controller(int16_t orientation, int16_t spacing, int16_t offset, int16_t x = 10,
                                            int16_t y = 20, const char* marker = "mark") {
        titlekit::MenuControllerFields fields;
        fields.orientation = orientation;
        fields.spacing = spacing;
        fields.markerOffset = offset;
        fields.marker = marker;
        return titlekit::MenuControllerObject(Common(kController, x, y), fields);
    }
    // Items point to kController unless told otherwise; one test passes 99, an id that is on no
    // page, to leave the item without a controller.
    static titlekit::PanelObject Item(int16_t id, int32_t submenu, std::vector<titlekit::Action> onClick = {},
                                      const char* rollover = "r", const char* normal = "n",
                                      int16_t controller = kController) {
        titlekit::MenuItemFields fields;
        fields.controllerId = controller;
        fields.normal = normal;
        fields.pressed = "p";
        fields.rollover = rollover;
        fields.disabled = "d";
        fields.submenu = submenu;
        return titlekit::MenuItemObject(Common(id, 0, 0, std::move(onClick)), fields);
    }
    // Page 2: a menu page (no caption) with a column of one item that goes
    // to page 1.
    void AddMenuPage() {
        // The template and the page record share template id 2; the page is 100 by 50 and white.
        titlekit::TemplateDefinition& menu = m_Writer.AddTemplate();
        menu.pageType = 8; // MENU_PAGE
        menu.templateId = 2;
        menu.pageWidth = 100;
        menu.pageHeight = 50;
        titlekit::PanelDefinition panel;
        panel.color = {255, 255, 255};
        panel.width = 100;
        panel.height = 50;
        menu.panels.push_back(panel);
        titlekit::PanelStream stream;
        // The menu page's controller lays a column out at (5, 5) without markers, and its single
        // item 21 changes to page 1.
        stream.objects = {Controller(1, 0, 0, 5, 5, ""), Item(21, 0, {titlekit::ChangePageAction(1)})};
        titlekit::PageRecord page;
        page.pageType = 8;
        page.templateId = 2;
        page.panels.push_back({2, titlekit::PanelStreamBytes(stream)});
        m_Writer.SetRecord(kMenuPage, titlekit::PageRecordBytes(page));
    }

    // Lets virtual time pass with the messages it brings.
    void Wait(uint32_t milliseconds) {
        // Time runs in 50 ms slices: messages are pumped, queued actions run, then messages are
        // pumped again, so timers and the actions they queue take effect during the wait. A wait
        // that is not a multiple of 50 rounds up, and 800 ms is 16 slices.
        for (uint32_t t = 0; t < milliseconds; t += 50) {
            Backend().Advance(50);
            Pump();
            m_Title->RunActionQueue();
            Pump();
        }
    }
    VZCWindowObject* MenuWindow() { return m_Title->FindWindowByPageId(kMenuPage); }
    static VZCRect Rect(int left, int top, int right, int bottom) {
        return VZCRect(static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                       static_cast<int16_t>(bottom));
    }
};

TEST_F(VZCMenuObjectsTest, AColumnStacksItsItemsAndMarksThoseWithASubmenu) {
    // With the controller at (10, 20) and a spacing of 4, each 30-tall item starts 34 below the
    // last: 20, 54 and 88.
    ASSERT_TRUE(OpenWith({Controller(1, 4, 100), Item(11, kMenuPage), Item(12, 0), Item(13, kMenuPage)}));
    auto* controller = Find<VZCMenuController>(kController);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(Find<VZCMenuItem>(11)->GetRect(), Rect(10, 20, 90, 50));
    EXPECT_EQ(Find<VZCMenuItem>(12)->GetRect(), Rect(10, 54, 90, 84));
    EXPECT_EQ(Find<VZCMenuItem>(13)->GetRect(), Rect(10, 88, 90, 118));
    EXPECT_EQ(controller->m_Items.Count(), 3);
    // Markers 100 right of the controller's left, centred on their items.
    ASSERT_EQ(controller->m_MarkerRects.size(), 2u);
    // Markers sit at 10 + 100 = 110 and are 8 by 12; centred on a 30-tall item they start 9 below
    // its top, so 20 + 9 = 29 and 88 + 9 = 97.
    EXPECT_EQ(controller->m_MarkerRects[0], Rect(110, 29, 118, 41));
    EXPECT_EQ(controller->m_MarkerRects[1], Rect(110, 97, 118, 109));
    // The column reaches right to its markers and down to its last item.
    EXPECT_EQ(controller->GetRect(), Rect(10, 20, 118, 118));
    EXPECT_EQ(MainPixel(110, 29), kMarker);
    // y 63 is level with item 12, which has no submenu.
    EXPECT_NE(MainPixel(110, 63), kMarker) << "no marker beside an item without a submenu";
    EXPECT_EQ(MainPixel(15, 25), kNormal);
}

TEST_F(VZCMenuObjectsTest, ARowSpacesItsItemsAndCentresTheMarkersBelowThem) {
    ASSERT_TRUE(OpenWith({Controller(2, 4, 40), Item(11, 0, {}, "r", "narrow"), Item(12, kMenuPage, {}, "r", "narrow")}));
    auto* controller = Find<VZCMenuController>(kController);
    // The 50-wide narrow items start 54 apart (50 plus the spacing of 4): at x 10 and x 64.
    EXPECT_EQ(Find<VZCMenuItem>(11)->GetRect(), Rect(10, 20, 60, 40));
    EXPECT_EQ(Find<VZCMenuItem>(12)->GetRect(), Rect(64, 20, 114, 40)) << "54 pixels to the right";
    ASSERT_EQ(controller->m_MarkerRects.size(), 1u);
    // In a row, the marker is centred across its item, 64 + (50 - 8) / 2 = 85, and the offset of
    // 40 goes downward from the controller's top, 20 + 40 = 60.
    EXPECT_EQ(controller->m_MarkerRects[0], Rect(85, 60, 93, 72));
    EXPECT_EQ(controller->GetRect(), Rect(10, 20, 114, 72));
}

TEST_F(VZCMenuObjectsTest, AnItemWithoutItsControllerKeepsItsPlaceAtTheOrigin) {
    ASSERT_TRUE(OpenWith({Controller(1, 4, 100), Item(11, 0, {}, "r", "n", 99)}));
    // Unplaced, the item keeps its empty record rect at (0, 0), grown only to its picture's size.
    EXPECT_EQ(Find<VZCMenuItem>(11)->GetRect(), Rect(0, 0, kItemWidth, kItemHeight));
    EXPECT_EQ(Find<VZCMenuItem>(11)->m_Controller, nullptr);
    EXPECT_TRUE(Find<VZCMenuController>(kController)->m_Items.IsEmpty());
}

TEST_F(VZCMenuObjectsTest, AnItemLightsUpAndPressesAndOnReleaseRaisesItsClick) {
    ASSERT_TRUE(OpenWith({Controller(1, 4, 100), Item(11, 0)}));
    auto* item = Find<VZCMenuItem>(11);
    // (20, 30) lies inside item 11, whose rect is (10, 20, 90, 50); (15, 25) samples the item's
    // picture.
    Move(20, 30);
    EXPECT_EQ(item->m_RolledOver, 1);
    EXPECT_EQ(MainPixel(15, 25), kRolled);
    Down(20, 30);
    EXPECT_EQ(MainPixel(15, 25), kPressed);
    Up(20, 30);
    EXPECT_EQ(item->m_Pressed, 0);
    EXPECT_EQ(MainPixel(15, 25), kRolled);
    EXPECT_EQ(m_Listener.From(item), std::vector<std::string>{"click"});
    // Pressed, dragged off and released there: no click, and once the
    // pointer is seen off it, it rests again.
    m_Listener.Clear();
    Down(20, 30);
    Move(300, 300);
    Up(300, 300);
    // One more move off the item after the release is what returns it to rest.
    Move(301, 300);
    EXPECT_EQ(item->m_RolledOver, 0);
    EXPECT_EQ(item->m_Pressed, 0);
    EXPECT_EQ(MainPixel(15, 25), kNormal);
    EXPECT_TRUE(m_Listener.From(item).empty());
}

TEST_F(VZCMenuObjectsTest, AnItemWithoutARollOverPictureStaysPressedAndRaisesNoClick) {
    // An empty roll-over name leaves the item with no roll-over picture.
    ASSERT_TRUE(OpenWith({Controller(1, 4, 100), Item(11, 0, {}, "")}));
    auto* item = Find<VZCMenuItem>(11);
    Move(20, 30);
    Down(20, 30);
    Up(20, 30);
    EXPECT_EQ(item->m_Pressed, 1);
    EXPECT_EQ(MainPixel(15, 25), kPressed);
    EXPECT_TRUE(m_Listener.From(item).empty());
    Move(300, 300);
    EXPECT_EQ(item->m_Pressed, 0);
}

TEST_F(VZCMenuObjectsTest, AnItemLeadingToTheFirstMenusPageIsDisabledAndIgnoresTheMouse) {
    // FirstMenuPageId is 1, so changing to page 1 and opening page 1 both disable their items,
    // while changing to page 3 leaves item 13 enabled.
    ASSERT_TRUE(OpenWith({Controller(1, 4, 100), Item(11, 0, {titlekit::ChangePageAction(1)}),
                          Item(12, 0, {titlekit::OpenPageAction(1)}), Item(13, 0, {titlekit::ChangePageAction(3)})}));
    EXPECT_EQ(VZCMenuController::FirstMenuPageId(), 1);
    auto* item = Find<VZCMenuItem>(11);
    EXPECT_EQ(item->m_Enabled, 0);
    EXPECT_EQ(Find<VZCMenuItem>(12)->m_Enabled, 0);
    EXPECT_EQ(Find<VZCMenuItem>(13)->m_Enabled, 1);
    EXPECT_EQ(MainPixel(15, 25), kDisabled);
    Move(20, 30);
    Down(20, 30);
    Up(20, 30);
    EXPECT_EQ(item->m_RolledOver, 0);
    EXPECT_EQ(item->m_Pressed, 0);
    EXPECT_TRUE(m_Listener.From(item).empty());
    EXPECT_EQ(MainPixel(15, 25), kDisabled);
}

TEST_F(VZCMenuObjectsTest, ASubmenuOpensBesideItsItemAfterASecondOfRestOrOnAClick) {
    ASSERT_TRUE(OpenWith({Controller(1, 4, 100), Item(11, kMenuPage), Item(12, 0)}));
    // Less than a second, and away: nothing opens.
    Move(20, 30);
    // 800 ms is short of the second's rest, and moving onto item 12 drops the wait; the next 1500
    // ms on item 12, which has no submenu, open nothing.
    Wait(800);
    Move(20, 60);
    Wait(1500);
    EXPECT_EQ(MenuWindow(), nullptr);

    // A second on it: the menu page opens 23 right of the item and 10 above it.
    Move(20, 30);
    Wait(1200);
    VZCWindowObject* menu = MenuWindow();
    ASSERT_NE(menu, nullptr);
    RECT frame{};
    GetWindowRect(menu->GetHwnd(), &frame);
    // Item 11's right edge 90 plus 23 gives x, and its top 20 minus 10 gives y, in main-window
    // client coordinates that are then turned into screen coordinates.
    POINT expected{90 + 23, 20 - 10};
    ClientToScreen(GetMainWindow(), &expected);
    EXPECT_EQ(frame.left, expected.x);
    EXPECT_EQ(frame.top, expected.y);
    EXPECT_EQ(VZCMenuController::FirstMenuPageId(), 1) << "the menu opened first is the page's";
    // Its item goes to page 1, which is the first menu's page.
    auto* inner = dynamic_cast<VZCMenuItem*>(menu->FindPanel(1)->FindObject(21));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->m_Enabled, 0);

    // Onto the other item: the other menus close.
    Move(20, 60);
    Wait(100);
    EXPECT_EQ(MenuWindow(), nullptr);

    // A click opens it at once, and stops the wait.
    Move(20, 30);
    Down(20, 30);
    Up(20, 30);
    Wait(100);
    ASSERT_NE(MenuWindow(), nullptr);
    EXPECT_EQ(m_Listener.From(Find<VZCMenuItem>(11)), std::vector<std::string>{"click"});
    // Two windows: the main window and the menu page.
    EXPECT_EQ(m_Title->GetWindowCount(), 2);
    // After the click has opened the submenu, resting on the item for another 1500 ms must not
    // open it again.
    Wait(1500);
    EXPECT_EQ(m_Title->GetWindowCount(), 2) << "the rest does not open it twice";
}

TEST_F(VZCMenuObjectsTest, CloseFirstMenuAndCloseOtherMenusCloseTheMenuPages) {
    ASSERT_TRUE(OpenWith({Controller(1, 4, 100), Item(11, kMenuPage)}));
    Move(20, 30);
    Down(20, 30);
    Up(20, 30);
    Wait(100);
    VZCWindowObject* menu = MenuWindow();
    ASSERT_NE(menu, nullptr);
    auto* inner = dynamic_cast<VZCMenuController*>(menu->FindPanel(1)->FindObject(kController));
    ASSERT_NE(inner, nullptr);
    // Both controllers are in the list: the page's and the menu page's.
    ASSERT_EQ(MenuControllerList().Count(), 2);
    // The inner menu closes the others: the page's is the first window, which stays.
    inner->CloseOtherMenus();
    EXPECT_NE(MenuWindow(), nullptr);
    // The page's controller closes the inner one.
    Find<VZCMenuController>(kController)->CloseOtherMenus();
    EXPECT_EQ(MenuWindow(), nullptr);
    Wait(100);
    // The inner controller leaves the list only once time has passed, not when its window closes.
    EXPECT_EQ(MenuControllerList().Count(), 1);
    // CloseFirstMenu(7) returns 1 here and leaves the main window open.
    EXPECT_EQ(VZCMenuController::CloseFirstMenu(7), 1) << "the first menu is the page's: nothing closes";
    EXPECT_EQ(m_Title->GetWindowCount(), 1);
}

TEST_F(VZCMenuObjectsTest, APictureThatDoesNotLoadFailsTheResourceStep) {
    ASSERT_TRUE(OpenWith({Controller(1, 4, 100), Item(11, 0)}));
    auto* item = Find<VZCMenuItem>(11);
    auto* controller = Find<VZCMenuController>(kController);
    const struct {
        const char* what;
        VZCString* name;
    } cases[] = {{"normal", &item->m_NormalName}, {"pressed", &item->m_PressedName},
                 {"roll-over", &item->m_RolloverName}, {"disabled", &item->m_DisabledName}};
    // Each picture name in turn is pointed at a file that does not exist and then restored, so
    // every failure is caused by that one name alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const VZCString kept = *c.name;
        *c.name = "absent";
        EXPECT_FALSE(item->AcquireResources());
        *c.name = kept;
        EXPECT_TRUE(item->AcquireResources());
    }
    item->m_NormalName = "";
    EXPECT_FALSE(item->AcquireResources()) << "an item must have its normal picture";
    controller->m_MarkerName = "absent";
    EXPECT_FALSE(controller->AcquireResources());
    controller->m_MarkerName = "";
    EXPECT_TRUE(controller->AcquireResources()) << "a controller needs no marker";
}

TEST(VZCMenuRecordsTest, CutRecordsFailToLoad) {
    // Type ids are numbered before any object is created and freed at the end, since this test
    // uses no fixture.
    NumberTypeIds();
    titlekit::MenuItemFields item;
    item.normal = "n";
    // The four distinct bytes check that the whole 32-bit submenu id is read back in the right
    // order.
    item.submenu = 0x01020304;
    titlekit::MenuControllerFields controller;
    controller.marker = "mark";
    const struct {
        const char* what;
        VZCObjectTypeId type;
        std::string kind;
    } records[] = {{"item", ObjectTypeIds::MenuItem, titlekit::MenuItemBytes(item)},
                   {"controller", ObjectTypeIds::MenuController, titlekit::MenuControllerBytes(controller)},
                   {"roll-over", ObjectTypeIds::MenuRoll, titlekit::HotspotBytes(1)}};
    for (const auto& r : records) {
        SCOPED_TRACE(r.what);
        titlekit::DisplayObjectRecord common;
        common.id = 5;
        common.rect = {1, 2, 3, 4};
        const std::string whole = titlekit::DisplayObjectRecordBytes(common) + r.kind;
        // The cuts are the whole record, the record one byte short, and only the first byte of the
        // kind's own fields; only the whole record loads, returning 1.
        for (size_t cut : {whole.size(), whole.size() - 1, whole.size() - r.kind.size() + 1}) {
            std::unique_ptr<VZCDisplayObject> object(static_cast<VZCDisplayObject*>(CreateDisplayObject(r.type)));
            ASSERT_NE(object, nullptr);
            // The stream reads only the first cut bytes of the whole record.
            VZCBinaryStream stream(whole.data(), static_cast<int32_t>(cut));
            // No panel is given; each of these loads succeeds or fails on the bytes alone.
            EXPECT_EQ(object->LoadFromDefinition(stream, nullptr, r.type), cut == whole.size() ? 1 : 0) << cut;
            if (cut == whole.size() && r.type == ObjectTypeIds::MenuItem) {
                EXPECT_EQ(static_cast<VZCMenuItem*>(object.get())->m_SubmenuId, 0x01020304);
            }
        }
    }
    FreeTypeTables();
}

TEST_F(VZCMenuObjectsTest, ARollOverFramesItselfWhileThePointerIsOverIt) {
    // Over a picture of the pressed grey.
    titlekit::DisplayObjectRecord common = Common(30, 100, 100);
    common.rect = {100, 100, 160, 130};
    const uint16_t picture = m_Writer.AddString("p");
    ASSERT_TRUE(OpenWith({titlekit::BitmapObject(29, {100, 100, 180, 130}, picture), titlekit::MenuRollObject(common)}));
    auto* roll = Find<VZCMenuRoll>(30);
    ASSERT_NE(roll, nullptr);
    EXPECT_EQ(MainPixel(100, 120), kPressed);
    Move(130, 120);
    Pump();
    EXPECT_EQ(roll->m_RolledOver, 1);
    const uint8_t frame = MainPixel(100, 120);
    EXPECT_NE(frame, kPressed) << "framed";
    // The frame takes the rect's edge pixels: the left edge at x 100, the top edge at y 100 and
    // the corner (159, 129), which is the rect's right and bottom less one.
    EXPECT_EQ(MainPixel(159, 129), frame);
    EXPECT_EQ(MainPixel(130, 100), frame);
    EXPECT_EQ(MainPixel(101, 120), kPressed) << "only the frame";
    Move(300, 300);
    Pump();
    EXPECT_EQ(roll->m_RolledOver, 0);
    EXPECT_EQ(MainPixel(100, 120), kPressed);
    // Each of the two moves raises exactly one event, so entering and leaving give rollover
    // followed by rolloff.
    EXPECT_EQ(m_Listener.From(roll), (std::vector<std::string>{"rollover", "rolloff"}));
}

} // namespace
