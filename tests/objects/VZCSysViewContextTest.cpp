// The system view: the buttons it shows, hides and disables in each mode,
// the direction and side buttons, the mode-2 fall-back, its lists read from
// page data with their checked accessors, and the page change of ShowNode.
#include "objects/VZCSysViewContext.h"

#include "foundation/VZCBinaryStream.h"
#include "objects/VZCButton.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCPanel.h"
#include "pages/windows/VZCMagPageWnd.h"
#include "script/VZCSubscription.h"
#include "shell/VZCUserState.h"
#include "tests/objects/OverviewFixture.h"
#include "tools/titlekit/OverviewRecords.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace objecttesting {
namespace {

using View = VZCSysViewContext;

// Page 3 is set up as a pop-up page.
constexpr int32_t kPopUpPage = 3;

// A view that counts the ends of page changes that reach it.
class CountingView : public View {
public:
    // Counts the delivery, then passes it on so that the view still ends its wait.
    void OnNotifyLate(VZCSubscription* record, intptr_t sender) override {
        ++m_Heard;
        View::OnNotifyLate(record, sender);
    }
    int m_Heard = 0;
};

class VZCSysViewContextTest : public OverviewFixture {
protected:
    // Binds every slot from kButtonA to kSideButtonB to a plain display object in m_Buttons; this
    // relies on those slots being consecutive from kButtonA.
    void SetUp() override {
        OverviewFixture::SetUp();
        // Page 3: a pop-up page, which opens without a page change.
        pagewindowtesting::AddSizedPage(m_Writer, kPopUpPage, 1, 100, 50, 12);
        ASSERT_TRUE(OpenOverview());
        m_View = std::make_unique<View>();
        for (int slot = View::kButtonA; slot <= View::kSideButtonB; ++slot)
            m_View->Bind(static_cast<View::Binding>(slot), &m_Buttons[static_cast<size_t>(slot)]);
    }
    // The view goes before the fixture; destroying it clears the user state's system view, as the
    // ShowNode tests check.
    void TearDown() override {
        m_View.reset();
        OverviewFixture::TearDown();
    }
    VZCDisplayObject& Button(View::Binding slot) { return m_Buttons[static_cast<size_t>(slot)]; }
    // A button counts as shown only when it is visible and not disabled.
    bool Shown(View::Binding slot) {
        return Button(slot).m_Visible != 0 && (Button(slot).GetState() & kStateDisabled) == 0;
    }
    bool Disabled(View::Binding slot) { return (Button(slot).GetState() & kStateDisabled) != 0; }

    std::unique_ptr<View> m_View;
    // Sized kSideButtonB + 1 so that each slot value indexes its own button.
    std::array<VZCDisplayObject, View::kSideButtonB + 1> m_Buttons;
};

TEST_F(VZCSysViewContextTest, EachModeShowsAndHidesItsButtons) {
    View& view = *m_View;
    // Making the view registered it as the user state's system view.
    EXPECT_EQ(m_Title->GetUserState()->GetSystemView(), &view);
    // Items 0 and 1 have a next item and item 2 has none; layer 0 has its flag and layer 1 does
    // not.
    view.m_ItemFlags = {1, 1, 0};
    view.m_LayerFlags = {1, 0};
    view.m_LayerItemLabels = {{"a", "b", "c"}, {"a", "b", "c"}};
    const struct {
        const char* why;
        int32_t mode, layer, item, subMode;
        int32_t modeAfter;
        // A to E, the step buttons: 1 shown, 0 hidden, -1 disabled where it is, 2 left alone.
        std::array<int, 7> buttons;
    } cases[] = {
        {"mode 0 with the layer's flag", 0, 0, 1, 0, 0, {1, 0, 1, 0, 1, 2, 2}},
        {"mode 0 without it", 0, 1, 1, 0, 0, {1, 0, 0, 0, 1, 2, 2}},
        {"mode 0, sub-mode 2 disables A", 0, 0, 1, 2, 0, {-1, 0, 1, 0, 1, 2, 2}},
        {"mode 1 with a next item", 1, 0, 1, 0, 1, {0, 1, 0, 2, 0, 1, 0}},
        {"mode 1 on the layer's own item", 1, 1, 1, 0, 1, {0, 1, 0, 2, 0, 0, 0}},
        {"mode 2 with a next item", 2, 0, 1, 0, 2, {0, 1, 0, 2, 0, 0, 1}},
        {"mode 2 without one falls back to 1", 2, 0, 2, 0, 1, {0, 1, 0, 2, 0, 0, 0}},
        {"mode 2 on the layer's own item falls back to 1", 2, 1, 1, 0, 1, {0, 1, 0, 2, 0, 0, 0}},
        {"mode 3", 3, 0, 1, 0, 3, {-1, 0, 0, 1, 0, 2, 2}},
    };
    const View::Binding slots[] = {View::kButtonA, View::kButtonB,     View::kButtonC,    View::kButtonD,
                                   View::kButtonE, View::kStepButtonA, View::kStepButtonB};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Every button starts shown before each case, so the result comes only from this Update;
        // code 2 therefore expects a button to stay shown.
        for (VZCDisplayObject& button : m_Buttons) {
            button.m_Visible = 1;
            button.ClearState(kStateDisabled);
        }
        // The side buttons stay out of the way here.
        view.SetMode(c.mode);
        view.SetLayer(c.layer);
        view.SetItem(c.item);
        // A single sub-mode, which SetSubMode(0) selects.
        view.m_SubModes = {static_cast<int16_t>(c.subMode)};
        view.SetSubMode(0);
        EXPECT_TRUE(view.Update(0, 0));
        EXPECT_EQ(view.GetMode(), c.modeAfter);
        for (size_t i = 0; i < std::size(slots); ++i) {
            SCOPED_TRACE(i);
            switch (c.buttons[i]) {
            case 1: EXPECT_TRUE(Shown(slots[i])); break;
            case 0:
                EXPECT_EQ(Button(slots[i]).m_Visible, 0);
                EXPECT_TRUE(Disabled(slots[i]));
                break;
            case -1:
                EXPECT_EQ(Button(slots[i]).m_Visible, 1);
                EXPECT_TRUE(Disabled(slots[i]));
                break;
            default: EXPECT_TRUE(Shown(slots[i])); break;
            }
        }
    }
}

