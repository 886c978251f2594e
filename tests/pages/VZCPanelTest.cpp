/*
 * Tests VZCPanel through PageFixture, whose m_Panel is bound from a page definition. The tests
 * cover binding, object order and hit testing, mouse capture and hover, scrolling, sizing from
 * content, stream loading and the property interface. The rendering tests install a slate
 * transition runner, a plain function called for each copy from the slate to the window canvas.
 * Because the runner takes no context argument, they record its calls in namespace-scope globals.
 * They also set up the palette and DC pool before rendering and undo both in reverse order
 * afterwards, then reset the runner so later tests get the default copy.
 */
#include "pages/VZCPanel.h"

#include "foundation/VZCBinaryStream.h"
#include "graphics/VZCDCPool.h"
#include "tests/graphics/GraphicsFixture.h"
#include "graphics/VZCHitRegion.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "graphics/SpareSlate.h"
#include "tests/pages/PageFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pagetesting::NotingObject;
using VZCPanelTest = pagetesting::PageFixture;

// A panel bound to id 9, which has no definition, still returns true but logs the [1012] entry.
TEST_F(VZCPanelTest, BindsToItsDefinition) {
    EXPECT_EQ(m_Panel->m_Rect, VZCRect(10, 20, 210, 120));
    EXPECT_EQ(m_Panel->m_PanelType, PanelTypeIds::Norm);
    EXPECT_TRUE(m_Panel->m_FromTemplate);
    EXPECT_TRUE(m_Panel->m_FirstRender);
    VZCPanel missing;
    EXPECT_TRUE(missing.InitFromDefinition(9, m_Page));
    EXPECT_NE(Log().find("[1012]"), std::string::npos) << Log();
}

// Objects are kept sorted by Z order, lower first, and equal Z orders keep the order they were
// added, so the list reads first, second, high. Hit testing searches from the end, so high (Z 5)
// wins at (5, 5). Once its Z is set to 0 and Reorder moves it to the front, second, the later of
// the equal pair, wins. The extent is the union of the rects, 50 by 50.
TEST_F(VZCPanelTest, EqualZOrdersKeepTheirLoadOrderAndTheLaterIsHitFirst) {
    std::vector<std::string> log;
    auto* high = new NotingObject(&log, "high", VZCRect(0, 0, 50, 50), 5);
    auto* first = new NotingObject(&log, "first", VZCRect(0, 0, 50, 50), 1);
    auto* second = new NotingObject(&log, "second", VZCRect(0, 0, 50, 50), 1);
    for (auto* object : {high, first, second})
        ASSERT_TRUE(m_Panel->AddObject(object));
    EXPECT_EQ(m_Panel->Objects().GetAt(0), first);
    EXPECT_EQ(m_Panel->Objects().GetAt(1), second);
    EXPECT_EQ(m_Panel->Objects().GetAt(2), high);
    EXPECT_EQ(m_Panel->HitObject(VZCPoint(5, 5)), high);
    high->m_ZOrder = 0;
    ASSERT_TRUE(m_Panel->Objects().Reorder(high));
    EXPECT_EQ(m_Panel->Objects().GetAt(0), high);
    EXPECT_EQ(m_Panel->HitObject(VZCPoint(5, 5)), second);
    EXPECT_EQ(m_Panel->GetExtent(), VZCPoint(50, 50));
}

