// The title's quiz record: the question bank, the question plan with its
// marks, the answer flags of the current question and the score. The
// user-state object makes it and loads it from its record in the title data
// file, and deletes it with itself.
//
// FIXME: the quiz's behaviour (the question groups, starting, choosing,
// resetting) comes with the quiz; this is the record and its loading.
#pragma once

#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCBinaryStream;

// A question as the quiz hands it out: its page and its help reference,
// copied from its slot.
struct VZCQuizItem {
    int32_t m_PageId = 0;
    int32_t m_HelpReference = 0;
};

class VZCQuizRecord {
public:
    static constexpr int32_t kSlotCount = 300;
    static constexpr int32_t kPlanCount = 50;
    static constexpr int32_t kAnswerCount = 5;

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

    // Reads the bank (16-bit count, then per question a 16-bit group id, a
    // 32-bit page id and a 32-bit help reference) and the plan (16-bit count,
    // then per entry a 16-bit group id and the mark's x and y). The first 300
    // questions and 50 plan entries are kept; more are read and dropped (and
    // logged). 0 when the stream fails or a count is negative or larger than
    // the bytes left.
    VZCBool LoadQuizRecord(VZCBinaryStream& stream);

    int32_t SlotCount() const { return m_SlotCount; }
    int32_t PlanCount() const { return m_PlanCount; }
    // The question being answered: a general question put in, else the one
    // drawn from the plan; null when there is none.
    const VZCQuizItem* CurrentQuestion() const { return m_Injected != nullptr ? m_Injected : m_CurrentItem; }

    // Whether the flag table holds the entry and it is set; an entry beyond
    // the table counts as clear.
    VZCBool IsFlagSet(int32_t index) const {
        return index >= 0 && index < kAnswerCount && m_AnswerFlags[index] != 0 ? 1 : 0;
    }

    Slot m_Slots[kSlotCount];
    int32_t m_SlotCount = 0;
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
    // Not owned: the question groups hold the items.
    const VZCQuizItem* m_CurrentItem = nullptr;
    const VZCQuizItem* m_Injected = nullptr;
};
