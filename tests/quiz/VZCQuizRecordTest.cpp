#include "quiz/VZCQuizRecord.h"

#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCRandom.h"
#include "tools/titlekit/TitleWriter.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

// ---- the choice of questions ----

namespace quizchoice {

struct Bank {
    std::vector<std::pair<int16_t, int32_t>> slots; // group id, page id
    std::vector<int16_t> plan;                       // group ids
};

std::unique_ptr<VZCQuizRecord> Record(const Bank& bank) {
    auto record = std::make_unique<VZCQuizRecord>();
    for (size_t i = 0; i < bank.slots.size(); ++i) {
        record->m_Slots[i].m_GroupId = bank.slots[i].first;
        record->m_Slots[i].m_PageId = bank.slots[i].second;
        record->m_Slots[i].m_HelpReference = bank.slots[i].second + 1000;
    }
    record->m_SlotCount = static_cast<int32_t>(bank.slots.size());
    for (size_t i = 0; i < bank.plan.size(); ++i)
        record->m_Plan[i] = {bank.plan[i], static_cast<int16_t>(10 * i), 5};
    record->m_PlanCount = static_cast<int16_t>(bank.plan.size());
    return record;
}

// The page ids of a group, in its order.
std::vector<int32_t> Pages(VZCQuizGroup* group) {
    std::vector<int32_t> pages;
    for (VZCQuizItem* item = group->First(); item != nullptr; item = group->Next(item))
        pages.push_back(item->m_PageId);
    return pages;
}

// The whole plan as the controller walks it: the start's question, then one
// after each right answer, the position moving on after each of those.
std::vector<int32_t> Walk(VZCQuizRecord& record) {
    std::vector<int32_t> pages;
    record.StartQuiz();
    if (const VZCQuizItem* first = record.PickNextQuestion())
        pages.push_back(first->m_PageId);
    while (const VZCQuizItem* next = record.PickNextQuestion()) {
        pages.push_back(next->m_PageId);
        ++record.m_Position;
    }
    return pages;
}

// Worked by hand from seed 1. NextRandom's draws, in order:
//   group 1 (101 102 103 104), two passes of four: 1 4 3 2 | 1 4 3 3
//     pass 1 swaps 4<->2 and 2<->4 (back to the bank's order), pass 2 swaps
//     4<->2 and 3<->4: 101 104 102 103
//   group 2 (201): 1 | 1;  group 0 (901 902): 2 2 | 1 2: 902 901
// The plan's runs name groups 1 and 2 three times each of six: both have
// e = 100 / (6 / 3) = 50 per cent of the plan; of the five questions of the
// two groups, group 1 has f = 80, group 2 f = 20. Group 1 never gives way (and
// draws nothing for it); group 2 gives way when a draw of 1 to 100 is at most
// k = 100 - trunc((100 / 50) * 20) = 60.
//   start, entry 1 (group 2): draw 34: general 902
//   entry 1 again (group 2, reached anew: the injection kept the old group): draw 11: 901
//   entry 2 (group 1): 101, its first
//   entry 3 (group 2): draw 76: 201, its first
//   entry 4 (group 1): 104, its second
//   entry 5 (group 2): draw 44: the general group is used up and shuffled
//     (2 1 | 2 2: 901 902): 901
TEST(VZCQuizRecordTest, ChoosesByThePlanWithTheEngineRandomNumbers) {
    auto record = Record({{{1, 101}, {2, 201}, {1, 102}, {0, 901}, {1, 103}, {0, 902}, {1, 104}}, {1, 2, 1, 2, 1, 2}});
    SetRandomSeed(1);
    record->StartQuiz();
    VZCQuizGroupList* groups = record->Groups();
    ASSERT_NE(groups, nullptr);
    ASSERT_EQ(groups->Count(), 3);
    EXPECT_EQ(groups->GetAt(0)->m_Id, 1);
    EXPECT_EQ(groups->GetAt(1)->m_Id, 2);
    EXPECT_EQ(groups->GetAt(2)->m_Id, 0);
    EXPECT_EQ(Pages(groups->GetAt(0)), (std::vector<int32_t>{101, 104, 102, 103}));
    EXPECT_EQ(Pages(groups->GetAt(1)), (std::vector<int32_t>{201}));
    EXPECT_EQ(Pages(groups->GetAt(2)), (std::vector<int32_t>{902, 901}));
    EXPECT_EQ(groups->GetAt(0)->m_Uses, 3);
    EXPECT_EQ(groups->GetAt(1)->m_Uses, 3);
    EXPECT_EQ(record->m_PlannedTotal, 5);
    EXPECT_EQ(record->m_GeneralGroup, groups->GetAt(2));

    const struct {
        int32_t page;
        bool injected;
    } expected[] = {{902, true}, {901, true}, {101, false}, {201, false}, {104, false}, {901, true}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE("question " + std::to_string(i));
        const uint32_t seed = GetRandomSeed();
        const VZCQuizItem* item = record->PickNextQuestion();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->m_PageId, expected[i].page);
        EXPECT_EQ(item->m_HelpReference, expected[i].page + 1000);
        EXPECT_EQ(record->CurrentQuestion(), item);
        EXPECT_EQ(record->m_Injected != nullptr, expected[i].injected);
        if (expected[i].page == 101 || expected[i].page == 104) {
            EXPECT_EQ(GetRandomSeed(), seed) << "group 1 never gives way and draws nothing";
        }
        if (i > 0)
            ++record->m_Position;
    }
    EXPECT_EQ(record->PickNextQuestion(), nullptr) << "the plan is used up";
}

