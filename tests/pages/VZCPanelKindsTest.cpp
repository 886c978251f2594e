// The panel kinds the factory makes besides the generic and navigation
// panels: the scroll panel, the big-video controller panel, the viewer panel
// and the VR panel.
#include "media/VZCVideoVRControl.h"
#include "pages/Factories.h"
#include "pages/KeywordRegistry.h"
#include "pages/VZCBigVideoControllerPanel.h"
#include "pages/VZCPage.h"
#include "pages/VZCScrollPanel.h"
#include "pages/VZCTimedPanel.h"
#include "pages/VZCVRPanel.h"
#include "pages/VZCViewerPanel.h"
#include "tests/objects/ObjectFixture.h"
#include "tools/titlekit/BitmapRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace objecttesting;

// Adds nothing to ObjectFixture. The tests use its OpenWith, m_Panel and pixel and input helpers.
class VZCPanelKindsTest : public ObjectFixture {};

TEST_F(VZCPanelKindsTest, TheFactoryMakesEachKind) {
    ASSERT_TRUE(OpenWith({}));
    // Each row gives the type id for CreatePanel, a dynamic_cast check for the concrete class,
    // whether the panel must also be a VZCTimedPanel, and what DrawsScrolled must report. Every
    // row expects scrolled drawing. Only the scroll panel is expected to be untimed, and the
    // sprite panel is checked only as a timed panel.
    const struct {
        VZCPanelTypeId* type;
        bool (*is)(VZCPanel*);
        bool timed, scrolled;
    } kinds[] = {
        {&PanelTypeIds::Scroll, [](VZCPanel* p) { return dynamic_cast<VZCScrollPanel*>(p) != nullptr; }, false, true},
        {&PanelTypeIds::BigVideoControllerPanel,
         [](VZCPanel* p) { return dynamic_cast<VZCBigVideoControllerPanel*>(p) != nullptr; }, true, true},
        {&PanelTypeIds::ViewerPanel, [](VZCPanel* p) { return dynamic_cast<VZCViewerPanel*>(p) != nullptr; }, true,
         true},
        {&PanelTypeIds::VRPanel, [](VZCPanel* p) { return dynamic_cast<VZCVRPanel*>(p) != nullptr; }, true, true},
        {&PanelTypeIds::SpritePanel, [](VZCPanel* p) { return dynamic_cast<VZCTimedPanel*>(p) != nullptr; }, true,
         true},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.type->Value());
        // The unique_ptr deletes each made panel at the end of its iteration. The ASSERT_NE stops
        // the loop before a null panel is used.
        std::unique_ptr<VZCPanel> panel(CreatePanel(*k.type));
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(k.is(panel.get()));
        EXPECT_EQ(dynamic_cast<VZCTimedPanel*>(panel.get()) != nullptr, k.timed);
        EXPECT_EQ(panel->DrawsScrolled() != 0, k.scrolled);
    }
}

TEST_F(VZCPanelKindsTest, TheBigVideoControllerPanelDrawsNothingAndItsReleaseOnlyReachesTheObject) {
    // A 40 by 40 picture of index 90 placed at (10, 10) covers (20, 20), the pixel checked and the
    // point pressed below.
    const uint16_t picture = PictureFile("pic", 40, 40, imagewriters::Bytes(40 * 40, 90));
    ASSERT_TRUE(OpenWith({titlekit::BitmapObject(1, {10, 10, 0, 0}, picture)}, 7));
    auto* panel = dynamic_cast<VZCBigVideoControllerPanel*>(m_Panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(MainPixel(20, 20), 90) << "neither background nor objects drawn";
    // With no capture, OnMouseUp still returns true. After Down on object 1 the panel holds that
    // object as capture, and the matching up only clears it.
    EXPECT_TRUE(panel->OnMouseUp(VZCPoint(300, 300))) << "no capture: nothing happens";
    Down(20, 20);
    EXPECT_EQ(panel->Capture(), panel->FindObject(1));
    EXPECT_TRUE(panel->OnMouseUp(VZCPoint(20, 20)));
    EXPECT_EQ(panel->Capture(), nullptr);
}

TEST_F(VZCPanelKindsTest, AViewerPanelWithoutAnOverviewMapActivatesAsAGenericPanel) {
    ASSERT_TRUE(OpenWith({}, 8));
    auto* panel = dynamic_cast<VZCViewerPanel*>(m_Panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->Activate());
}

// A VR control without its record.
class VRStandIn : public VZCVideoVRControl {
public:
    // Sets the id, Z order and type id directly because no record is loaded. The type id marks the
    // object as a video VR control.
    VRStandIn(int32_t id, int32_t z) {
        m_Id = id;
        m_ZOrder = z;
        m_TypeId = ObjectTypeIds::VideoVRControl;
    }
};

TEST_F(VZCPanelKindsTest, AVRPanelBindsItsFirstVRControl) {
    ASSERT_TRUE(OpenWith({}, 9));
    auto* panel = dynamic_cast<VZCVRPanel*>(m_Panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->VRControl(), nullptr) << "none on the page";
    EXPECT_TRUE(panel->Render(nullptr, nullptr, 0));
    // Z orders 5, 2 and 2 are added as ids 31, 32 and 33. Activate binds 32: it has the lowest Z
    // order, and of the two at 2 it was added first.
    ASSERT_TRUE(panel->AddObject(new VRStandIn(31, 5)));
    ASSERT_TRUE(panel->AddObject(new VRStandIn(32, 2)));
    ASSERT_TRUE(panel->AddObject(new VRStandIn(33, 2)));
    ASSERT_TRUE(panel->Activate());
    EXPECT_EQ(panel->VRControl(), dynamic_cast<VZCVideoVRControl*>(panel->FindObject(32)))
        << "the lower Z order, then the earlier loaded";
}

} // namespace