// Hit testing counts the right and bottom edges, so (30, 30) hits and (31, 15) misses, and a
// disabled object is never hit. With the region set, the point is also looked up in cells of 10
// pixels from (10, 10), so (25, 15) falls in row 0, column 1 and misses.
TEST_F(VZCPanelTest, HitsGoThroughRectangleDisabledAndRegion) {
    auto* object = new NotingObject(nullptr, "o", VZCRect(10, 10, 30, 30));
    ASSERT_TRUE(m_Panel->AddObject(object));
    // A region of one row of cells 10 pixels high: cells 0 and 2 only.
    auto* region = new VZCHitRegion;
    region->m_Origin = VZCPoint(10, 10);
    region->m_CellSize = 10;
    region->m_Rows = 2;
    region->m_RunCount = 3;
    ASSERT_TRUE(region->AllocateRuns());
    region->m_Runs[0] = (0u << 22) | (1u << 12) | 2u;
    region->m_Runs[1] = (1u << 22) | (1u << 12);
    region->m_Runs[2] = (2u << 22) | (1u << 12);
    const struct {
        const char* why;
        VZCPoint point;
        bool region, disabled, hit;
    } cases[] = {
        {"inside", {15, 15}, false, false, true},
        {"right and bottom edges count", {30, 30}, false, false, true},
        {"outside", {31, 15}, false, false, false},
        {"disabled", {15, 15}, false, true, false},
        {"first run of row 0", {15, 15}, true, false, true},
        {"row 0 beyond its runs", {25, 15}, true, false, false},
        {"row 1, its run", {25, 25}, true, false, true},
        {"disabled inside the region", {15, 15}, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Every case sets both the region and the disabled state, so no case depends on the one
        // before it.
        object->m_HitRegion = c.region ? region : nullptr;
        if (c.disabled)
            object->SetState(kStateDisabled);
        else
            object->ClearState(kStateDisabled);
        EXPECT_EQ(m_Panel->HitObject(c.point) == object, c.hit);
    }
    object->m_HitRegion = region; // the object deletes it
}

// A down on the plain object makes it the panel's capture. It also makes the panel the window's
// capture panel and the window the title's capture object.
TEST_F(VZCPanelTest, ButtonDownCapturesUnlessTheObjectOwnsCapture) {
    std::vector<std::string> log;
    auto* plain = new NotingObject(&log, "plain", VZCRect(0, 0, 40, 40));
    auto* own = new NotingObject(&log, "own", VZCRect(50, 0, 90, 40));
    own->m_Style = kStyleOwnCapture;
    m_Panel->AddObject(plain);
    m_Panel->AddObject(own);

    EXPECT_TRUE(m_Panel->OnMouseDown(At(5, 5)));
    EXPECT_EQ(m_Panel->Capture(), plain);
    EXPECT_EQ(m_Window->GetCapturePanel(), m_Panel);
    EXPECT_EQ(m_Title->GetCaptureObject(), m_Window);
    // The capture holder hears the moves wherever they go.
    m_Panel->OnMouseMove(At(70, 5));
    EXPECT_EQ(log.back(), "plain:move");
    // The button-up releases it; the object under the pointer gets the up.
    EXPECT_TRUE(m_Panel->OnMouseUp(At(70, 5)));
    EXPECT_EQ(m_Panel->Capture(), nullptr);
    EXPECT_EQ(m_Title->GetCaptureObject(), nullptr);
    EXPECT_EQ(log.back(), "own:up");

    log.clear();
    // With kStyleOwnCapture, the down reaches the object alone and the panel sets no capture.
    EXPECT_TRUE(m_Panel->OnMouseDown(At(60, 5)));
    EXPECT_EQ(m_Panel->Capture(), nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"own:down"});
    // An object that took the capture itself with OwnCapture gets the up alone.
    m_Panel->SetCapture(own);
    // The up at (5, 5) lies over plain, yet own, holding a capture it set itself, gets it and
    // keeps the capture.
    EXPECT_TRUE(m_Panel->OnMouseUp(At(5, 5)));
    EXPECT_EQ(log.back(), "own:up");
    EXPECT_EQ(m_Panel->Capture(), own);
    EXPECT_FALSE(m_Panel->OnMouseDown(At(150, 80))) << "nothing there";
}

