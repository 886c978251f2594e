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

namespace {

using namespace objecttesting;

class VZCPanelKindsTest : public ObjectFixture {};

TEST_F(VZCPanelKindsTest, TheFactoryMakesEachKind) {
    ASSERT_TRUE(OpenWith({}));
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
        std::unique_ptr<VZCPanel> panel(CreatePanel(*k.type));
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(k.is(panel.get()));
        EXPECT_EQ(dynamic_cast<VZCTimedPanel*>(panel.get()) != nullptr, k.timed);
        EXPECT_EQ(panel->DrawsScrolled() != 0, k.scrolled);
    }
}

TEST_F(VZCPanelKindsTest, TheBigVideoControllerPanelDrawsNothingAndItsReleaseOnlyReachesTheObject) {
    const uint16_t picture = PictureFile("pic", 40, 40, imagewriters::Bytes(40 * 40, 90));
    ASSERT_TRUE(OpenWith({titlekit::BitmapObject(1, {10, 10, 0, 0}, picture)}, 7));
    auto* panel = dynamic_cast<VZCBigVideoControllerPanel*>(m_Panel);
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(MainPixel(20, 20), 90) << "neither background nor objects drawn";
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
    ASSERT_TRUE(panel->AddObject(new VRStandIn(31, 5)));
    ASSERT_TRUE(panel->AddObject(new VRStandIn(32, 2)));
    ASSERT_TRUE(panel->AddObject(new VRStandIn(33, 2)));
    ASSERT_TRUE(panel->Activate());
    EXPECT_EQ(panel->VRControl(), dynamic_cast<VZCVideoVRControl*>(panel->FindObject(32)))
        << "the lower Z order, then the earlier loaded";
}

} // namespace
