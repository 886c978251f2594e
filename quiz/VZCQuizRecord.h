// The title's quiz record: the question bank, the question plan with its
// marks, the answer flags of the current question, the score, and the
// question groups through which the next question is chosen. The user-state
// object makes it and loads it from its record in the title data file, and
// resets and deletes it with itself.
//
// A quiz starts by sorting the bank into groups by group id (in the order the
// ids first occur) and shuffling each group. Each position of the plan names
// the group its question comes from; group 0 holds general questions, which
// may take the place of a question of a group that the plan asks for more
// often than the bank holds questions of it.
#pragma once

#include "foundation/VZCList.h"
#include "foundation/VZCPoint.h"
#include "foundation/VZCTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class VZCBinaryStream;

// One question: the page that asks it and its help reference.
class VZCQuizItem : public VZCObject {
public:
    VZCQuizItem(int32_t pageId, int32_t helpReference) : m_PageId(pageId), m_HelpReference(helpReference) {}

    int32_t m_PageId = 0;
    int32_t m_HelpReference = 0;
};

// The questions of one group id, in their current order; the group owns them.
class VZCQuizGroup : public VZCListOf<VZCQuizItem> {
public:
    explicit VZCQuizGroup(int16_t id) : m_Id(id) {}

    int16_t m_Id = 0;
    // Questions taken from the group since it was last shuffled.
    int16_t m_Taken = 0;
    // Runs of plan entries that name the group.
    int16_t m_Uses = 0;
};

// The groups of a started quiz; the list owns them.
class VZCQuizGroupList : public VZCListOf<VZCQuizGroup> {
public:
    // The first group with the id, or null.
    VZCQuizGroup* Find(int16_t id);
};

class VZCQuizRecord {
public:
    static constexpr int32_t kSlotCount = 300;
    static constexpr int32_t kPlanCount = 50;
    static constexpr int32_t kAnswerCount = 5;
    // The marks of a plan position.
    static constexpr int32_t kMarkNone = 0;
    static constexpr int32_t kMarkRight = 1;
    static constexpr int32_t kMarkWrong = 2;

    struct Slot {
        int16_t m_GroupId = 0;
        int32_t m_PageId = 0;
        int32_t m_HelpReference = 0;
    };
    struct PlanEntry {
        int16_t m_GroupId = 0;
        int16_t m_X = 0;
        int16_t m_Y = 0;
    };

    VZCQuizRecord();
    // Frees the groups and their questions, those of an ended quiz too.
    ~VZCQuizRecord();
    VZCQuizRecord(const VZCQuizRecord&) = delete;
    VZCQuizRecord& operator=(const VZCQuizRecord&) = delete;

    // Reads the bank (16-bit count, then per question a 16-bit group id, a
    // 32-bit page id and a 32-bit help reference) and the plan (16-bit count,
    // then per entry a 16-bit group id and the mark's x and y). The first 300
    // questions and 50 plan entries are kept; more are read and dropped (and
    // logged). 0 when the stream fails or a count is negative or larger than
    // the bytes left.
    VZCBool LoadQuizRecord(VZCBinaryStream& stream);
    // Writes the same format, with all 300 questions.
    void SaveQuizRecord(std::vector<uint8_t>& out) const;

    // Clears the current question and the answer flags and builds the groups
    // afresh from the bank, each shuffled.
    void StartQuiz();
    // Ends a started quiz: the groups go (with deleteItems 0 the questions
    // stay readable until the next start, so that the current question can
    // still be closed), the marks, score and position are cleared and the
    // open score boards show the score.
    void ResetQuizRecord(VZCBool deleteItems);
    // The question for the plan position after the current one, or null when
    // the plan is used up, the quiz is not started or no question is found.
    // The position does not move.
    const VZCQuizItem* PickNextQuestion();
    // The question the latest choice injected, else the latest one taken
    // from a group; null before the first choice.
    const VZCQuizItem* CurrentQuestion() const { return m_Injected != nullptr ? m_Injected : m_CurrentItem; }

    VZCBool IsStarted() const { return m_Started; }
    int32_t SlotCount() const { return m_SlotCount; }
    int32_t PlanCount() const { return m_PlanCount; }
    // The mark's point of plan entry i; (0, 0) outside the plan.
    VZCPoint PlanPoint(int32_t i) const;
    // Marks outside 0 to 299 read 0 and are not set.
    int32_t Mark(int32_t i) const;
    void SetMark(int32_t i, int32_t value);
    // Answer flags outside 0 to 4 read 0 and are not set.
    int16_t AnswerFlag(int32_t i) const;
    void SetAnswerFlag(int32_t i);
    void ClearAnswerFlags();
    // Whether the flag table holds the entry and it is set; an entry beyond
    // the table counts as clear.
    VZCBool IsFlagSet(int32_t index) const { return AnswerFlag(index) != 0 ? 1 : 0; }
    // The groups of the started quiz, null while not started.
    VZCQuizGroupList* Groups() const { return m_Groups.get(); }

    Slot m_Slots[kSlotCount];
    int32_t m_SlotCount = 0;
    VZCQuizGroup* m_CursorGroup = nullptr;
    VZCQuizGroup* m_GeneralGroup = nullptr;
    VZCQuizItem* m_CurrentItem = nullptr;
    VZCQuizItem* m_LastInjected = nullptr;
    VZCQuizItem* m_Injected = nullptr;
    VZCBool m_HasGeneral = 0;
    int16_t m_PlannedTotal = 0;
    int16_t m_Taken = 0;
    VZCBool m_Started = 0;
    PlanEntry m_Plan[kPlanCount];
    int16_t m_PlanCount = 0;
    int32_t m_Marks[kSlotCount] = {};
    int16_t m_AnswerFlags[kAnswerCount] = {};
    int16_t m_Score = 0;
    int16_t m_Position = 0;
    int16_t m_PrevGroup = -1;
    int16_t m_AnswerState = 0;
    // The last question of the plan was answered: the quiz shows its end and
    // asks nothing more until it starts again.
    VZCBool m_PlanDone = 0;

private:
    void BuildGroups();
    void CountPlanUses();
    // Shuffles the group in place. The record's walk state (taken count and
    // current item) starts again only when the group is the cursor group.
    void Shuffle(VZCQuizGroup* group);
    // A general question in place of one of the cursor group, or null.
    VZCQuizItem* Inject(VZCQuizItem* lastInjected);
    // The general question after the last injected one, the general group
    // shuffled once it is used up.
    VZCQuizItem* NextGeneral(VZCQuizItem* lastInjected);
    // Frees the groups of earlier quizzes and forgets every question pointer.
    void FreeGroups();

    std::unique_ptr<VZCQuizGroupList> m_Groups;
    // The groups of a quiz ended without deleting its questions.
    std::unique_ptr<VZCQuizGroupList> m_Retired;
};

// The quiz record of the running title's user state, or null.
VZCQuizRecord* GetQuizHelper();