TEST_F(VZCPanelTest, RollOverUnhighlightsTheOldBeforeHighlightingTheNew) {
    std::vector<std::string> log;
    m_Panel->AddObject(new NotingObject(&log, "a", VZCRect(0, 0, 40, 40)));
    m_Panel->AddObject(new NotingObject(&log, "b", VZCRect(50, 0, 90, 40)));
    // The pointer moves into a, within a, over to b, to empty space, back to b, and then leaves.
    // Entering an object logs its highlight before its move. The old object is unhighlighted
    // before the new one is highlighted, and moving over nothing or OnMouseLeave only
    // unhighlights.
    m_Panel->OnMouseMove(At(5, 5));
    m_Panel->OnMouseMove(At(6, 5));
    m_Panel->OnMouseMove(At(60, 5));
    m_Panel->OnMouseMove(At(150, 80));
    m_Panel->OnMouseMove(At(60, 5));
    m_Panel->OnMouseLeave();
    EXPECT_EQ(log, (std::vector<std::string>{"a:highlight", "a:move", "a:move", "a:unhighlight", "b:highlight",
                                             "b:move", "b:unhighlight", "b:highlight", "b:move", "b:unhighlight"}));
    EXPECT_EQ(m_Panel->Hover(), nullptr);
    auto* b = static_cast<NotingObject*>(m_Panel->Objects().GetAt(1));
    EXPECT_EQ(b->m_LastMove, VZCPoint(60, 5)) << "objects get panel coordinates";
}

TEST_F(VZCPanelTest, ADeletedObjectLeavesThePanelsLinks) {
    auto* object = new NotingObject(nullptr, "o", VZCRect(0, 0, 40, 40));
    m_Panel->AddObject(object);
    m_Panel->OnMouseMove(At(5, 5));
    // Hover, capture and focus all point at the object when Remove deletes it. The panel's capture
    // and hover must be cleared so that the later move reaches no freed object. The title's
    // capture, set by the down, is released by hand.
    m_Panel->OnMouseDown(At(5, 5));
    m_Panel->SetFocusObject(object);
    m_Panel->Objects().Remove(object); // owning: deletes it
    EXPECT_EQ(m_Panel->Capture(), nullptr);
    EXPECT_EQ(m_Panel->Hover(), nullptr);
    m_Panel->OnMouseMove(At(6, 6));
    m_Title->ReleaseCaptureObject();
}

TEST_F(VZCPanelTest, ScrollByMovesThroughTheContentAndFixedObjectsStay) {
    auto* wide = new NotingObject(nullptr, "wide", VZCRect(0, 0, 600, 300));
    auto* fixed = new NotingObject(nullptr, "fixed", VZCRect(5, 5, 15, 15));
    fixed->m_Style = kStyleFixedPosition;
    fixed->m_OriginRect = fixed->m_Rect;
    m_Panel->AddObject(wide);
    m_Panel->AddObject(fixed);
    // The content is 600 by 300 and the panel 200 by 100, so the origin ranges up to (400, 200),
    // and ScrollBy takes per mille of that range. 1000, 0 gives (400, 0) and 500, 1000 gives (200,
    // 200). The fixed object's rect follows the origin from m_OriginRect, going from (5, 5) to
    // (405, 5), and returns when scrolled back.
    m_Panel->ScrollBy(1000, 0);
    EXPECT_EQ(m_Panel->GetOrigin(), VZCPoint(400, 0));
    EXPECT_EQ(fixed->GetRect(), VZCRect(405, 5, 415, 15));
    m_Panel->ScrollBy(500, 1000);
    EXPECT_EQ(m_Panel->GetOrigin(), VZCPoint(200, 200));
    m_Panel->ScrollBy(0, 0);
    EXPECT_EQ(m_Panel->GetOrigin(), VZCPoint(0, 0));
    EXPECT_EQ(fixed->GetRect(), VZCRect(5, 5, 15, 15));
    // The points the objects get follow the scroll.
    m_Panel->SetScroll(VZCPoint(100, 0));
    EXPECT_EQ(m_Panel->ToPanel(VZCPoint(10, 20)), VZCPoint(100, 0));
}

