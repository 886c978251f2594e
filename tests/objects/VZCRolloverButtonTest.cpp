/*
 * Tests for the rollover button. It is loaded from a record that holds names for the normal,
 * pressed and disabled images, a start-disabled flag and a roll image name. Moving the pointer
 * over it swaps in the roll image and raises "rollover", and leaving raises "rolloff". A disabled
 * button raises the same events but keeps its disabled look. A roll name of 0 leaves no roll
 * image, yet Highlight still reports success.
 */
#include "objects/VZCRolloverButton.h"

#include "objects/VZCBitmapCache.h"
#include "tests/objects/ButtonFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace buttontesting;

class VZCRolloverButtonTest : public ButtonFixture {
protected:
    bool OpenRollover(int16_t startDisabled, uint16_t roll) {
        // The roll bytes are appended to the ordinary button bytes in the same record.
        return OpenWith({Object(ObjectTypeIds::RolloverButton, 5, {10, 10, 30, 20},
                                NormalBytes(m_NormalName, m_PressedName, m_DisabledName, startDisabled) +
                                    RollBytes(roll))});
    }
};

TEST_F(VZCRolloverButtonTest, ShowsItsRollImageWhileThePointerIsOver) {
    ASSERT_TRUE(OpenRollover(0, m_RollName)) << (m_Boxes.empty() ? "" : m_Boxes.back());
    auto* button = Find<VZCRolloverButton>(5);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->m_RollName, "roll");
    EXPECT_EQ(MainPixel(12, 12), kNormal);
    Move(15, 15);
    EXPECT_EQ(MainPixel(12, 12), kRoll);
    // A second move inside the button raises no second "rollover", so the listener hears each
    // event only once.
    Move(16, 15);
    // Moving out to (100, 100) brings back the normal image and raises "rolloff".
    Move(100, 100);
    EXPECT_EQ(MainPixel(12, 12), kNormal);
    EXPECT_EQ(m_Listener.From(button), (std::vector<std::string>{"rollover", "rolloff"}));

    // Its images go with its resources, the roll-over image too: the cache
    // keeps them only as released pictures.
    const HBITMAP roll = button->m_RollImage.GetHandle();
    BITMAP info{};
    // Before the release, the roll bitmap is a live GDI object.
    ASSERT_NE(GetObjectA(roll, sizeof info, &info), 0);
    EXPECT_TRUE(button->ReleaseResources());
    EXPECT_EQ(VZCBitmapCache::Shared().Count(), 0);
    VZCBitmapCache::Shared().DropReleased();
    // Once the released pictures are dropped, the old roll handle no longer answers GetObjectA.
    EXPECT_EQ(GetObjectA(roll, sizeof info, &info), 0);
    EXPECT_TRUE(IsEmptyHandle(button->m_NormalImage));
}

TEST_F(VZCRolloverButtonTest, ADisabledOneRaisesItsEventsWithoutChangingItsLook) {
    ASSERT_TRUE(OpenRollover(1, m_RollName));
    auto* button = Find<VZCRolloverButton>(5);
    ASSERT_NE(button, nullptr);
    // Highlight succeeds while disabled, but the disabled image stays on screen.
    EXPECT_TRUE(button->Highlight());
    EXPECT_EQ(MainPixel(12, 12), kDisabled);
    EXPECT_TRUE(button->Unhighlight());
    EXPECT_EQ(MainPixel(12, 12), kDisabled);
    EXPECT_EQ(m_Listener.From(button), (std::vector<std::string>{"rollover", "rolloff"}));
}

TEST_F(VZCRolloverButtonTest, WithoutARollImageItKeepsItsLook) {
    // A roll name of 0 loads the button with no roll image.
    ASSERT_TRUE(OpenRollover(0, 0));
    auto* button = Find<VZCRolloverButton>(5);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->Highlight()) << "nothing drawn counts as done";
    EXPECT_EQ(MainPixel(12, 12), kNormal);
}

} // namespace
