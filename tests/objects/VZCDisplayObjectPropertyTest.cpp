// The properties every display object answers to scripts and actions: the
// rectangle kept inside its panel, Z order, state and style bits, the
// visible and transparent flags, name and cursor, and their descriptions.
#include "objects/VZCDisplayObject.h"

#include "graphics/VZCHitRegion.h"
#include "shell/VZCCursorList.h"
#include "tests/pages/PageFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Gives each test one object that is both in the panel's list and knows the panel as its owner, so
// property setters have a panel size to check against and a list to reorder.
class VZCDisplayObjectPropertyTest : public pagetesting::PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        // The panel is 200 by 100; the object 40 by 40 at (10, 20).
        m_Object = new VZCDisplayObject;
        m_Object->m_Rect = VZCRect(10, 20, 50, 60);
        // Listing the object in the panel gives the Z-order test a list to move it in; the owner
        // pointer set next is what the setters read to get the panel.
        m_Panel->AddObject(m_Object);
        m_Object->m_Owner = m_Panel;
    }

    // Set in SetUp, so every test starts from the same object at (10, 20)-(50, 60) with Z order 0.
    VZCDisplayObject* m_Object = nullptr;
};

// Left and Top move the whole rectangle and keep its size, while Width and Height move only the
// right or bottom edge. For example, left 160 gives right 160 + 40 = 200, the panel's width, and
// is taken; 161 would give 201 and is refused. The INT32_MAX and INT32_MIN cases check that a sum
// which wraps past 32 bits is still refused and not taken as a small coordinate.
TEST_F(VZCDisplayObjectPropertyTest, TheRectangleStaysInsideThePanel) {
    const struct {
        const char* why;
        int32_t id, value, result;
        // The rectangle expected after the call; every refused case expects the starting rectangle
        // unchanged.
        VZCRect after;
    } cases[] = {
        {"the same left", kPropertyIdLeft, 10, kPropertyOk, VZCRect(10, 20, 50, 60)},
        {"right edge on the panel's width", kPropertyIdLeft, 160, kPropertyOk, VZCRect(160, 20, 200, 60)},
        {"one pixel more", kPropertyIdLeft, 161, kPropertyInvalidCoordinate, VZCRect(10, 20, 50, 60)},
        {"negative", kPropertyIdLeft, -1, kPropertyInvalidCoordinate, VZCRect(10, 20, 50, 60)},
        {"left plus width past 32 bits", kPropertyIdLeft, INT32_MAX, kPropertyInvalidCoordinate,
         VZCRect(10, 20, 50, 60)},
        {"bottom on the panel's height", kPropertyIdTop, 60, kPropertyOk, VZCRect(10, 60, 50, 100)},
        {"top one pixel more", kPropertyIdTop, 61, kPropertyInvalidCoordinate, VZCRect(10, 20, 50, 60)},
        {"top past 32 bits", kPropertyIdTop, INT32_MAX - 5, kPropertyInvalidCoordinate, VZCRect(10, 20, 50, 60)},
        {"width to the panel's edge", kPropertyIdWidth, 190, kPropertyOk, VZCRect(10, 20, 200, 60)},
        {"width one more", kPropertyIdWidth, 191, kPropertyInvalidCoordinate, VZCRect(10, 20, 50, 60)},
        {"width past 32 bits", kPropertyIdWidth, INT32_MAX, kPropertyInvalidCoordinate, VZCRect(10, 20, 50, 60)},
        {"no width", kPropertyIdWidth, 0, kPropertyOk, VZCRect(10, 20, 10, 60)},
        {"height to the panel's edge", kPropertyIdHeight, 80, kPropertyOk, VZCRect(10, 20, 50, 100)},
        {"height one more", kPropertyIdHeight, 81, kPropertyInvalidCoordinate, VZCRect(10, 20, 50, 60)},
        {"negative height", kPropertyIdHeight, INT32_MIN, kPropertyInvalidCoordinate, VZCRect(10, 20, 50, 60)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Reset for each case, so a successful move in one case does not change the starting point
        // of the next.
        m_Object->m_Rect = VZCRect(10, 20, 50, 60);
        EXPECT_EQ(m_Object->SetIntProperty(c.id, c.value), c.result);
        EXPECT_EQ(m_Object->GetRect(), c.after);
        // The getter must overwrite the -7, and reading succeeds even after a refused set.
        int32_t value = -7;
        EXPECT_EQ(m_Object->GetIntProperty(c.id, &value), kPropertyOk);
        // Only a taken value must read back exactly: width 190 is stored as right 200 and still
        // reads back as 190. After a refusal the read gives the old coordinate, which is not
        // checked here.
        if (c.result == kPropertyOk) {
            EXPECT_EQ(value, c.value);
        }
    }
}

// The second object has Z order 5 and the fixture's object has 0, so the fixture's object comes
// first in the panel's list. The limits are ±30000: 30001 and -30001 are refused and leave the Z
// order at 0. Setting 30000 moves the object to the end of the list and -30000 moves it back to
// the front. A count of 2 shows that moving does not add a second entry.
TEST_F(VZCDisplayObjectPropertyTest, ZOrderIsBoundedAndReordersThePanel) {
    auto* above = new VZCDisplayObject;
    above->m_ZOrder = 5;
    m_Panel->AddObject(above);
    // The list is in Z order, lowest first, so this holds before any set.
    ASSERT_EQ(m_Panel->Objects().First(), m_Object);

    EXPECT_EQ(m_Object->SetIntProperty(kPropertyIdZOrder, 30001), kPropertyInvalidParameter);
    EXPECT_EQ(m_Object->SetIntProperty(kPropertyIdZOrder, -30001), kPropertyInvalidParameter);
    EXPECT_EQ(m_Object->GetZOrder(), 0);
    EXPECT_EQ(m_Object->SetIntProperty(kPropertyIdZOrder, 30000), kPropertyOk);
    EXPECT_EQ(m_Panel->Objects().First(), above) << "drawn first now";
    EXPECT_EQ(m_Panel->Objects().Last(), m_Object);
    EXPECT_EQ(m_Object->SetIntProperty(kPropertyIdZOrder, -30000), kPropertyOk);
    EXPECT_EQ(m_Panel->Objects().First(), m_Object);
    EXPECT_EQ(m_Panel->Objects().Count(), 2);
    int32_t z = 0;
    EXPECT_EQ(m_Object->GetIntProperty(kPropertyIdZOrder, &z), kPropertyOk);
    EXPECT_EQ(z, -30000);
}

// In these cases only 1 sets a flag, and 2, 3, 5, 256 and -1 all clear it, so the bits and the two
// fields hold only 0 or 1. The rows build on each other because nothing is reset between them. For
// example, the NoRefresh row expects AlwaysActive | NoRefresh because the row before it set
// AlwaysActive.
TEST_F(VZCDisplayObjectPropertyTest, LogicalValuesAreStoredAsZeroOrOne) {
    // The 7 lasts through every row that does not touch Visible. This shows that the other setters
    // leave m_Visible as it is; only a Visible set writes 0 or 1.
    m_Object->m_Visible = 7; // as a record may give it
    const struct {
        const char* why;
        int32_t id;
        // `read` is what the getter answers and can differ from `value`: PolyRegion set to 1
        // without a hit region reads 0 and sets no style bit.
        VZCBool value, read;
        uint32_t state, style;
        int16_t visible, transparent;
    } cases[] = {
        {"Disabled", kPropertyIdDisabled, 1, 1, kStateDisabled, 0, 7, 0},
        {"Selected by 2 clears", kPropertyIdSelected, 2, 0, kStateDisabled, 0, 7, 0},
        {"Disabled cleared by -1", kPropertyIdDisabled, -1, 0, 0, 0, 7, 0},
        {"OverButton", kPropertyIdOverButton, 1, 1, kStateOverButton, 0, 7, 0},
        {"AlwaysActive", kPropertyIdAlwaysActive, 1, 1, kStateOverButton, kStyleAlwaysActive, 7, 0},
        {"NoRefresh", kPropertyIdNoRefresh, 1, 1, kStateOverButton, kStyleAlwaysActive | kStyleNoRefresh, 7, 0},
        {"AlwaysActive by 3 clears", kPropertyIdAlwaysActive, 3, 0, kStateOverButton, kStyleNoRefresh, 7, 0},
        {"Visible by 5 hides", kPropertyIdVisible, 5, 0, kStateOverButton, kStyleNoRefresh, 0, 0},
        {"Visible", kPropertyIdVisible, 1, 1, kStateOverButton, kStyleNoRefresh, 1, 0},
        {"Transparent", kPropertyIdTransparent, 1, 1, kStateOverButton, kStyleNoRefresh, 1, 1},
        {"Transparent by 256 clears", kPropertyIdTransparent, 256, 0, kStateOverButton, kStyleNoRefresh, 1, 0},
        {"PolyRegion without a region", kPropertyIdPolyRegion, 1, 0, kStateOverButton, kStyleNoRefresh, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(m_Object->SetBoolProperty(c.id, c.value), kPropertyOk);
        // -1 is none of the expected answers, so a getter that writes nothing fails the check.
        VZCBool read = -1;
        EXPECT_EQ(m_Object->GetBoolProperty(c.id, &read), kPropertyOk);
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(m_Object->GetState(), c.state);
        EXPECT_EQ(m_Object->GetStyle(), c.style);
        EXPECT_EQ(m_Object->m_Visible, c.visible);
        EXPECT_EQ(m_Object->m_Transparent, c.transparent);
    }
    // With a hit region the object can go by it, and back.
    m_Object->m_HitRegion = new VZCHitRegion;
    // With a region present, 1 sets kStylePolyRegion, and 2 clears it as it does the other flags.
    EXPECT_EQ(m_Object->SetBoolProperty(kPropertyIdPolyRegion, 1), kPropertyOk);
    EXPECT_TRUE(m_Object->TestStyle(kStylePolyRegion));
    EXPECT_EQ(m_Object->SetBoolProperty(kPropertyIdPolyRegion, 2), kPropertyOk);
    EXPECT_FALSE(m_Object->TestStyle(kStylePolyRegion));
}

// SetCursorName takes any name, but the Cursor property only takes names found in the title's
// cursor list. The match ignores case and stores the list's own spelling, so "hAND" becomes
// "Hand". Setting an unknown name or null still answers OK and keeps the cursor as it was.
TEST_F(VZCDisplayObjectPropertyTest, NameAndCursor) {
    // "Hand" is the only cursor the title knows; "Arrow", set directly below, is not in the list.
    m_Title->GetCursorList().Append(new VZCCursorEntry("Hand", nullptr));
    m_Object->SetCursorName("Arrow");
    VZCString text;
    EXPECT_EQ(m_Object->GetStringProperty(kPropertyIdName, &text), kPropertyOk);
    EXPECT_EQ(text, "m_Name");
    // The name cannot be set while running, and the object keeps it.
    EXPECT_EQ(m_Object->SetStringProperty(kPropertyIdName, "Bone"), kPropertyReadOnlyRunning);

    EXPECT_EQ(m_Object->SetStringProperty(kPropertyIdCursor, "Magnifier"), kPropertyOk);
    EXPECT_EQ(m_Object->GetCursorName(), "Arrow") << "a cursor the title lacks is not taken";
    EXPECT_EQ(m_Object->SetStringProperty(kPropertyIdCursor, "hAND"), kPropertyOk);
    EXPECT_EQ(m_Object->GetCursorName(), "Hand");
    EXPECT_EQ(m_Object->SetStringProperty(kPropertyIdCursor, nullptr), kPropertyOk);
    EXPECT_EQ(m_Object->GetStringProperty(kPropertyIdCursor, &text), kPropertyOk);
    EXPECT_EQ(text, "Hand");
}

TEST_F(VZCDisplayObjectPropertyTest, WrongTypesUnknownIdsAndNoPlaceForTheAnswer) {
    VZCString text;
    int32_t value = 0;
    VZCBool flag = 0;
    // The calls run in order while the array is built, before any check. The loop below only
    // compares the answers.
    const struct {
        const char* why;
        int32_t result, expected;
    } cases[] = {
        {"string of an integer", m_Object->GetStringProperty(kPropertyIdLeft, &text), kPropertyWrongType},
        {"string set of a logical", m_Object->SetStringProperty(kPropertyIdVisible, "1"), kPropertyWrongType},
        {"string of an unknown id", m_Object->GetStringProperty(99, &text), kPropertyUnknown},
        {"integer of an unknown id", m_Object->GetIntProperty(99, &value), kPropertyUnknown},
        {"integer set of an unknown id", m_Object->SetIntProperty(99, 1), kPropertyUnknown},
        {"logical of an unknown id", m_Object->GetBoolProperty(99, &flag), kPropertyUnknown},
        {"logical set of an unknown id", m_Object->SetBoolProperty(99, 1), kPropertyUnknown},
        {"integer without a place", m_Object->GetIntProperty(kPropertyIdTop, nullptr), kPropertyInvalidParameter},
        {"logical without a place", m_Object->GetBoolProperty(kPropertyIdVisible, nullptr),
         kPropertyInvalidParameter},
        {"string without a place", m_Object->GetStringProperty(kPropertyIdName, nullptr), kPropertyInvalidParameter},
        {"unknown id without a place", m_Object->GetIntProperty(99, nullptr), kPropertyUnknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.result, c.expected);
    }
}

// Each description gives the property's kind and a number for its name. Highlight, Transparent and
// PolyRegion take logical sets in the test above, yet here they describe as unknown with name -1.
TEST_F(VZCDisplayObjectPropertyTest, DescriptionsGiveKindAndNameString) {
    const struct {
        int32_t id, kind, name;
    } cases[] = {
        {kPropertyIdLeft, kPropertyTypeInteger, 1300},
        {kPropertyIdHeight, kPropertyTypeInteger, 1303},
        {kPropertyIdDisabled, kPropertyTypeLogical, 1307},
        {kPropertyIdNoRefresh, kPropertyTypeLogical, 1320},
        {kPropertyIdName, kPropertyTypeString, 1322},
        {kPropertyIdZOrder, kPropertyTypeInteger, 1328},
        {kPropertyIdVisible, kPropertyTypeLogical, 1329},
        {kPropertyIdCursor, kPropertyTypeString, 1333},
        {kPropertyIdHighlight, kPropertyTypeUnknown, -1},
        {kPropertyIdTransparent, kPropertyTypeUnknown, -1},
        {kPropertyIdPolyRegion, kPropertyTypeUnknown, -1},
        {0, kPropertyTypeUnknown, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Starts at -1, so the undescribed ids pass whether the call writes -1 or leaves the value
        // alone.
        int32_t name = -1;
        EXPECT_EQ(m_Object->DescribeProperty(c.id, &name), c.kind);
        EXPECT_EQ(name, c.name);
        // Leaving out the place for the name must not change the kind returned.
        EXPECT_EQ(m_Object->DescribeProperty(c.id, nullptr), c.kind);
    }
}

} // namespace