TEST_F(VZCPanelTest, ASizelessPanelTakesItsSizeFromItsObjects) {
    // Installs and loads a title whose template panel has no size. On Activate the rect keeps its
    // left top (30, 40) and takes the object's extent, 70 by 50 from (10, 10, 70, 50), giving (30,
    // 40, 100, 90).
    titlekit::TitleWriter sizeless;
    sizeless.AddString("Title");
    titlekit::TemplateDefinition& t = sizeless.AddTemplate();
    t.templateId = 3;
    t.panels.push_back({2, 1, {}, {0, 0, 0}, 0, 0, 30, 40, 0});
    sizeless.AddStartPage(7);
    sizeless.SetRecord(7, titlekit::PageRecordBytes({}));
    m_Engine.Program().Write("vesk2.png", sizeless.Build().bytes);
    ASSERT_TRUE(m_Title->LoadTitleData());
    VZCPanel panel;
    ASSERT_TRUE(panel.InitFromDefinition(1, m_Page));
    panel.AddObject(new NotingObject(nullptr, "o", VZCRect(10, 10, 70, 50)));
    ASSERT_TRUE(panel.Activate());
    EXPECT_EQ(panel.m_Rect, VZCRect(30, 40, 100, 90));
}

TEST_F(VZCPanelTest, LoadsItsStreamAndFailsOnAnObjectWithoutAClass) {
    // A stream with one on_click event and no objects loads. The id comes from the stream, one
    // child results, and the type stays Norm.
    titlekit::PanelStream stream;
    stream.panelId = 1;
    stream.events = {{static_cast<int16_t>(EventIds::on_click.Value()), {titlekit::DisableAction(8)}}};
    const std::string empty = titlekit::PanelStreamBytes(stream);
    VZCBinaryStream in(empty.data(), empty.size());
    VZCPanel panel;
    ASSERT_TRUE(panel.LoadFromStream(in, m_Page));
    EXPECT_EQ(panel.PanelId(), 1);
    EXPECT_EQ(panel.Children().Count(), 1);
    EXPECT_EQ(panel.m_PanelType, PanelTypeIds::Norm);

    // A display-object kind without a class fails the stream at its first object.
    stream.objects.push_back({static_cast<int16_t>(ObjectTypeIds::XScrollingDude.Value()), {}});
    const std::string withObject = titlekit::PanelStreamBytes(stream);
    VZCBinaryStream in2(withObject.data(), withObject.size());
    VZCPanel failing;
    EXPECT_FALSE(failing.LoadFromStream(in2, m_Page));
    EXPECT_NE(Log().find("[1030]"), std::string::npos) << Log();

    // The valid stream cut to its first three bytes must fail to load.
    const std::string cut = empty.substr(0, 3);
    VZCBinaryStream in3(cut.data(), cut.size());
    VZCPanel truncated;
    EXPECT_FALSE(truncated.LoadFromStream(in3, m_Page));
}

TEST_F(VZCPanelTest, PropertiesMoveAndNameTheirs) {
    // Each accessor returns a status code, and setting a coordinate to its current value is
    // kPropertyOk. A bool set to 2 reads back false, because only 1 counts as true.
    // DescribeProperty returns the type and writes the name's string id.
    int32_t value = 0;
    EXPECT_EQ(m_Panel->GetIntProperty(3, &value), kPropertyOk);
    EXPECT_EQ(value, 200);
    EXPECT_EQ(m_Panel->SetIntProperty(1, -5), kPropertyInvalidCoordinate);
    EXPECT_EQ(m_Panel->SetIntProperty(1, 10), kPropertyOk) << "an equal value changes nothing";
    VZCString name;
    EXPECT_EQ(m_Panel->GetStringProperty(23, &name), kPropertyOk);
    EXPECT_EQ(name, "m_Name");
    EXPECT_EQ(m_Panel->SetStringProperty(23, "x"), kPropertyReadOnlyRunning);
    EXPECT_EQ(m_Panel->SetBoolProperty(22, 2), kPropertyOk);
    VZCBool flag = 1;
    EXPECT_EQ(m_Panel->GetBoolProperty(22, &flag), kPropertyOk);
    EXPECT_FALSE(flag) << "true exactly when the value is 1";
    int32_t nameId = 0;
    EXPECT_EQ(m_Panel->DescribeProperty(22, &nameId), kPropertyTypeLogical);
    EXPECT_EQ(nameId, 1321);
}

} // namespace

