// The score board: shows the quiz score as one of its pictures.
//
// FIXME: a bitmap display object once display objects exist; until then it
// keeps the score it was given and shows nothing.
#pragma once

#include "foundation/VZCObject.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCScoreBoard : public VZCObject {
public:
    static constexpr int32_t kNameCount = 31;

    // Keeps the score and shows the picture of that score, redrawn when asked.
    void SetScore(int32_t score, VZCBool redraw);
    int32_t GetScore() const { return m_Score; }

    int32_t m_NameCount = 0;
    int32_t m_Score = 0;
};
