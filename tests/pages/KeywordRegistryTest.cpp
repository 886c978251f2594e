/*
 * Checks the keyword registry that NumberTypeIds fills and FreeTypeTables clears: the positions
 * each id list receives, name look-ups in both directions, the mapping between transition codes
 * and indices, and the per-id flag and subscription tables. Each test runs between a numbering in
 * SetUp and a freeing in TearDown, so the tables are built anew for every test.
 */
#include "foundation/VZCList.h"
#include "pages/KeywordRegistry.h"
#include "script/VZCSubscription.h"

#include <gtest/gtest.h>

namespace {

class KeywordRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { NumberTypeIds(); }
    void TearDown() override { FreeTypeTables(); }
};

TEST_F(KeywordRegistryTest, EveryListGetsItsPositions) {
    const struct {
        const char* what;
        int32_t value;
        int32_t expected;
    } cases[] = {
        {"OPENPAGE", ActionIds::OPENPAGE.Value(), 1},
        {"STOPWAVE second", ActionIds::STOPWAVE_2.Value(), 20},
        {"AmbientSound", ActionIds::AmbientSound.Value(), 38},
        {"LAST_ACT", ActionIds::LAST_ACT.Value(), 39},
        {"on_click", EventIds::on_click.Value(), 1},
        {"blank event", EventIds::EVT_BLANK.Value(), 4},
        {"on_select20", EventIds::on_select20.Value(), 26},
        {"on_activateapp", EventIds::on_activateapp.Value(), 31},
        {"LAST_EVT", EventIds::LAST_EVT.Value(), 36},
        {"Button", ObjectTypeIds::Button.Value(), 1},
        {"XRayMenuItem", ObjectTypeIds::XRayMenuItem.Value(), 41},
        {"LAST_OBJ", ObjectTypeIds::LAST_OBJ.Value(), 42},
        {"Display", PanelTypeIds::Display.Value(), 1},
        {"LAST_PANEL", PanelTypeIds::LAST_PANEL.Value(), 10},
        {"POPUP_PAGE", PageTypeIds::POPUP_PAGE.Value(), 1},
        {"BASE_PAGE", PageTypeIds::BASE_PAGE.Value(), 2},
        {"LAST_PAGE", PageTypeIds::LAST_PAGE.Value(), 9},
        {"player none", PlayerKinds::PLAYER_NONE.Value(), 0},
        {"QuickTime", PlayerKinds::PLAYER_QUICKTIME.Value(), 3},
        {"player bound", PlayerKinds::LAST_PLAYER.Value(), 4},
    };
    // Each bound lies one past its list's last entry, for example AmbientSound at 38 and LAST_ACT
    // at 39, while player kinds start from PLAYER_NONE at 0.
    for (const auto& c : cases)
        EXPECT_EQ(c.value, c.expected) << c.what;
}

TEST_F(KeywordRegistryTest, LookupsIgnoreCaseAndTakeTheFirstMatch) {
    // Case is ignored, and "StopPics" gives 11, the first of the two positions sharing that
    // keyword, not 21.
    EXPECT_EQ(FindActionTypeByName("stopwave"), ActionIds::STOPWAVE);
    EXPECT_EQ(FindActionTypeByName("StopPics").Value(), 11);
    EXPECT_EQ(FindActionTypeByName("NULL_ACT").Value(), 0);
    EXPECT_EQ(FindActionTypeByName("LAST_ACT"), ActionIds::LAST_ACT); // the bound is never matched
    // Unknown action names give the LAST_ACT bound, while unknown event names give NULL_EVT, so
    // the not-found value differs from list to list.
    EXPECT_EQ(FindActionTypeByName("nosuch"), ActionIds::LAST_ACT);
    EXPECT_EQ(FindEventByName("ON_CLICK"), EventIds::on_click);
    EXPECT_EQ(FindEventByName("nosuch"), EventIds::NULL_EVT);
    EXPECT_EQ(FindObjectTypeByName("button"), ObjectTypeIds::Button);
    EXPECT_EQ(FindObjectTypeByName("LAST_OBJ"), ObjectTypeIds::LAST_OBJ);
    EXPECT_EQ(FindPanelTypeByName("vrpanel"), PanelTypeIds::VRPanel);
    EXPECT_EQ(FindPanelTypeByName("nosuch"), PanelTypeIds::LAST_PANEL);
    EXPECT_EQ(FindPageTypeByName("base_page"), PageTypeIds::BASE_PAGE);
    // A null name is accepted and yields the LAST_PAGE bound.
    EXPECT_EQ(FindPageTypeByName(nullptr), PageTypeIds::LAST_PAGE);
    EXPECT_STREQ(ActionKeyword(ActionIds::STOPWAVE_2), "STOPWAVE");
    // Positions past the bound, or negative ones, give a null keyword.
    EXPECT_EQ(ActionKeyword(VZCActionTypeId(40)), nullptr);
    EXPECT_EQ(ActionKeyword(VZCActionTypeId(-1)), nullptr);
}

TEST_F(KeywordRegistryTest, Transitions) {
    // Name and code look-ups return the transition's index, or -1 when nothing matches;
    // GetTransitionCode goes back from index to code and gives 0 for an index out of range: index
    // 2 has code 4, index 3 has code 5.
    EXPECT_EQ(FindTransitionByName("WipeLeft"), 2);
    EXPECT_EQ(FindTransitionByName("dissolve"), -1);
    EXPECT_EQ(FindTransitionByCode(4), 2);
    EXPECT_EQ(FindTransitionByCode(2), -1);
    EXPECT_EQ(FindTransitionByCode(100), -1);
    EXPECT_EQ(GetTransitionCode(-1), 0);
    EXPECT_EQ(GetTransitionCode(3), 5);
    EXPECT_EQ(GetTransitionCode(4), 0);
}