namespace {

// One runner call: the area copied and the transition type.
struct TransitionCall {
    VZCRect area;
    int32_t type;
};
// Points at the test's local vector while the test runs, because the runner is a plain function
// pointer with no other way to reach it. It is reset to null before the test ends.
std::vector<TransitionCall>* g_Transitions = nullptr;

// Records the call, then copies the area plainly from the slate so the target still gets the
// picture.
VZCBool NoteTransition(VZCPanel*, VZCCanvas* window, const VZCRect& area, VZCCanvas* slate, int32_t type) {
    g_Transitions->push_back({area, type});
    return window->Blit(slate, &area, &area, 0);
}

// The first Render after binding runs transition 4 over the whole panel, (0, 0, 200, 100) in
// target coordinates, and the second runs type 0. Only the object inside the panel draws, once per
// render.
TEST_F(VZCPanelTest, OnlyTheFirstRenderAfterBindingRunsTheTransition) {
    std::vector<std::string> log;
    std::vector<TransitionCall> transitions;
    g_Transitions = &transitions;
    SetSlateTransitionRunner(&NoteTransition);
    m_Panel->AddObject(new NotingObject(&log, "inside", VZCRect(0, 0, 40, 40)));
    m_Panel->AddObject(new NotingObject(&log, "outside", VZCRect(300, 300, 340, 340)));
    HPALETTE palette = gfxtest::MakeTitlePalette();
    SetCurrentPalette(palette, 1);
    GetDCPool().Create(4);
    VZCOffscreenCanvas* target = VZCOffscreenCanvas::Create(200, 100, 0);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->IsValid());
    m_Panel->SetTransition(4);
    EXPECT_TRUE(m_Panel->Render(target, nullptr, 1));
    EXPECT_TRUE(m_Panel->Render(target, nullptr, 1));
    ASSERT_EQ(transitions.size(), 2u);
    EXPECT_EQ(transitions[0].type, 4);
    EXPECT_EQ(transitions[1].type, 0) << "later renders copy plainly";
    EXPECT_EQ(transitions[0].area, VZCRect(0, 0, 200, 100));
    EXPECT_EQ(log, (std::vector<std::string>{"inside:draw", "inside:draw"}));
    EXPECT_FALSE(m_Panel->m_FirstRender);

    // A sliding transition without an outgoing picture renders with none.
    m_Panel->m_FirstRender = 1;
    m_Panel->SetTransition(6);
    EXPECT_TRUE(m_Panel->Render(target, nullptr, 1));
    EXPECT_EQ(transitions.back().type, 0);
    // An area outside the panel draws nothing; no window canvas draws nothing.
    const VZCRect away(500, 500, 600, 600);
    EXPECT_TRUE(m_Panel->Render(target, &away, 1));
    EXPECT_TRUE(m_Panel->Render(nullptr, nullptr, 1));
    // The area away from the panel and the null canvas add no runner call.
    EXPECT_EQ(transitions.size(), 3u);
    SetSlateTransitionRunner(nullptr);
    g_Transitions = nullptr;
    delete target;
    GetDCPool().Destroy();
    SetCurrentPalette(nullptr, 1);
    DeleteObject(palette);
}

// What the slate held at (150, 80), where no object draws, when the copy to
// the window began.
uint8_t g_SlatePixel = 0;

// Samples the slate at (150, 80) as the copy starts, with 0xEE marking a slate that is not an
// off-screen canvas. It copies nothing and reports success.
VZCBool NoteSlatePixel(VZCPanel*, VZCCanvas*, const VZCRect&, VZCCanvas* slate, int32_t) {
    auto* picture = dynamic_cast<VZCOffscreenCanvas*>(slate);
    g_SlatePixel = picture != nullptr ? gfxtest::ImageView(picture->GetImage()).At(150, 80) : 0xEE;
    return 1;
}