// A button in the first slot is forced off and on: it comes up, and its
// forced flag follows.
TEST_F(VZCSysViewContextTest, TheFirstButtonIsForcedOffAndOn) {
    // A real button replaces the plain object in slot A, so its forced flag and m_Up can be read.
    VZCButton button;
    m_View->Bind(View::kButtonA, &button);
    m_View->m_ItemFlags = {1, 1, 0};
    m_View->m_LayerFlags = {1, 0};
    const struct {
        const char* why;
        int32_t mode, subMode;
        bool forced;
    } cases[] = {
        {"mode 3", 3, 0, true},
        {"mode 0", 0, 0, false},
        {"mode 0, sub-mode 2", 0, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // m_Up is cleared before each case so that Update must raise it again.
        button.m_Up = 0;
        m_View->SetMode(c.mode);
        m_View->SetItem(1);
        m_View->m_SubModes = {static_cast<int16_t>(c.subMode)};
        m_View->SetSubMode(0);
        m_View->Update(0, 0);
        // The button is forced in mode 3 and under sub-mode 2, and is disabled exactly when it is
        // forced.
        EXPECT_EQ(button.IsForced(), c.forced ? 1 : 0);
        EXPECT_EQ((button.GetState() & kStateDisabled) != 0, c.forced);
        EXPECT_EQ(button.m_Up, 1);
    }
    // The local button is unbound before it leaves scope, since the view outlives this test body.
    m_View->Bind(View::kButtonA, nullptr);
}

TEST_F(VZCSysViewContextTest, DirectionAndSideButtonsFollowTheKindsAndSubMode) {
    View& view = *m_View;
    // Layer kinds by index 0..3, with item 2 redirected to 3. The sub-mode list lets index 1 pick
    // sub-mode 1 and index 2 pick sub-mode 2.
    view.m_LayerKinds = {0, 1, 2, 2};
    view.m_Redirects = {0, 0, 3, 0};
    view.m_SubModes = {0, 1, 2};
    const struct {
        const char* why;
        int32_t mode, item, kindIndex, subModeIndex;
        int32_t itemAfter;
        bool turnA, turnB, altA, altB, sideA, sideB;
    } cases[] = {
        {"no layer kind: the item's kind 1 turns one way", 0, 1, 0, 1, 1, false, true, false, false, false, true},
        {"no layer kind: the item's kind 2 the other", 0, 2, 0, 2, 2, true, false, false, false, true, false},
        {"no layer kind, no item kind", 0, 0, 0, 0, 0, false, false, false, false, false, false},
        {"layer kind 1: the item of kind 2 stands for item 3", 0, 2, 1, 0, 3, false, false, false, true, false, false},
        {"layer kind 2 keeps an item of its kind", 0, 3, 2, 0, 3, false, false, true, false, false, false},
        {"modes 1 and 2 hide the side buttons", 1, 0, 0, 1, 0, false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case starts with every button visible, so each check reads this Update's choice.
        for (VZCDisplayObject& button : m_Buttons)
            button.m_Visible = 1;
        view.SetMode(c.mode);
        view.SetLayer(0);
        view.SetItem(c.item);
        // Under layer kind 1, item 2 (kind 2) is replaced by m_Redirects[2] = 3, so GetItem reads
        // 3 afterwards.
        view.SetLayerKind(c.kindIndex);
        view.SetSubMode(c.subModeIndex);
        view.Update(0, 0);
        EXPECT_EQ(view.GetItem(), c.itemAfter);
        EXPECT_EQ(Shown(View::kTurnButtonA), c.turnA);
        EXPECT_EQ(Shown(View::kTurnButtonB), c.turnB);
        EXPECT_EQ(Shown(View::kAltButtonA), c.altA);
        EXPECT_EQ(Shown(View::kAltButtonB), c.altB);
        EXPECT_EQ(Shown(View::kSideButtonA), c.sideA);
        EXPECT_EQ(Shown(View::kSideButtonB), c.sideB);
    }
}

TEST_F(VZCSysViewContextTest, ReadsItsListsAndAnswersOutsideThem) {
    titlekit::SysViewFields fields;
    fields.redirects = {1, 0};
    fields.layerKinds = {0, 2};
    fields.itemFlags = {1, 1};
    fields.layerFlags = {1, 0};
    fields.values = {5, 6};
    fields.subModes = {2, 0};
    fields.nodePages = {100, 101};
    fields.layerPages = {201, 200};
    fields.itemValues = {7, 8};
    fields.layerValues = {9, 10};
    fields.mapPictures = {"map", "map2"};
    fields.itemLabels = {"one", "two"};
    // Layer 0 has the labels "x" and a lone blank; layer 1 has none.
    fields.layerItemLabels = {{"x", " "}, {}};
    titlekit::DisplayObjectRecord common;
    common.id = 21;
    // The view's own fields ride as the kind bytes of a common display-object record.
    common.kindBytes = titlekit::SysViewContextBytes(fields);
    const std::string bytes = titlekit::DisplayObjectRecordBytes(common);

    View view;
    {
        VZCBinaryStream stream(bytes.data(), bytes.size());
        // The stream is scoped to the load; no panel is needed to read the lists.
        ASSERT_TRUE(view.LoadFromDefinition(stream, nullptr, ObjectTypeIds::SysViewContext));
    }
    EXPECT_EQ(view.RedirectAt(0), 1);
    EXPECT_EQ(view.LayerKindAt(1), 2);
    EXPECT_EQ(view.ValueAt(1), 6);
    EXPECT_EQ(view.SubModeAt(0), 2);
    EXPECT_EQ(view.GetNthNode(1), 101);
    // Node 101 is at index 1, so its layer page is layerPages[1] = 200; layer page 201 is at index
    // 0, so its node page is nodePages[0] = 100.
    EXPECT_EQ(view.FindLayerPage(101), 200);
    EXPECT_EQ(view.FindNodePage(201), 100);
    EXPECT_EQ(view.IndexOfNode(101), 1);
    // A node that is not listed gives 65535 as its index, and a missing layer page gives 0.
    EXPECT_EQ(view.IndexOfNode(999), 65535);
    EXPECT_EQ(view.FindLayerPage(999), 0);
    view.SetLayer(1);
    view.SetItem(1);
    // Layer 1 with item 1 reads index 1 of each list: page 200, item value 8, layer value 10 and
    // "map2".
    EXPECT_EQ(view.PageForLayer(), 200);
    EXPECT_EQ(view.ItemValue(), 8);
    EXPECT_EQ(view.LayerValue(), 10);
    EXPECT_STREQ(view.MapPicture().Text(), "map2");
    EXPECT_STREQ(view.ItemLabel().Text(), "two");
    EXPECT_EQ(view.LayerItemLabel(), nullptr) << "layer 1 has no labels";
    // Layer 1 has no labels, so item 1 has no next.
    EXPECT_EQ(view.ItemHasNext(1), 0);
    view.SetLayer(0);
    EXPECT_EQ(view.ItemHasNext(1), 0) << "a single blank counts as no label";
    view.SetItem(0);
    EXPECT_EQ(view.ItemHasNext(0), 1);
    // Outside the lists: 0 or no text, never a read past the end.
    view.SetLayer(40);
    view.SetItem(-3);
    EXPECT_EQ(view.PageForLayer(), 0);
    EXPECT_EQ(view.ItemValue(), 0);
    EXPECT_STREQ(view.MapPicture().Text(), "");
    EXPECT_EQ(view.GetNthNode(7), 0);

    // A record cut anywhere in its lists fails.
    for (size_t cut : {size_t{1}, size_t{9}, bytes.size() / 2}) {
        SCOPED_TRACE(cut);
        View cutView;
        VZCBinaryStream stream(bytes.data(), bytes.size() - cut);
        EXPECT_FALSE(cutView.LoadFromDefinition(stream, nullptr, ObjectTypeIds::SysViewContext));
    }
}

TEST_F(VZCSysViewContextTest, ShowNodeGoesToThePageAndItsChangeEndsTheWait) {
    View& view = *m_View;
    // The page changes at once here: its end has come by the answer.
    EXPECT_TRUE(view.ShowNode(2));
    EXPECT_EQ(m_Title->GetFirstWindow()->GetPageId(), 2);
    EXPECT_FALSE(view.IsWaiting());
    EXPECT_EQ(view.PendingSubscription(), nullptr);
    // A page that cannot be shown leaves nothing pending.
    EXPECT_FALSE(view.ShowNode(99));
    EXPECT_FALSE(view.IsWaiting());
    EXPECT_EQ(view.PendingSubscription(), nullptr);
    EXPECT_EQ(m_Title->GetFirstWindow()->GetPageId(), 2);
    // Dropping the view clears the user state's system view.
    m_View.reset();
    EXPECT_EQ(m_Title->GetUserState()->GetSystemView(), nullptr);
    // No view is left for a page change's end to reach.
    DeliverToActionSubscribers2(ActionIds::CHANGEPAGE, PlayerKinds::PLAYER_NONE, nullptr);
}

// ShowNode waits for one page change at a time: asked again, it drops the
// wait it had; a page that cannot be shown leaves nothing waiting and the
// magnifier's mark cleared; a view that goes while it waits takes its
// subscription along.
TEST_F(VZCSysViewContextTest, ShowNodeWaitsForOnePageChangeAtATime) {
    // The fixture's view is dropped so that the counting view is the one bound to the magnifier.
    m_View.reset();
    VZCMagPageWnd lens;
    auto view = std::make_unique<CountingView>();
    view->SetMagnifier(&lens);
    // Node 0 is page 2 and node 1 is the pop-up page.
    view->m_NodePages = {2, kPopUpPage};
    const struct {
        const char* why;
        int32_t page;
        VZCBool answer;
        bool waiting;
        int16_t mark;
    } cases[] = {
        {"a pop-up page opens without a page change: the view waits", kPopUpPage, 1, true, 1},
        {"asked again while it waits", kPopUpPage, 1, true, 1},
        {"a page that cannot be shown", 99, 0, false, 0},
        {"the pop-up page again", kPopUpPage, 1, true, 1},
        {"a base page changes at once and ends the wait", 2, 1, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(view->ShowNode(c.page), c.answer);
        EXPECT_EQ(view->IsWaiting() != 0, c.waiting);
        EXPECT_EQ(view->PendingSubscription() != nullptr, c.waiting);
        // The magnifier's child-window mark is set exactly while the view waits.
        EXPECT_EQ(lens.IsChildWindow(), c.mark);
    }
    EXPECT_EQ(m_Title->GetFirstWindow()->GetPageId(), 2);

    // Asked twice, the view holds one subscription: a page change's end
    // reaches it once, and ends the wait.
    ASSERT_TRUE(view->ShowNode(kPopUpPage));
    ASSERT_TRUE(view->ShowNode(kPopUpPage));
    view->m_Heard = 0;
    DeliverToActionSubscribers2(ActionIds::CHANGEPAGE, PlayerKinds::PLAYER_NONE, nullptr);
    EXPECT_EQ(view->m_Heard, 1);
    EXPECT_FALSE(view->IsWaiting());
    EXPECT_EQ(view->PendingSubscription(), nullptr);
    EXPECT_EQ(lens.IsChildWindow(), 0);

    // Gone while it waits: no page change's end reaches it afterwards.
    ASSERT_TRUE(view->ShowNode(kPopUpPage));
    ASSERT_TRUE(view->IsWaiting());
    // Destroying a waiting view clears the system view; the later delivery and page change still
    // run, and page 1 opens.
    view.reset();
    EXPECT_EQ(m_Title->GetUserState()->GetSystemView(), nullptr);
    DeliverToActionSubscribers2(ActionIds::CHANGEPAGE, PlayerKinds::PLAYER_NONE, nullptr);
    RunActions({titlekit::ChangePageAction(1)});
    EXPECT_EQ(m_Title->GetFirstWindow()->GetPageId(), 1);
}

} // namespace
} // namespace objecttesting
