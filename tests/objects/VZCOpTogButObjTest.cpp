/*
 * Tests for the option toggle button. A toggle record for object id 5 is added to the title's user
 * state before the panel opens, so the button starts with the look that matches the toggle's
 * value. Each release then flips that value and swaps which of its two images is shown at rest. A
 * flip made through the toggle holder reaches the button as well. The two looks share their
 * bitmaps with the shared cache, which frees them when told to.
 */
#include "objects/VZCOpTogButObj.h"

#include "objects/VZCBitmapCache.h"
#include "shell/VZCToggleHolder.h"
#include "shell/VZCToggleList.h"
#include "shell/VZCUserState.h"
#include "tests/objects/ButtonFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace buttontesting;

class VZCOpTogButObjTest : public ButtonFixture {
protected:
    // A toggle for the button of object id 5, and the button.
    bool OpenWithToggle(int16_t value) {
        // The option number 9 is what the second test passes to FlipByNumber to reach this toggle.
        auto* toggle = new VZCToggle;
        toggle->m_ObjectId = 5;
        toggle->m_Value = value;
        toggle->m_Option = 9;
        m_Title->GetUserState()->GetToggles().GetList().Append(toggle);
        return OpenWith({Object(ObjectTypeIds::OpTogButObj, 5, {10, 10, 30, 20},
                                NormalBytes(m_NormalName, m_PressedName))});
    }
    // The toggle is read back by object id 5, the id the button is opened with.
    int16_t Toggle() { return m_Title->GetUserState()->GetToggles().GetValue(5); }
};

TEST_F(VZCOpTogButObjTest, EachReleaseFlipsTheToggleAndShowsTheOtherLook) {
    // When the open fails, the last entry of m_Boxes, if there is one, is printed to help explain
    // why.
    ASSERT_TRUE(OpenWithToggle(1)) << (m_Boxes.empty() ? "" : m_Boxes.back());
    auto* button = Find<VZCOpTogButObj>(5);
    ASSERT_NE(button, nullptr);
    // Toggle value 1 draws the normal image and value 0 draws the pressed one.
    EXPECT_EQ(MainPixel(12, 12), kNormal) << "on: the normal image";

    Down(15, 15);
    EXPECT_EQ(MainPixel(12, 12), kPressed);
    Up(15, 15);
    // One release turns the toggle from 1 to 0.
    EXPECT_EQ(Toggle(), 0);
    EXPECT_EQ(MainPixel(12, 12), kPressed) << "off: the pressed image at rest";
    EXPECT_EQ(m_Listener.From(button), std::vector<std::string>{"click"});

    Down(15, 15);
    EXPECT_EQ(MainPixel(12, 12), kNormal) << "pressing shows the other look";
    Up(15, 15);
    EXPECT_EQ(Toggle(), 1);
    EXPECT_EQ(MainPixel(12, 12), kNormal);
}

TEST_F(VZCOpTogButObjTest, StartsWithTheLookOfItsToggleAndFollowsAFlipByNumber) {
    ASSERT_TRUE(OpenWithToggle(0));
    auto* button = Find<VZCOpTogButObj>(5);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(MainPixel(12, 12), kPressed);

    // The options window's toggle flips it from outside.
    VZCToggleHolder& toggles = m_Title->GetUserState()->GetToggles();
    // The holder points at the test window only for this flip and is cleared at the end.
    toggles.SetOptionsWindow(m_Window);
    // Toggle 9 goes from 0 to 1, and FlipByNumber returns that new value.
    EXPECT_EQ(toggles.FlipByNumber(9), 1);
    // The repaint is forced so that the pixel read sees the new look.
    UpdateWindow(GetMainWindow());
    EXPECT_EQ(MainPixel(12, 12), kNormal);
    toggles.SetOptionsWindow(nullptr);
}

TEST_F(VZCOpTogButObjTest, ItsTwoLooksShareTheBitmapsAndGoOnce) {
    ASSERT_TRUE(OpenWithToggle(0));
    auto* button = Find<VZCOpTogButObj>(5);
    ASSERT_NE(button, nullptr);
    const HBITMAP on = button->m_OnImage.GetHandle();
    const HBITMAP off = button->m_OffImage.GetHandle();
    // With the toggle at 0, the normal image is the off bitmap and the pressed image is the on
    // bitmap, as the equal handles show.
    EXPECT_EQ(button->m_NormalImage.GetHandle(), off);
    EXPECT_EQ(button->m_PressedImage.GetHandle(), on);
    EXPECT_TRUE(button->ReleaseResources());
    EXPECT_EQ(VZCBitmapCache::Shared().Count(), 0);
    // The cache holds no live entries but keeps both bitmaps as released ones until DropReleased
    // frees them, after which GetObjectA on the old handles returns 0.
    EXPECT_EQ(VZCBitmapCache::Shared().ReleasedCount(), 2);
    VZCBitmapCache::Shared().DropReleased();
    BITMAP info{};
    EXPECT_EQ(GetObjectA(on, sizeof info, &info), 0);
    EXPECT_EQ(GetObjectA(off, sizeof info, &info), 0);
    EXPECT_TRUE(IsEmptyHandle(button->m_OnImage));
    EXPECT_TRUE(IsEmptyHandle(button->m_OffImage));
    // Loading again after the release gives the looks back.
    EXPECT_TRUE(button->AcquireResources());
    EXPECT_FALSE(IsEmptyHandle(button->m_NormalImage));
}

} // namespace
