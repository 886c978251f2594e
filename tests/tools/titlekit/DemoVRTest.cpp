// The demo's VR page, walked by mouse: the Movies page's VR button leads to
// it; the eye shows its front view; a drag onto an edge of the scene turns
// the eye faster and faster, each view the one of its cell, and leaving the
// edge stops it; the part of the eye under the pointer is named; the arrow
// buttons turn and tilt it and are disabled at the grid's ends.
#include "media/VZCVideoVRControl.h"
#include "objects/VZCButton.h"
#include "objects/VZCMultiBitmap.h"
#include "pages/VZCPanel.h"
#include "tests/tools/titlekit/DemoFixture.h"
#include "tools/titlekit/DemoMovies.h"
#include "tools/titlekit/DemoVR.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace demotesting;
namespace VR = titlekit::DemoVR;
namespace VRLayout = titlekit::DemoVRLayout;

class DemoVRTest : public DemoFixture {
protected:
    void SetUp() override {
        DemoFixture::SetUp();
        Click(Layout::EnterButton());
        DemoRect bar = titlekit::DemoMoviesLayout::MoviesButton();
        bar[1] = static_cast<int16_t>(bar[1] + Layout::NavigationTop);
        bar[3] = static_cast<int16_t>(bar[3] + Layout::NavigationTop);
        Click(bar);
        ExpectShown(titlekit::DemoMovies::MoviesPage, 0);
        Click(VRLayout::VRButton());
        ExpectShown(VR::VRPage, 0);
        VZCPanel* panel = GetTitle()->GetFirstWindow()->FindPanel(1);
        ASSERT_NE(panel, nullptr);
        m_Panel = panel;
        m_Scene = dynamic_cast<VZCVideoVRControl*>(panel->FindObject(VR::Scene));
        ASSERT_NE(m_Scene, nullptr);
    }
    // A screen point of a client point of the main window, as the input script takes it.
    static std::string At(int x, int y) {
        POINT point{x, y};
        ClientToScreen(GetMainWindow(), &point);
        return std::to_string(point.x) + " " + std::to_string(point.y);
    }
    static std::string Middle(const DemoRect& r) { return At((r[0] + r[2]) / 2, (r[1] + r[3]) / 2); }
    // The scene shows the view of its current cell: a few points of the eye and its ground.
    void ExpectView() {
        const int row = m_Scene->m_Row, column = m_Scene->m_Column;
        const titlekit::Picture view = titlekit::EyeView(row, column);
        const DemoRect scene = VRLayout::SceneRect();
        for (const auto& [x, y] : {std::pair{96, 72}, {80, 60}, {120, 90}, {40, 72}, {150, 40}, {5, 5}}) {
            const titlekit::Rgb& want = titlekit::TitlePalette()[view.At(x, y)];
            const titlekit::Rgb got = ColourAt(scene[0] + x, scene[1] + y);
            EXPECT_TRUE(got.red == want.red && got.green == want.green && got.blue == want.blue)
                << "cell " << row << ", " << column << " at " << x << ", " << y;
        }
    }
    int32_t Label() {
        auto* label = dynamic_cast<VZCMultiBitmap*>(m_Panel->FindObject(VR::Label));
        if (label == nullptr)
            return -1;
        for (int32_t i = 0; i < label->NameCount(); ++i)
            if (label->NameAt(i) == label->m_ImageName)
                return i;
        return -1;
    }

    // A click on an arrow, then one on STOP (a second click on the arrow so
    // soon would be a double click).
    void Press(int16_t arrow) {
        Input("click " + Middle(VRLayout::ArrowButton(arrow)) + "\n", 100);
        Input("click " + Middle(VRLayout::StopButton()) + "\n", 100);
    }

    VZCPanel* m_Panel = nullptr;
    VZCVideoVRControl* m_Scene = nullptr;
};

TEST_F(DemoVRTest, TheEyeShowsItsFrontView) {
    EXPECT_EQ(m_Scene->m_Row, 0);
    EXPECT_EQ(m_Scene->m_Column, 0);
    ExpectView();
    EXPECT_EQ(Label(), 0);
}

