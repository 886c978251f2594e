#include "quiz/VZCQuizRecord.h"

#include "foundation/VZCBinaryStream.h"
#include "tools/titlekit/TitleWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string Be16(int v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }
std::string Be32(int64_t v) { return Be16(static_cast<int>(v >> 16)) + Be16(static_cast<int>(v & 0xFFFF)); }

std::string Slots(int count) {
    std::string out = Be16(count);
    for (int i = 0; i < count; ++i)
        out += Be16(i % 3) + Be32(1000 + i) + Be32(2000 + i);
    return out;
}

std::string Plan(int count) {
    std::string out = Be16(count);
    for (int i = 0; i < count; ++i)
        out += Be16(i % 3) + Be16(10 * i) + Be16(-i);
    return out;
}

TEST(VZCQuizRecordTest, LoadsTheBankAndThePlan) {
    const std::string bytes = Slots(2) + Plan(3) + "tail";
    VZCBinaryStream stream(bytes.data(), bytes.size());
    auto record = std::make_unique<VZCQuizRecord>();
    ASSERT_TRUE(record->LoadQuizRecord(stream));
    EXPECT_EQ(stream.Remaining(), 4);
    EXPECT_EQ(record->SlotCount(), 2);
    EXPECT_EQ(record->m_Slots[1].m_GroupId, 1);
    EXPECT_EQ(record->m_Slots[1].m_PageId, 1001);
    EXPECT_EQ(record->m_Slots[1].m_HelpReference, 2001);
    EXPECT_EQ(record->m_Slots[2].m_PageId, 0); // slots not read stay empty
    EXPECT_EQ(record->PlanCount(), 3);
    EXPECT_EQ(record->m_Plan[2].m_X, 20);
    EXPECT_EQ(record->m_Plan[2].m_Y, -2);
    EXPECT_EQ(record->m_PrevGroup, -1);
    EXPECT_EQ(record->m_Score, 0);

    // The writer's form: 300 questions, the unused ones empty.
    titlekit::UserStateRecord state;
    state.questions = {{0, 1000, 2000}, {1, 1001, 2001}};
    titlekit::ByteWriter out;
    titlekit::WriteUserStateRecord(out, state);
    const std::string quiz = out.Data().substr(4 + 34, 2 + 3000 + 2);
    VZCBinaryStream written(quiz.data(), quiz.size());
    auto fromWriter = std::make_unique<VZCQuizRecord>();
    ASSERT_TRUE(fromWriter->LoadQuizRecord(written));
    EXPECT_EQ(fromWriter->SlotCount(), 300);
    EXPECT_EQ(fromWriter->m_Slots[1].m_HelpReference, 2001);
    EXPECT_EQ(written.Remaining(), 0);
}

TEST(VZCQuizRecordTest, KeepsWhatFitsAndRefusesBadCounts) {
    const struct {
        const char* why;
        std::string bytes;
        bool loads;
        int32_t slots, plan;
    } cases[] = {
        {"more questions than the bank holds", Slots(305) + Plan(0), true, 300, 0},
        {"more plan entries than the plan holds", Slots(0) + Plan(52), true, 0, 50},
        {"empty", Slots(0) + Plan(0), true, 0, 0},
        {"negative question count", Be16(-1) + Plan(0), false, 0, 0},
        {"negative plan count", Slots(1) + Be16(-2), false, 1, 0},
        {"question count beyond the bytes", Be16(3) + Slots(2).substr(2) + Plan(0), false, 0, 0},
        {"plan cut", Slots(1) + Plan(2).substr(0, 8), false, 1, 0},
        {"nothing", "", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        VZCBinaryStream stream(c.bytes.data(), c.bytes.size());
        auto record = std::make_unique<VZCQuizRecord>();
        EXPECT_EQ(record->LoadQuizRecord(stream), c.loads ? 1 : 0);
        EXPECT_EQ(record->SlotCount(), c.slots);
        EXPECT_EQ(record->PlanCount(), c.plan);
    }
}

} // namespace
