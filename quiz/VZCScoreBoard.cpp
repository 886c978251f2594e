#include "quiz/VZCScoreBoard.h"

void VZCScoreBoard::SetScore(int32_t score, VZCBool) {
    m_Score = score;
    // FIXME: show the picture named at that score through the bitmap's
    // show-image operation (an empty name outside the names read).
}