namespace {

// The shell walks a page's panels through their base: every kind must be
// seen there as the very panel the page engine holds, or input and paint
// would reach the wrong object.
TEST_F(VZCPanelKindsTest, TheShellSeesEveryKindOfPanelAsTheSamePanel) {
    ASSERT_TRUE(OpenWith({}));
    // A page made without a definition, used only for its m_Panels list.
    VZCPage page;
    std::vector<VZCPanel*> made;
    const VZCPanelTypeId* types[] = {
        &PanelTypeIds::Display, &PanelTypeIds::Norm, &PanelTypeIds::Scroll,
        &PanelTypeIds::NavigationPanel, &PanelTypeIds::SpritePanel, &PanelTypeIds::ScrlDudePanel,
        &PanelTypeIds::BigVideoControllerPanel, &PanelTypeIds::ViewerPanel, &PanelTypeIds::VRPanel,
    };
    for (const VZCPanelTypeId* type : types) {
        VZCPanel* panel = CreatePanel(*type);
        // Kinds the factory does not make come back null and are skipped. Each made panel gets id
        // 100 plus its index, so ids are distinct and none is 99.
        if (panel == nullptr)
            continue;
        panel->m_PanelId = 100 + static_cast<int32_t>(made.size());
        ASSERT_TRUE(page.m_Panels.Add(panel));
        made.push_back(panel);
    }
    ASSERT_GE(made.size(), 5u) << "the kinds the factory makes";

    PanelList& panels = page.m_Panels;
    size_t n = 0;
    // Walks the list through the base type. n counts the steps, and the ASSERT_LT stops the walk
    // if it yields more panels than were added. Each base must be the address of that panel's
    // VZCPanelBase subobject, in the order the panels were added.
    for (VZCPanelBase* base = panels.FirstBase(); base != nullptr; base = panels.NextBase(base), ++n) {
        ASSERT_LT(n, made.size());
        EXPECT_EQ(base, static_cast<VZCPanelBase*>(made[n])) << n;
        EXPECT_EQ(base->PanelId(), made[n]->m_PanelId);
    }
    EXPECT_EQ(n, made.size());
    EXPECT_EQ(panels.SnapshotBases().size(), made.size());

    for (VZCPanel* panel : made) {
        EXPECT_EQ(panels.FindBase(panel->m_PanelId), static_cast<VZCPanelBase*>(panel));
        EXPECT_EQ(panels.Find(panel->m_PanelId), panel);
    }
    // 99 is below every assigned id, so both lookups must miss.
    EXPECT_EQ(panels.FindBase(99), nullptr);
    EXPECT_EQ(panels.Find(99), nullptr);

    // Let go through the base, the panel stays whole and leaves the walk.
    VZCPanel* released = made[2];
    // Release through the base takes the panel out of the list without deleting it. The count
    // drops by one, FindBase misses and PanelId still reads. The test then deletes the panel
    // itself.
    panels.Release(static_cast<VZCPanelBase*>(released));
    EXPECT_EQ(panels.Count(), static_cast<int32_t>(made.size()) - 1);
    EXPECT_EQ(panels.FindBase(released->m_PanelId), nullptr);
    EXPECT_EQ(released->PanelId(), released->m_PanelId);
    delete released;
}

} // namespace