TEST_F(KeywordRegistryTest, FlagTablesIgnoreIdsOutsideThem) {
    EXPECT_FALSE(IsActionTypeDisabled(ActionIds::PLAYWAVE));
    DisableActionType(ActionIds::PLAYWAVE);
    EXPECT_TRUE(IsActionTypeDisabled(ActionIds::PLAYWAVE));
    EnableActionType(ActionIds::PLAYWAVE);
    EXPECT_FALSE(IsActionTypeDisabled(ActionIds::PLAYWAVE));
    // Out-of-range ids, including LAST_ACT's own 39, are ignored by both the setter and the
    // getter, so disabling one leaves it reported as enabled.
    for (int16_t bad : {int16_t(-1), int16_t(39), int16_t(32767)}) {
        DisableActionType(VZCActionTypeId(bad));
        EXPECT_FALSE(IsActionTypeDisabled(VZCActionTypeId(bad)));
    }
    SuppressEvent(EventIds::on_rollover);
    EXPECT_TRUE(IsEventSuppressed(EventIds::on_rollover));
    EXPECT_FALSE(IsEventSuppressed(EventIds::on_click));
    SuppressEvent(EventIds::LAST_EVT); // 36 has no entry
    EXPECT_FALSE(IsEventSuppressed(EventIds::LAST_EVT));
    // Event subscriptions reach up to 35, the last position before the bound of 36.
    EXPECT_NE(EventSubscriptions(0, VZCEventId(35)), nullptr);
    EXPECT_EQ(EventSubscriptions(0, EventIds::LAST_EVT), nullptr);
    // The first argument matters too: 1 gives a list for CHANGEPAGE in the next test, while 2
    // gives none for OPENPAGE.
    EXPECT_EQ(ActionSubscriptions(2, ActionIds::OPENPAGE), nullptr);
    EXPECT_EQ(LookupTypeTable(ObjectTypeIds::Button), 0);
    EXPECT_EQ(LookupTypeTable(VZCObjectTypeId(-5)), 0);
}

TEST_F(KeywordRegistryTest, FreeingDeletesSubscriptionRecordsAndSwitchesTablesOff) {
    ActionSubscriptions(1, ActionIds::CHANGEPAGE)->Append(new VZCSubscription);
    DisableActionType(ActionIds::HELP);
    FreeTypeTables(); // the sanitizer build sees a leak or double free here
    // After freeing, queries answer as if nothing had been numbered: flags read false and
    // subscription look-ups give null rather than the old list.
    EXPECT_FALSE(TypeIdsNumbered());
    EXPECT_FALSE(IsActionTypeDisabled(ActionIds::HELP));
    EXPECT_EQ(ActionSubscriptions(1, ActionIds::CHANGEPAGE), nullptr);
    NumberTypeIds();
    EXPECT_FALSE(IsActionTypeDisabled(ActionIds::HELP)); // fresh tables start cleared
}

} // namespace

namespace {

// Every entry of every list: the keyword at each position, and the look-up of
// that keyword gives the position back (the second STOPWAVE and STOPPICS
// give the first; the upper bound is never matched).
TEST_F(KeywordRegistryTest, EveryKeywordHasItsPositionInItsList) {
    for (int16_t v = 0; v < ActionIds::LAST_ACT.Value(); ++v) {
        const char* keyword = ActionKeyword(VZCActionTypeId(v));
        // The ASSERT stops at the first missing keyword, since the look-up below would otherwise
        // be handed a null name.
        ASSERT_NE(keyword, nullptr) << v;
        const int16_t expected = v == 20 ? 10 : v == 21 ? 11 : v;
        EXPECT_EQ(FindActionTypeByName(keyword).Value(), expected) << keyword;
    }
    for (int16_t v = 0; v < EventIds::LAST_EVT.Value(); ++v) {
        const char* keyword = EventKeyword(VZCEventId(v));
        ASSERT_NE(keyword, nullptr) << v;
        EXPECT_EQ(FindEventByName(keyword).Value(), v) << keyword;
    }
    for (int16_t v = 0; v < ObjectTypeIds::LAST_OBJ.Value(); ++v) {
        const char* keyword = ObjectTypeKeyword(VZCObjectTypeId(v));
        ASSERT_NE(keyword, nullptr) << v;
        EXPECT_EQ(FindObjectTypeByName(keyword).Value(), v) << keyword;
    }
    for (int16_t v = 0; v < PanelTypeIds::LAST_PANEL.Value(); ++v) {
        const char* keyword = PanelTypeKeyword(VZCPanelTypeId(v));
        ASSERT_NE(keyword, nullptr) << v;
        EXPECT_EQ(FindPanelTypeByName(keyword).Value(), v) << keyword;
    }
    for (int16_t v = 0; v < PageTypeIds::LAST_PAGE.Value(); ++v) {
        const char* keyword = PageTypeKeyword(VZCPageTypeId(v));
        ASSERT_NE(keyword, nullptr) << v;
        EXPECT_EQ(FindPageTypeByName(keyword).Value(), v) << keyword;
    }
    // The blank event's keyword is a single space, and the loop above already shows it looks up
    // back to its own position.
    EXPECT_STREQ(EventKeyword(EventIds::EVT_BLANK), " ");
    EXPECT_STREQ(ObjectTypeKeyword(ObjectTypeIds::LAST_OBJ), "LAST_OBJ");
    // LAST_OBJ is 42, so 43 is the first position with no keyword, while the bound itself has one.
    EXPECT_EQ(ObjectTypeKeyword(VZCObjectTypeId(43)), nullptr);
}

} // namespace
