/*
 * Reads a CHANGESYSVIEW action's four parameter bytes as a big-endian page id and keeps its owner.
 * With no title, Perform succeeds and changes nothing. CreateActionCopy copies the id, and two
 * bytes fail to read.
 */
#include "script/actions/VZCChangeSysViewAction.h"

#include "foundation/VZCBinaryStream.h"
#include "pages/Factories.h"
#include "pages/KeywordRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(VZCChangeSysViewActionTest, ReadsItsPageAndWithoutASystemViewDoesNothing) {
    NumberTypeIds();
    const std::string bytes("\x00\x01\x02\x03", 4);
    VZCBinaryStream stream(bytes.data(), bytes.size());
    VZCChangeSysViewAction action;
    int owner = 0;
    // The owner is a made-up pointer that is only stored and compared here.
    auto* component = reinterpret_cast<VZCComponent*>(&owner);
    ASSERT_TRUE(action.ReadParams(stream, component));
    EXPECT_EQ(action.m_PageId, 0x00010203);
    EXPECT_EQ(action.GetOwner(), component);
    EXPECT_TRUE(action.Perform()) << "no title, no view";
    std::unique_ptr<VZCAction> copy(CreateActionCopy(ActionIds::ChangeSysView, action));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(static_cast<VZCChangeSysViewAction*>(copy.get())->m_PageId, 0x00010203);

    const std::string cut("\x00\x01", 2);
    VZCBinaryStream shortStream(cut.data(), cut.size());
    VZCChangeSysViewAction failed;
    EXPECT_FALSE(failed.ReadParams(shortStream, nullptr));
    // The copy is released before FreeTypeTables, which pairs with NumberTypeIds at the start.
    copy.reset();
    FreeTypeTables();
}

} // namespace
