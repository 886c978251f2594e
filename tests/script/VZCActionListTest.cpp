/*
 * Action lists are read from big-endian bytes: a 16-bit count, then each action's 16-bit id and
 * its parameters, where DISABLE (19) carries one 16-bit action type. Reading stops at the first
 * action that does not read, and keeps the actions read before it. A DISABLE whose type names no
 * action is logged as [1126] but kept, and running it disables nothing. Equals compares lists by
 * the action objects they share, not by their parameters.
 */
#include "script/VZCActionList.h"

#include "foundation/VZCBinaryStream.h"
#include "script/actions/VZCDisableAction.h"
#include "tests/script/ScriptFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Be16 from the fixture writes the high byte first.
class VZCActionListTest : public ScriptFixture {
protected:
    // DISABLE (19) with its action type id.
    static std::string Disable(int type) { return Be16(19) + Be16(type); }
};

TEST_F(VZCActionListTest, ReadsActionsInOrderWithTheirOwner) {
    // A count of 2, two DISABLEs, then four spare bytes. The list reads exactly the counted
    // actions and leaves "tail" unread. Types 8 and 13 come back as PLAYWAVE and HELP.
    const std::string bytes = Be16(2) + Disable(8) + Disable(13) + "tail";
    VZCBinaryStream stream(bytes.data(), bytes.size());
    VZCActionList list;
    VZCComponent owner;
    ASSERT_TRUE(list.Read(stream, &owner));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(stream.Remaining(), 4);
    auto* first = dynamic_cast<VZCDisableAction*>(list.GetAt(0));
    auto* second = dynamic_cast<VZCDisableAction*>(list.GetAt(1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetTypeId(), ActionIds::DISABLE);
    EXPECT_EQ(first->m_ActionType, ActionIds::PLAYWAVE);
    EXPECT_EQ(second->m_ActionType, ActionIds::HELP);

    // A zero count reads successfully, even with no owner, and gives an empty list.
    const std::string empty = Be16(0);
    VZCBinaryStream emptyStream(empty.data(), empty.size());
    VZCActionList none;
    EXPECT_TRUE(none.Read(emptyStream, nullptr));
    EXPECT_EQ(none.Count(), 0);
}

TEST_F(VZCActionListTest, TheFirstBadActionEndsTheList) {
    const struct {
        const char* why;
        std::string bytes;
        int32_t kept;
        bool invalidAction;
    } cases[] = {
        {"no count", "", 0, false},
        {"negative count", Be16(-1) + Disable(8), 0, false},
        {"count beyond the bytes", Be16(3) + Disable(8), 0, false},
        // The bytes after an unknown id are not taken for more actions:
        // they would read as DISABLE of PLAYWAVE.
        {"unknown id (the list's end marker, no action)", Be16(2) + Be16(39) + Disable(8), 0, true},
        {"id outside the list", Be16(2) + Disable(8) + Be16(40) + Be16(0), 1, true},
        {"negative id", Be16(1) + Be16(-3) + Be16(0), 0, true},
        {"parameter cut", Be16(2) + Disable(8) + Be16(19) + "\x01", 1, false},
    };
    // Each bad input makes Read fail and leaves the stream in its failed state. [1126] is logged
    // only when an action id is out of range or negative, not when the count is missing or wrong
    // or a parameter is cut short.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        VZCBinaryStream stream(c.bytes.data(), c.bytes.size());
        VZCActionList list;
        EXPECT_FALSE(list.Read(stream, nullptr));
        EXPECT_FALSE(static_cast<bool>(stream));
        EXPECT_EQ(list.Count(), c.kept);
        EXPECT_EQ(Log().find("[1126]") != std::string::npos, c.invalidAction);
        // Each case starts with an empty log.
        m_Engine.Program().Write("error.log", "");
    }
}

// DISABLE of an id that names no action is logged and kept: the list reads
// on, and running it switches nothing off, neither by type nor the opening
// sounds.
TEST_F(VZCActionListTest, ADisableOfNoActionIsLoggedAndSwitchesNothingOff) {
    // None of these types names an action: 39 and 40 lie at and past the end, and -1 and 32767 are
    // out of range.
    for (const int type : {39, 40, -1, 32767}) {
        SCOPED_TRACE(type);
        m_Engine.Program().Write("error.log", "");
        const std::string bytes = Be16(3) + Disable(8) + Disable(type) + Disable(13);
        VZCBinaryStream stream(bytes.data(), bytes.size());
        VZCActionList list;
        ASSERT_TRUE(list.Read(stream, nullptr));
        EXPECT_EQ(stream.Remaining(), 0);
        ASSERT_EQ(list.Count(), 3);
        EXPECT_NE(Log().find("[1126]"), std::string::npos) << Log();
        auto* odd = dynamic_cast<VZCDisableAction*>(list.GetAt(1));
        ASSERT_NE(odd, nullptr);
        EXPECT_EQ(odd->m_ActionType.Value(), type);
        EXPECT_TRUE(odd->Invoke());
        EXPECT_TRUE(odd->Perform());
        // After Invoke and Perform, no type from 0 up to LAST_ACT is disabled, and on_open is not
        // suppressed.
        for (int16_t id = 0; id < ActionIds::LAST_ACT.Value(); ++id)
            EXPECT_FALSE(IsActionTypeDisabled(VZCActionTypeId(id))) << id;
        EXPECT_FALSE(IsEventSuppressed(EventIds::on_open));
    }
}

TEST_F(VZCActionListTest, ListsAreEqualWhenTheyShareTheirActions) {
    const std::string bytes = Be16(1) + Disable(8);
    VZCBinaryStream a(bytes.data(), bytes.size()), b(bytes.data(), bytes.size());
    VZCActionList first, second;
    ASSERT_TRUE(first.Read(a, nullptr));
    ASSERT_TRUE(second.Read(b, nullptr));
    EXPECT_TRUE(first.Equals(first));
    EXPECT_FALSE(first.Equals(second)); // same parameters, other objects

    // With element ownership off, this list holds first's action without owning it, so both lists
    // point to the same object.
    VZCActionList sharing;
    sharing.SetOwnsElements(0);
    sharing.Append(first.First());
    EXPECT_TRUE(first.Equals(sharing));
    // The same action appended twice gives a different count, so the lists are no longer equal.
    sharing.Append(first.First());
    EXPECT_FALSE(first.Equals(sharing));
    // Two empty lists compare equal.
    VZCActionList empty, alsoEmpty;
    EXPECT_TRUE(empty.Equals(alsoEmpty));
}

} // namespace
