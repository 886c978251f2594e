/*
 * Tests of reading event tables from a big-endian stream: a count, then entries of an event id, an
 * action count and the actions. Reading adds handlers to a list in stream order. An entry whose id
 * names no event is read whole, logged and left out. A failed entry ends the read, keeps the
 * entries before it and leaves the stream failed.
 */
#include "script/VZCEventHandler.h"

#include "foundation/VZCBinaryStream.h"
#include "script/VZCActionList.h"
#include "tests/script/ScriptFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class VZCEventHandlerTest : public ScriptFixture {
protected:
    // An entry for the event with DISABLE actions for the given action types.
    static std::string Entry(int event, std::initializer_list<int> disabled) {
        // Each action is the word 19 followed by the type word.
        std::string bytes = Be16(event) + Be16(static_cast<int>(disabled.size()));
        for (int type : disabled)
            bytes += Be16(19) + Be16(type);
        return bytes;
    }
};

TEST_F(VZCEventHandlerTest, ATableKeepsItsEntriesInStreamOrder) {
    // Entries for the same event stay separate and keep their stream order.
    const std::string bytes = Be16(3) + Entry(1, {8}) + Entry(5, {}) + Entry(1, {13, 16});
    VZCBinaryStream stream(bytes.data(), bytes.size());
    VZCComponent owner;
    // The handlers go into the owner's list of children.
    ASSERT_TRUE(VZCEventTable::Read(stream, owner.Children(), &owner));
    EXPECT_EQ(stream.Remaining(), 0);
    ASSERT_EQ(owner.Children().Count(), 3);
    VZCEventHandler* entry = VZCEventTable::First(owner.Children());
    const struct {
        VZCEventId event;
        int32_t actions;
    } expected[] = {{EventIds::on_click, 1}, {EventIds::on_open, 0}, {EventIds::on_click, 2}};
    for (const auto& e : expected) {
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->m_EventId, e.event);
        ASSERT_NE(entry->m_Actions, nullptr);
        EXPECT_EQ(entry->m_Actions->Count(), e.actions);
        entry = VZCEventTable::Next(owner.Children(), entry);
    }
    EXPECT_EQ(entry, nullptr);
}

// An entry for an id that no event has is read whole (its actions too, so
// the table reads on in step), logged and left out.
TEST_F(VZCEventHandlerTest, AnEntryOfNoEventIsLeftOutAndTheTableReadsOn) {
    for (const int odd : {36, 37, -1, 32767}) {
        SCOPED_TRACE(odd);
        // Clearing the error log lets each case count only its own messages.
        m_Engine.Program().Write("error.log", "");
        // The two entries with no event, one of them carrying two actions, are skipped, leaving 2
        // of the 4.
        const std::string bytes = Be16(4) + Entry(6, {}) + Entry(odd, {8, 13}) + Entry(1, {16}) + Entry(odd, {});
        VZCBinaryStream stream(bytes.data(), bytes.size());
        VZCObjectList table;
        ASSERT_TRUE(VZCEventTable::Read(stream, table, nullptr));
        EXPECT_EQ(stream.Remaining(), 0);
        ASSERT_EQ(table.Count(), 2);
        EXPECT_EQ(VZCEventTable::First(table)->m_EventId, EventIds::on_close);
        VZCEventHandler* second = VZCEventTable::Next(table, VZCEventTable::First(table));
        EXPECT_EQ(second->m_EventId, EventIds::on_click);
        ASSERT_NE(second->m_Actions, nullptr);
        EXPECT_EQ(second->m_Actions->Count(), 1);
        const std::string log = Log();
        const std::string message = "[1406]: Event table: event " + std::to_string(odd) + " is not an event";
        const size_t first = log.find(message);
        EXPECT_NE(first, std::string::npos) << log;
        EXPECT_NE(log.find(message, first + 1), std::string::npos) << "each entry is reported";
    }
}

TEST_F(VZCEventHandlerTest, AFailedEntryEndsTheTableAndTheEntriesBeforeItStay) {
    const struct {
        const char* why;
        std::string bytes;
        int32_t kept;
    } cases[] = {
        {"no count", "", 0},
        {"negative count", Be16(-2) + Entry(1, {}), 0},
        {"count beyond the bytes", Be16(2) + Entry(1, {}), 0},
        {"unknown action", Be16(2) + Entry(1, {8}) + Be16(2) + Be16(1) + Be16(39) + Be16(0) + Entry(1, {}), 1},
        {"entry cut", Be16(2) + Entry(1, {}) + Entry(2, {8}).substr(0, 5) + std::string(2, '\0'), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        VZCBinaryStream stream(c.bytes.data(), c.bytes.size());
        VZCObjectList table;
        EXPECT_FALSE(VZCEventTable::Read(stream, table, nullptr));
        // A failed read also leaves the stream in its failed state.
        EXPECT_FALSE(static_cast<bool>(stream));
        EXPECT_EQ(table.Count(), c.kept);
    }

    // An entry that fails is left without actions.
    const std::string bad = Be16(1) + Be16(1) + Be16(2) + Be16(0);
    VZCBinaryStream stream(bad.data(), bad.size());
    VZCEventHandler entry;
    EXPECT_FALSE(entry.Read(stream, nullptr));
    EXPECT_EQ(entry.m_Actions, nullptr);
}

} // namespace
