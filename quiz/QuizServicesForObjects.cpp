/*
 * Passes the flag query straight to the quiz record.
 */
#include "quiz/QuizServicesForObjects.h"

#include "quiz/VZCQuizRecord.h"

VZCBool QuizServicesForObjects::IsFlagSet(const VZCQuizRecord& record, int32_t index) {
    return record.IsFlagSet(index);
}
