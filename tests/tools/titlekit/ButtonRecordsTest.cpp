// The button records titlekit writes load as the program reads them: each
// kind by its type id, with the fields given.
#include "tools/titlekit/ButtonRecords.h"

#include "objects/VZCButton.h"
#include "objects/VZCButtonUpDown.h"
#include "objects/VZCOpTogButObj.h"
#include "objects/VZCRolloverButton.h"
#include "pages/KeywordRegistry.h"
#include "tests/objects/ButtonFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace buttontesting;

class ButtonRecordsTest : public ButtonFixture {
protected:
    // Each record is one image in size, with its top at 10 and its left as given: Common(3, 60)
    // gives {60, 10, 60 + kImageWidth, 10 + kImageHeight}.
    titlekit::DisplayObjectRecord Common(int16_t id, int16_t left) const {
        titlekit::DisplayObjectRecord record;
        record.id = id;
        record.rect = {left, 10, static_cast<int16_t>(left + kImageWidth), 10 + kImageHeight};
        return record;
    }
};

TEST_F(ButtonRecordsTest, EveryKindLoadsWithItsTypeIdAndFields) {
    // The fixture's three names are what the checks below read back as "up", "down" and "off".
    const titlekit::ButtonPictures pictures{m_NormalName, m_PressedName, m_DisabledName, 0, 1};
    // The checks below read 11 back as m_EnableMessage, 14 as m_HideMessage and the final 1 as
    // m_KeepMedia.
    const titlekit::ButtonFields fields{11, 12, 13, 14, 0, 1};
    // When loading fails, the message shows the text of the last box the fixture recorded, if
    // there was one.
    ASSERT_TRUE(OpenWith({
        titlekit::ButtonNormalObject(Common(1, 0), pictures),
        titlekit::CollButtonObject(Common(2, 30), pictures, 0, -7),
        titlekit::ButtonObject(Common(3, 60), pictures, fields),
        titlekit::ButtonObject(Common(4, 90), pictures, fields, titlekit::ButtonTypes::MenuButton),
        titlekit::ButtonObject(Common(5, 120), pictures, fields, titlekit::ButtonTypes::NoCloseButton),
        titlekit::ButtonObject(Common(6, 150), pictures, fields, titlekit::ButtonTypes::ButtonUpDown),
        titlekit::RolloverButtonObject(Common(7, 180), pictures, m_RollName),
        titlekit::OpTogButObject(Common(8, 210), pictures),
    })) << (m_Boxes.empty() ? "" : m_Boxes.back());

    // The type ids titlekit knows are the program's own.
    const struct {
        int16_t id;
        VZCObjectTypeId type;
    } kinds[] = {{1, ObjectTypeIds::BUTTONNormal}, {2, ObjectTypeIds::CollButton},
                 {3, ObjectTypeIds::Button},       {4, ObjectTypeIds::MenuButton},
                 {5, ObjectTypeIds::NoCloseButton}, {6, ObjectTypeIds::BUTTONUPDOWN},
                 {7, ObjectTypeIds::RolloverButton}, {8, ObjectTypeIds::OpTogButObj}};
    // All eight are looked up as VZCButtonNormal, so the picture names and the draw mode are
    // checked on every kind.
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.id);
        auto* button = Find<VZCButtonNormal>(k.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetTypeId().Value(), k.type.Value());
        EXPECT_EQ(button->m_NormalName, "up");
        EXPECT_EQ(button->m_PressedName, "down");
        EXPECT_EQ(button->m_DisabledName, "off");
        EXPECT_EQ(button->m_DrawMode, 1);
    }
    auto* coll = Find<VZCCollButton>(2);
    ASSERT_NE(coll, nullptr);
    // The 0 and -7 passed to CollButtonObject land in m_Shown and m_Value.
    EXPECT_EQ(coll->m_Shown, 0);
    EXPECT_EQ(coll->m_Value, -7);
    // Only ids 3 to 6 were built with ButtonFields, so only they carry its message values.
    for (int16_t id : {3, 4, 5, 6}) {
        SCOPED_TRACE(id);
        auto* button = Find<VZCButton>(id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->m_Shown, 1);
        EXPECT_EQ(button->m_EnableMessage, 11);
        EXPECT_EQ(button->m_HideMessage, 14);
        EXPECT_EQ(button->m_KeepMedia, 1);
    }
    EXPECT_NE(Find<VZCButtonUpDown>(6), nullptr);
    auto* rollover = Find<VZCRolloverButton>(7);
    ASSERT_NE(rollover, nullptr);
    EXPECT_EQ(rollover->m_RollName, "roll");
    EXPECT_NE(Find<VZCOpTogButObj>(8), nullptr);
    // No unexpected message box came up while the records loaded or were read.
    EXPECT_TRUE(m_Boxes.empty());
}

} // namespace
