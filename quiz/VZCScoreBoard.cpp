/*
 * A score board bitmap that keeps up to 31 picture names, indexed directly by score, so score 3
 * shows the name at index 3. It takes its first score from the quiz record when loaded, and
 * ReceiveValue or SetScore change it later.
 */
#include "quiz/VZCScoreBoard.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "quiz/VZCQuizRecord.h"
#include "shell/VZCTitleData.h"

namespace {

// A function-local static lets NameAt return a reference even for a score outside the names.
const VZCString& EmptyName() {
    static const VZCString empty;
    return empty;
}

} // namespace

VZCBool VZCScoreBoard::LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) {
    if (!VZCBitmap::LoadFromDefinition(stream, owner, typeId))
        return 0;
    int32_t count = 0;
    if (!ReadFittingCount(stream, 2, count))
        return 0;
    m_NameCount = 0;
    for (int32_t i = 0; i < count; ++i) {
        VZCString name;
        // One unreadable name fails the whole load, even a name past the 31 that are kept.
        if (!ReadPooledString(stream, name))
            return 0;
        if (i < kNameCount)
            m_Names[m_NameCount++] = name;
    }
    if (count > kNameCount)
        OhNoItsAnError(1068, "VZCScoreBoard: names beyond the board's 31");
    const VZCQuizRecord* quiz = GetQuizHelper();
    // Without a quiz record the score is 0, so the board shows the name at index 0.
    m_Score = quiz != nullptr ? quiz->m_Score : 0;
    m_ImageName = NameAt(m_Score);
    return 1;
}

VZCBool VZCScoreBoard::AcquireResources() {
    if (m_ImageName.IsEmpty())
        return ReleaseResources();
    return VZCBitmap::AcquireResources();
}

const VZCString& VZCScoreBoard::NameAt(int32_t score) const {
    return score >= 0 && score < m_NameCount ? m_Names[score] : EmptyName();
}

void VZCScoreBoard::SetScore(int32_t score, VZCBool redraw) {
    m_Score = score;
    // A negative score, or one at or past m_NameCount, passes an empty name to SetPicture.
    SetPicture(NameAt(score).Text(), redraw);
}

VZCBool VZCScoreBoard::ReceiveValue(int32_t value) {
    SetScore(value, 1);
    return 1;
}
