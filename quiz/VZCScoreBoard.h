// The score board: a bitmap that shows the quiz score as one of its pictures,
// the picture named at that score in its list of up to 31 names. The
// one-value script message sets the score.
#pragma once

#include "foundation/VZCString.h"
#include "objects/VZCBitmap.h"

#include <cstdint>

class VZCScoreBoard : public VZCBitmap {
public:
    static constexpr int32_t kNameCount = 31;

    // The bitmap's record, then a 16-bit name count and the names (pooled);
    // names past the 31st are read and dropped (logged). The picture is the
    // one named at the quiz's current score. 0 when the record is cut short
    // or the count is negative.
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;
    // A board whose score has no name shows nothing, which is no failure.
    VZCBool AcquireResources() override;
    // SetScore(value, 1).
    VZCBool ReceiveValue(int32_t value) override;

    // Keeps the score and shows the picture named at it (none outside the
    // names read), redrawn when asked.
    void SetScore(int32_t score, VZCBool redraw);
    int32_t GetScore() const { return m_Score; }
    // The name shown for a score: empty outside the names read.
    const VZCString& NameAt(int32_t score) const;

    VZCString m_Names[kNameCount];
    int32_t m_NameCount = 0;
    int32_t m_Score = 0;
};