// The slate of a render is the one the last render gave back when it fits:
// what that one left must not show.
TEST_F(VZCPanelTest, TheSpareSlateStartsAsANewOneWould) {
    HPALETTE palette = gfxtest::MakeTitlePalette();
    SetCurrentPalette(palette, 1);
    GetDCPool().Create(4);
    SetSlateTransitionRunner(&NoteSlatePixel);
    m_Panel->AddObject(new NotingObject(nullptr, "o", VZCRect(0, 0, 40, 40)));
    VZCOffscreenCanvas* target = VZCOffscreenCanvas::Create(200, 100, 0);
    ASSERT_TRUE(target != nullptr && target->IsValid());
    const uint8_t background = static_cast<uint8_t>(GetNearestPaletteIndex(palette, RGB(1, 2, 3)));
    const int32_t panelId = m_Panel->m_PanelId;
    // Each case leaves a 200 by 100 spare filled with 77 for the render to reuse. With the panel's
    // own id, the slate is filled with the background, the palette index nearest RGB(1, 2, 3).
    // With id 99 no definition is found and the slate is cleared to 0.
    const struct {
        const char* why;
        int32_t panelId;
        uint8_t pixel;
    } cases[] = {{"filled with its background", panelId, background},
                 {"without a definition, cleared as a new slate is", 99, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The spare as a render might have left it.
        VZCOffscreenCanvas* spare = TakeSlate(200, 100, 0, 0);
        ASSERT_NE(spare, nullptr);
        gfxtest::ImageView(spare->GetImage()).Fill(77);
        GiveBackSlate(spare);
        m_Panel->m_PanelId = c.panelId;
        EXPECT_TRUE(m_Panel->Render(target, nullptr, 1));
        EXPECT_EQ(g_SlatePixel, c.pixel);
    }
    m_Panel->m_PanelId = panelId;
    SetSlateTransitionRunner(nullptr);
    delete target;
    GetDCPool().Destroy();
    SetCurrentPalette(nullptr, 1);
    DeleteObject(palette);
}

} // namespace

namespace {

// A window whose canvas is an off-screen one, counting what is handed back.
class CanvasWindow : public VZCWindowObject {
public:
    // Each call makes and counts a new 400 by 300 canvas. ReleaseCanvas counts and deletes it, so
    // equal counts mean every canvas taken was handed back.
    VZCCanvas* GetCanvas() override {
        ++m_Taken;
        return VZCOffscreenCanvas::Create(400, 300, 0);
    }
    VZCBool ReleaseCanvas(VZCCanvas* canvas) override {
        ++m_Released;
        delete canvas;
        return 1;
    }
    int m_Taken = 0;
    int m_Released = 0;
};

TEST_F(VZCPanelTest, RenderGivesItsCanvasBackOnEveryWayOut) {
    HPALETTE palette = gfxtest::MakeTitlePalette();
    SetCurrentPalette(palette, 1);
    GetDCPool().Create(4);
    CanvasWindow window;
    // Makes the local window the owner, so Render with a null target takes its canvas from it.
    m_Panel->SetOwner(&window, m_Page);
    m_Panel->AddObject(new NotingObject(nullptr, "o", VZCRect(0, 0, 40, 40)));
    const VZCRect away(500, 500, 600, 600);

    EXPECT_TRUE(m_Panel->Render(nullptr, &away, 1)) << "nothing to draw: no canvas taken";
    EXPECT_TRUE(m_Panel->Render(nullptr, nullptr, 1)) << "through the slate";
    EXPECT_TRUE(m_Panel->Render(nullptr, nullptr, 0)) << "straight to the window";
    VZCOffscreenCanvas* frozen = VZCOffscreenCanvas::Create(200, 100, 0);
    m_Panel->SetRepaintSlate(frozen);
    m_Panel->SetTransitionInProgress(1);
    EXPECT_TRUE(m_Panel->Render(nullptr, nullptr, 1)) << "frozen: the picture is copied";
    m_Panel->SetTransitionInProgress(0);
    m_Panel->SetRepaintSlate(nullptr);
    delete frozen;
    // Three of the four renders take a canvas, and only the render with an area away from the
    // panel takes none.
    EXPECT_EQ(window.m_Taken, 3);
    EXPECT_EQ(window.m_Released, 3);

    // Puts the fixture's window back as owner before the local window goes out of scope.
    m_Panel->SetOwner(m_Window, m_Page);
    GetDCPool().Destroy();
    SetCurrentPalette(nullptr, 1);
    DeleteObject(palette);
}

} // namespace