// Seed 24. Group 1 (101 102) has two of the eight questions of groups 1 and
// 2 but three of the eight runs of the plan, so it gives way now and then;
// the one general question is shuffled again at each injection after the
// first. That shuffle leaves the walk of the group being asked from where it
// was: after 204 from group 2 and two general questions, the next question of
// group 2 is 203, not 204 again.
TEST(VZCQuizRecordTest, AGeneralShuffleLeavesTheGroupsWalk) {
    auto record = Record({{{1, 101}, {1, 102}, {2, 201}, {2, 202}, {2, 203}, {2, 204}, {2, 205}, {2, 206}, {0, 901}},
                          {1, 1, 1, 2, 1, 1, 2, 1}});
    SetRandomSeed(24);
    EXPECT_EQ(Walk(*record), (std::vector<int32_t>{101, 102, 901, 204, 901, 901, 203, 901}));
}

TEST(VZCQuizRecordTest, EdgesOfTheChoice) {
    // No plan entry past the first: no question at all.
    for (const std::vector<int16_t>& plan : {std::vector<int16_t>{}, std::vector<int16_t>{1}}) {
        auto record = Record({{{1, 101}, {0, 901}}, plan});
        record->StartQuiz();
        EXPECT_EQ(record->PickNextQuestion(), nullptr);
    }
    // A group that the plan names and the bank lacks.
    {
        auto record = Record({{{1, 101}}, {1, 3, 1}});
        record->StartQuiz();
        EXPECT_EQ(record->PickNextQuestion(), nullptr);
    }
    // Without general questions nothing is injected and nothing counted.
    {
        auto record = Record({{{1, 101}, {1, 102}, {2, 201}}, {2, 2, 1, 2, 1, 2}});
        SetRandomSeed(5);
        const std::vector<int32_t> pages = Walk(*record);
        EXPECT_EQ(record->m_HasGeneral, 0);
        EXPECT_EQ(record->m_PlannedTotal, 0);
        ASSERT_EQ(pages.size(), 3u) << "group 2, used up when reached anew, ends the walk";
        EXPECT_EQ(pages[0], 201);
        EXPECT_EQ(pages[1], 201) << "a group of one, asked again at once, is shuffled and starts again";
        EXPECT_TRUE(pages[2] == 101 || pages[2] == 102);
    }
    // Consecutive entries of one group draw its questions in turn, and once
    // it is used up it is shuffled and drawn from again.
    {
        auto record = Record({{{1, 101}, {1, 102}, {1, 103}}, {1, 1, 1, 1, 1, 1}});
        SetRandomSeed(9);
        const std::vector<int32_t> pages = Walk(*record);
        ASSERT_EQ(pages.size(), 6u);
        EXPECT_EQ(std::set<int32_t>(pages.begin(), pages.begin() + 3), (std::set<int32_t>{101, 102, 103}));
        EXPECT_EQ(std::set<int32_t>(pages.begin() + 3, pages.end()), (std::set<int32_t>{101, 102, 103}));
    }
    // Only general questions, planned: their share of the other groups'
    // questions divides by zero, and none is injected.
    {
        auto record = Record({{{0, 901}, {0, 902}}, {0, 0, 0}});
        SetRandomSeed(3);
        const std::vector<int32_t> pages = Walk(*record);
        EXPECT_EQ(pages.size(), 3u);
        EXPECT_EQ(record->m_Injected, nullptr);
    }
    // Not started: no question.
    {
        auto record = Record({{{1, 101}}, {1, 1}});
        EXPECT_EQ(record->PickNextQuestion(), nullptr);
    }
}

TEST(VZCQuizRecordTest, EmptySlotsOfTheWritersBankHoldNoQuestion) {
    titlekit::UserStateRecord state;
    state.questions = {{1, 101, 0}, {1, 102, 0}};
    state.plan = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
    titlekit::ByteWriter out;
    titlekit::WriteUserStateRecord(out, state);
    const std::string quiz = out.Data().substr(4 + 34);
    VZCBinaryStream stream(quiz.data(), quiz.size());
    auto record = std::make_unique<VZCQuizRecord>();
    ASSERT_TRUE(record->LoadQuizRecord(stream));
    ASSERT_EQ(record->SlotCount(), 300);
    record->StartQuiz();
    ASSERT_EQ(record->Groups()->Count(), 1);
    EXPECT_EQ(record->Groups()->First()->Count(), 2);
    EXPECT_EQ(record->m_HasGeneral, 0) << "the 298 empty slots are no general questions";
}

