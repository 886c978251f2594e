/*
 * Checks a page-id set of a first id plus further ids. MatchesLast tests the last id and Contains
 * tests any id. PathTo returns the prefix ending at an id, or null.
 */
#include "shell/VZCPageIdSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(VZCPageIdSetTest, PathsRunFromTheFirstIdToTheOneAsked) {
    const VZCPageIdSet set(1, {4, 6, 9});
    EXPECT_TRUE(set.MatchesLast(9));
    EXPECT_FALSE(set.MatchesLast(6));
    EXPECT_TRUE(set.Contains(1));
    EXPECT_FALSE(set.Contains(5));
    const VZCPageIdSet* path = set.PathTo(6);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->First(), 1);
    EXPECT_EQ(path->m_Further, (std::vector<int32_t>{4, 6}));
    EXPECT_EQ(set.PathTo(5), nullptr);
    EXPECT_TRUE(VZCPageIdSet(3, {}).MatchesLast(3));
}

} // namespace
