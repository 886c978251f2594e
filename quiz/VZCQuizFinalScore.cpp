/*
 * Shows the picture of a score board on an open page and, on Refresh, speaks that board's score.
 * The board is looked up again by the stored id on each call, so a board that is missing leaves
 * nothing to show or say.
 */
#include "quiz/VZCQuizFinalScore.h"

#include "foundation/VZCBinaryStream.h"
#include "objects/OpenPageObjects.h"
#include "quiz/VZCPlayQuizNarration.h"
#include "quiz/VZCScoreBoard.h"

#include <cstdio>

VZCBool VZCQuizFinalScore::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCBitmap::LoadFromDefinition(stream, owner, typeId))
        return 0;
    ReadInt16AsInt(stream, m_ScoreBoardId);
    return stream ? 1 : 0;
}

VZCScoreBoard* VZCQuizFinalScore::FindScoreBoard() const {
    return dynamic_cast<VZCScoreBoard*>(FindOpenObject(m_ScoreBoardId));
}

VZCBool VZCQuizFinalScore::AcquireResources() {
    const VZCScoreBoard* board = FindScoreBoard();
    if (board == nullptr)
        return ReleaseResources();
    m_ImageName = board->m_ImageName;
    if (m_ImageName.IsEmpty())
        return ReleaseResources();
    return VZCBitmap::AcquireResources();
}

VZCBool VZCQuizFinalScore::Refresh() {
    const VZCScoreBoard* board = FindScoreBoard();
    if (board == nullptr)
        return 1;
    char name[64];
    // The score is narrowed to short to match %hd, so a score of 7 gives Quiz\QuizWavs\score7;
    // snprintf cuts the name to fit the 64 bytes.
    std::snprintf(name, sizeof name, "Quiz\\QuizWavs\\score%hd", static_cast<short>(board->GetScore()));
    VZCPlayQuizNarration narration;
    narration.Setup(name, -1, -1, 1, 1, 1, this);
    narration.Invoke();
    return 1;
}