TEST(VZCQuizRecordTest, ResetKeepsAndClearsWhatItShould) {
    auto record = Record({{{1, 101}, {1, 102}, {2, 201}}, {1, 1, 2}});
    SetRandomSeed(2);
    record->ResetQuizRecord(0);
    EXPECT_EQ(record->m_PrevGroup, -1) << "not started: nothing to reset";
    record->SetMark(3, VZCQuizRecord::kMarkWrong);
    record->SetMark(60, VZCQuizRecord::kMarkRight);
    record->ResetQuizRecord(0);
    EXPECT_EQ(record->Mark(3), VZCQuizRecord::kMarkWrong) << "a quiz that never started keeps its marks";

    record->StartQuiz();
    ASSERT_NE(record->PickNextQuestion(), nullptr);
    const VZCQuizItem* question = record->PickNextQuestion();
    ASSERT_NE(question, nullptr);
    record->m_Position = 1;
    record->m_Score = 4;
    record->m_AnswerState = 1;
    record->SetAnswerFlag(2);
    record->ResetQuizRecord(0);
    EXPECT_FALSE(record->IsStarted());
    EXPECT_EQ(record->Groups(), nullptr);
    EXPECT_EQ(record->m_CursorGroup, nullptr);
    EXPECT_EQ(record->m_GeneralGroup, nullptr);
    ASSERT_EQ(record->CurrentQuestion(), question) << "the question stays readable";
    EXPECT_TRUE(question->m_PageId == 101 || question->m_PageId == 102);
    EXPECT_EQ(record->Mark(3), VZCQuizRecord::kMarkNone);
    EXPECT_EQ(record->Mark(60), VZCQuizRecord::kMarkRight) << "marks past the plan's 50 stay";
    EXPECT_EQ(record->m_Score, 0);
    EXPECT_EQ(record->m_Position, 0);
    EXPECT_EQ(record->m_PrevGroup, -1);
    EXPECT_EQ(record->m_AnswerState, 0);
    EXPECT_EQ(record->AnswerFlag(2), 1) << "the answer flags are the start's and a right answer's to clear";
    EXPECT_EQ(record->PickNextQuestion(), nullptr);

    // A new start builds new groups and forgets the old question.
    record->StartQuiz();
    EXPECT_EQ(record->CurrentQuestion(), nullptr);
    EXPECT_EQ(record->AnswerFlag(2), 0);
    ASSERT_NE(record->PickNextQuestion(), nullptr);
    record->ResetQuizRecord(1);
    EXPECT_EQ(record->CurrentQuestion(), nullptr) << "deleted with its group";
}

TEST(VZCQuizRecordTest, IndicesOutsideTheirTablesChangeNothing) {
    auto record = Record({{{1, 101}}, {1, 2}});
    for (int32_t i : {-1, 300, 1000}) {
        record->SetMark(i, 2);
        EXPECT_EQ(record->Mark(i), 0);
    }
    record->SetMark(299, 2);
    EXPECT_EQ(record->Mark(299), 2);
    for (int32_t i : {-1, 5, 8}) {
        record->SetAnswerFlag(i);
        EXPECT_EQ(record->AnswerFlag(i), 0);
    }
    for (int16_t flag : record->m_AnswerFlags)
        EXPECT_EQ(flag, 0);
    EXPECT_EQ(record->PlanPoint(1).m_X, 10);
    EXPECT_EQ(record->PlanPoint(1).m_Y, 5);
    EXPECT_EQ(record->PlanPoint(2).m_X, 0) << "past the plan's count";
    EXPECT_EQ(record->PlanPoint(-1).m_Y, 0);
}

TEST(VZCQuizRecordTest, SavesWhatItLoads) {
    auto record = Record({{{1, 101}, {0, 901}}, {1, 0, 1}});
    std::vector<uint8_t> saved;
    record->SaveQuizRecord(saved);
    EXPECT_EQ(saved.size(), 2u + 300u * 10u + 2u + 3u * 6u);
    VZCBinaryStream stream(saved.data(), saved.size());
    auto loaded = std::make_unique<VZCQuizRecord>();
    ASSERT_TRUE(loaded->LoadQuizRecord(stream));
    EXPECT_EQ(loaded->SlotCount(), 300);
    EXPECT_EQ(loaded->m_Slots[1].m_PageId, 901);
    EXPECT_EQ(loaded->m_Slots[1].m_HelpReference, 1901);
    EXPECT_EQ(loaded->PlanCount(), 3);
    EXPECT_EQ(loaded->PlanPoint(2).m_X, 20);
    EXPECT_EQ(stream.Remaining(), 0);
}

} // namespace quizchoice
