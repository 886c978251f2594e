/*
 * Checks VZCButtonUpDown's capture. A press takes the mouse capture, sets kStyleOwnCapture and
 * raises clickon. From then on the release reaches the button wherever it happens, raises clickoff
 * and frees the capture. Only a release inside also raises click.
 */
#include "objects/VZCButtonUpDown.h"

#include "tests/objects/ButtonFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace buttontesting;

using VZCButtonUpDownTest = ButtonFixture;

TEST_F(VZCButtonUpDownTest, HoldsTheMouseFromPressToRelease) {
    ASSERT_TRUE(OpenWith({Object(ObjectTypeIds::BUTTONUPDOWN, 5, {10, 10, 100, 100},
                                 NormalBytes(m_NormalName, m_PressedName) + CollBytes(1, 0) + ButtonBytes({}))}));
    auto* button = Find<VZCButtonUpDown>(5);
    ASSERT_NE(button, nullptr);
    m_Listener.Clear();

    Down(15, 15);
    EXPECT_TRUE(button->TestStyle(kStyleOwnCapture));
    EXPECT_TRUE(button->IsCaptureHolder());
    EXPECT_EQ(m_Listener.From(button), std::vector<std::string>{"clickon"});
    EXPECT_EQ(MainPixel(12, 12), kPressed);
    Move(100, 100);
    EXPECT_EQ(MainPixel(12, 12), kNormal);
    // The release outside still reaches it: on_clickoff, no on_click.
    Up(100, 100);
    EXPECT_EQ(m_Listener.From(button), (std::vector<std::string>{"clickon", "clickoff"}));
    EXPECT_FALSE(button->IsCaptureHolder());
    EXPECT_EQ(m_Title->GetCaptureObject(), nullptr);
    EXPECT_TRUE(button->TestStyle(kStyleOwnCapture)) << "kept from the first press on";

    // Pressed and released inside: clickoff comes before click, and the button ends up and drawn
    // normal.
    m_Listener.Clear();
    Down(15, 15);
    Up(15, 15);
    EXPECT_EQ(m_Listener.From(button), (std::vector<std::string>{"clickon", "clickoff", "click"}));
    EXPECT_EQ(button->m_Up, 1);
    EXPECT_EQ(MainPixel(12, 12), kNormal);
}

} // namespace
