// The final score of the quiz's end page: it shows the picture that the
// quiz page's score board shows, and speaks the score when its page is
// ready (quiz narration, "Quiz\QuizWavs\scoreN").
#pragma once

#include "objects/VZCBitmap.h"

#include <cstdint>

class VZCScoreBoard;

class VZCQuizFinalScore : public VZCBitmap {
public:
    // The bitmap's record, then the score board's id (16-bit). 0 when cut short.
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // Takes the picture name of the score board of an open page, then
    // loads as a bitmap. Without a score board there is nothing to show,
    // which is no failure.
    VZCBool AcquireResources() override;
    // Speaks the score board's score. Answers 1.
    VZCBool Refresh() override;

    // The score board of an open page with the id, or null.
    VZCScoreBoard* FindScoreBoard() const;

    int32_t m_ScoreBoardId = 0;
};
