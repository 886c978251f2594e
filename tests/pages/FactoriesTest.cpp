#include "foundation/VZCTypeIds.h"
#include "pages/factories/FactoryTable.h"

#include <gtest/gtest.h>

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

} // namespace