TEST_F(DemoVRTest, ADragOntoAnEdgeTurnsTheEyeFasterAndFasterAndLeavingItStops) {
    const std::string centre = Middle(VRLayout::SceneRect());
    const DemoRect east = VRLayout::Edge(1);
    Input("down " + centre + "\nmove " + Middle(east) + "\n", 50);
    // Steps in each tenth of a second: one at once, none until half a
    // second has passed, then more and more.
    std::vector<int> steps;
    int column = m_Scene->m_Column;
    EXPECT_EQ(column, 1) << "the first step comes at once";
    for (int i = 0; i < 30; ++i) {
        Settle(100);
        steps.push_back((m_Scene->m_Column - column + VR::Columns) % VR::Columns);
        column = m_Scene->m_Column;
        ExpectView();
    }
    EXPECT_EQ(steps[0] + steps[1] + steps[2] + steps[3], 0) << "the pause after the first step";
    int first = 0, third = 0;
    for (int i = 10; i < 20; ++i)
        first += steps[static_cast<size_t>(i)];
    for (int i = 20; i < 30; ++i)
        third += steps[static_cast<size_t>(i)];
    EXPECT_GE(first, 13) << "a step about every 67 ms in the second second";
    EXPECT_LE(first, 15);
    EXPECT_GE(third, 19) << "every 50 ms in the third";
    EXPECT_EQ(m_Scene->m_Row, 0) << "an east turn keeps the height";
    Input("move " + centre + "\nup " + centre + "\n", 300);
    EXPECT_FALSE(m_Scene->IsMoving());
    const int stopped = m_Scene->m_Column;
    Settle(1000);
    EXPECT_EQ(m_Scene->m_Column, stopped);
    ExpectView();
}

TEST_F(DemoVRTest, ThePartUnderThePointerIsNamed) {
    const DemoRect scene = VRLayout::SceneRect();
    // The front view: the iris in the middle, the white beside it.
    Input("move " + At(scene[0] + 96, scene[1] + 72) + "\n", 300);
    EXPECT_EQ(m_Scene->Layer()->CurrentIndex(), VR::Iris);
    EXPECT_EQ(Label(), 1 + VR::Iris);
    Input("move " + At(scene[0] + 60, scene[1] + 100) + "\n", 300);
    EXPECT_EQ(m_Scene->Layer()->CurrentIndex(), VR::NoPart);
    EXPECT_EQ(Label(), 0);
    // Turned a quarter round, the lateral muscle faces the viewer.
    for (int i = 0; i < 3; ++i)
        Press(VR::EastButton);
    ASSERT_EQ(m_Scene->m_Column, 3);
    ExpectView();
    ASSERT_EQ(titlekit::EyePartAt(0, m_Scene->m_Column, 96, 72), VR::LateralMuscle);
    Input("move " + At(scene[0] + 96, scene[1] + 72) + "\n", 300);
    EXPECT_EQ(Label(), 1 + VR::LateralMuscle);
}

TEST_F(DemoVRTest, TheArrowsTiltTheEyeAndTheEndRowsDisableThem) {
    auto* up = dynamic_cast<VZCButton*>(m_Panel->FindObject(VR::NorthButton));
    auto* down = dynamic_cast<VZCButton*>(m_Panel->FindObject(VR::SouthButton));
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    Press(VR::SouthButton);
    EXPECT_EQ(m_Scene->m_Row, 1);
    Press(VR::SouthButton);
    EXPECT_EQ(m_Scene->m_Row, 2);
    EXPECT_TRUE(down->IsDisabled());
    const DemoRect r = VRLayout::ArrowButton(VR::SouthButton);
    const titlekit::Rgb face = ColourAt(r[0] + 3, r[1] + 3);
    EXPECT_TRUE(face.red == 153 && face.green == 153 && face.blue == 153)
        << "the disabled face " << int(face.red) << " " << int(face.green) << " " << int(face.blue);
    ExpectView();
    Press(VR::NorthButton);
    EXPECT_EQ(m_Scene->m_Row, 1);
    EXPECT_FALSE(down->IsDisabled());
    Press(VR::NorthButton);
    EXPECT_EQ(m_Scene->m_Row, 0);
    EXPECT_TRUE(up->IsDisabled());
    ExpectView();
    // The Movies button leads back.
    Input("click " + Middle(VRLayout::MoviesButton()) + "\n");
    ExpectShown(titlekit::DemoMovies::MoviesPage, 0);
}

} // namespace
