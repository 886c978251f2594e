#include "platform/gdi/HandleTable.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using platform::gdi::HandleTable;

// Handles come in steps of 4 and go in any order; the table must answer as a
// map would through growth, wrap-around and removals from the middle of
// probe chains.
TEST(HandleTableTest, AnswersAsAMapThroughInsertionsAndRemovalsInAnyOrder) {
    HandleTable<std::unique_ptr<int>> table;
    std::map<uintptr_t, int> expected;
    uint32_t random = 12345;
    auto next = [&] { return random = random * 1103515245u + 12345u; };
    uintptr_t handle = 0x40000;
    for (int step = 0; step < 20000; ++step) {
        // Mostly new handles while few live, mostly removals while many do.
        const bool insert = expected.size() < 50 || next() % 100 < 45;
        if (insert) {
            handle += 4 * (1 + next() % 3); // another table takes values in between
            table.Insert(handle, std::make_unique<int>(step));
            expected[handle] = step;
        } else {
            auto it = expected.begin();
            std::advance(it, static_cast<long>(next() % expected.size()));
            std::unique_ptr<int> taken = table.Remove(it->first);
            ASSERT_NE(taken, nullptr);
            EXPECT_EQ(*taken, it->second);
            expected.erase(it);
        }
        if (step % 97 == 0)
            for (const auto& [key, value] : expected) {
                std::unique_ptr<int>* found = table.Find(key);
                ASSERT_NE(found, nullptr) << key;
                EXPECT_EQ(**found, value);
            }
    }
    EXPECT_EQ(table.Find(handle + 4), nullptr);
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Remove(handle + 4), nullptr);
    table.Clear();
    for (const auto& entry : expected)
        EXPECT_EQ(table.Find(entry.first), nullptr);
}

} // namespace
