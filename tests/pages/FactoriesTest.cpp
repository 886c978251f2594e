#include "foundation/VZCTypeIds.h"
#include "media/VZCMediaClip.h"
#include "objects/VZCDisplayObject.h"
#include "pages/Factories.h"
#include "pages/KeywordRegistry.h"
#include "pages/factories/FactoryTable.h"
#include "script/VZCAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace {

// The rows are added before the ids have their values: a row must find the
// value its id has when it is asked for, not the one it had when added.
TEST(CreatorTableTest, RowsFindTheValueTheirIdHasAtLookup) {
    VZCObjectTypeId first{0};
    VZCObjectTypeId second{0};
    using Row = FactoryRow<VZCObjectTypeId, int>;
    CreatorTable<Row> table;
    table.Add({&first, 1});
    table.Add({&second, 2});

    const auto made = [&table](int16_t asked) {
        const Row* row = table.Find(VZCObjectTypeId(asked));
        return row != nullptr ? row->make : 0;
    };
    EXPECT_EQ(made(0), 1) << "before numbering the first row answers";
    first.Set(3);
    second.Set(4);
    const struct {
        int16_t asked;
        int expected; // 0: no row
    } cases[] = {{3, 1}, {4, 2}, {0, 0}, {5, 0}, {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(made(c.asked), c.expected) << c.asked;
}

class FactoriesTest : public ::testing::Test {
protected:
    void SetUp() override { NumberTypeIds(); }
    void TearDown() override { FreeTypeTables(); }
};

// Each subsystem that owns a kind adds its class at start-up; a kind whose
// class no subsystem added would be read as unknown page data.
TEST_F(FactoriesTest, EveryKindBetweenTheBoundsHasItsClass) {
    for (int32_t id = ActionIds::NULL_ACT.Value() + 1; id < ActionIds::LAST_ACT.Value(); ++id) {
        const VZCActionTypeId type(static_cast<int16_t>(id));
        SCOPED_TRACE(ActionKeyword(type));
        std::unique_ptr<VZCAction> made(CreateAction(type));
        ASSERT_NE(made, nullptr);
        std::unique_ptr<VZCAction> copy(CreateActionCopy(type, *made));
        ASSERT_NE(copy, nullptr);
        const VZCAction& original = *made;
        const VZCAction& copied = *copy;
        EXPECT_EQ(typeid(copied), typeid(original));
    }
    for (int32_t id = ObjectTypeIds::NULL_OBJ.Value() + 1; id < ObjectTypeIds::LAST_OBJ.Value(); ++id) {
        const VZCObjectTypeId type(static_cast<int16_t>(id));
        SCOPED_TRACE(ObjectTypeKeyword(type));
        std::unique_ptr<VZCDisplayObjectBase> made(CreateDisplayObject(type));
        EXPECT_NE(made, nullptr);
    }
    for (int32_t id = PlayerKinds::PLAYER_NONE.Value() + 1; id < PlayerKinds::LAST_PLAYER.Value(); ++id) {
        SCOPED_TRACE(id);
        std::unique_ptr<VZCMediaClipBase> made(CreateMediaPlayer(VZCPlayerKindId(static_cast<int16_t>(id))));
        EXPECT_NE(made, nullptr);
    }
}

} // namespace
