/*
 * Serializes the kind-specific bytes of the four quiz objects and builds the quiz actions. Every
 * writer appends its fields to a ByteWriter in a fixed order, chaining the calls, and hands back
 * the buffer through Take.
 */
#include "tools/titlekit/QuizRecords.h"

#include "tools/titlekit/ByteWriter.h"

namespace titlekit {

std::string QuizControllerBytes(const QuizControllerFields& f) {
    ByteWriter out;
    out.S32(f.endPage).S16(f.right).S16(f.wrong).S16(f.start).S16(f.reset);
    out.S16(f.scoreBoard).S16(f.videoObject).S16(f.videoPanel);
    // All three names are written, empty ones included, because the array has a fixed size of
    // three.
    for (const std::string& name : f.videoNames)
        out.String(name);
    out.S16(f.companion).String(f.text);
    return out.Take();
}

std::string QuizButtonBytes(const QuizButtonFields& f) {
    ByteWriter out;
    out.U16(f.normal).U16(f.right).U16(f.wrong).U16(f.down).S16(f.isRight).S16(f.answerIndex);
    return out.Take();
}

std::string ScoreBoardBytes(uint16_t pooledName, const std::vector<uint16_t>& names) {
    ByteWriter out;
    // The picture count follows the bitmap's own name, then one pooled name per score.
    out.U16(pooledName).U16(static_cast<uint16_t>(names.size()));
    for (uint16_t name : names)
        out.U16(name);
    return out.Take();
}

std::string QuizFinalScoreBytes(uint16_t pooledName, int16_t scoreBoardId) {
    ByteWriter out;
    out.U16(pooledName).S16(scoreBoardId);
    return out.Take();
}

Action SendScopeMessageAction(int16_t targetId, int16_t message, int16_t mode, int16_t second) {
    ByteWriter params;
    // The parameter layout is: mode, a zero, the target id, four -1 words, the message and the
    // second value. That makes nine int16 words in all.
    params.S16(mode).S16(0).S16(targetId);
    for (int i = 0; i < 4; ++i)
        params.S16(-1);
    params.S16(message).S16(second);
    return {6, params.Take()};
}

Action ResetQuizAction() { return {4, {}}; }

Action ReturnToQuizAction(int32_t quizPage) {
    ByteWriter params;
    params.S32(quizPage);
    return {5, params.Take()};
}

Action PlayQuizNarrationAction(uint16_t name, int16_t acquireMode, int16_t loopMode, int16_t blocking) {
    // Built as a PLAYWAVE action with 1 as its last argument and then given type id 37, so its
    // parameter bytes are exactly PLAYWAVE's.
    Action action = PlayWaveAction(name, acquireMode, loopMode, blocking, 1);
    action.typeId = 37;
    return action;
}

} // namespace titlekit
