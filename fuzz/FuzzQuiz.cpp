// The quiz record as the user state reads it from the title data file: a
// record that loads is started, walked through its whole plan as the quiz
// controller walks it (the position moving on after each question but the
// first), marked and scored, reset keeping its questions, started again and
// reset for good.
#include "FuzzSetup.h"
#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCRandom.h"
#include "quiz/VZCQuizRecord.h"

#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsetup::Start();
    return 0;
}

namespace {

void Walk(VZCQuizRecord& record) {
    record.StartQuiz();
    int32_t asked = 0;
    // Consecutive entries of a group reshuffle it when it runs out, so a
    // plan of one group asks forever: the plan's 50 positions bound it.
    while (const VZCQuizItem* item = record.PickNextQuestion()) {
        (void)item->m_PageId;
        record.SetMark(record.m_Position, asked % 3);
        record.SetAnswerFlag(asked % 7 - 1);
        if (asked++ > 0)
            ++record.m_Position;
        if (asked > 2 * VZCQuizRecord::kPlanCount)
            break;
    }
    for (int32_t i = 0; i < record.PlanCount(); ++i)
        (void)record.PlanPoint(i);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VZCBinaryStream stream(data, size);
    auto record = std::make_unique<VZCQuizRecord>();
    if (!record->LoadQuizRecord(stream))
        return 0;
    SetRandomSeed(size > 0 ? data[0] : 1);
    Walk(*record);
    record->ResetQuizRecord(0);
    if (const VZCQuizItem* current = record->CurrentQuestion())
        (void)current->m_HelpReference;
    Walk(*record);
    record->ResetQuizRecord(1);
    return 0;
}
