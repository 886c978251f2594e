// PlayQuizNarration: PLAYWAVE for the quiz's spoken words, which play only
// while the user has quiz narration on (option 11).
#pragma once

#include "script/actions/VZCPlayWaveAction.h"

class VZCPlayQuizNarration : public VZCPlayWaveAction {
public:
    // The narration option of the user state's toggles.
    static constexpr int32_t kNarrationOption = 11;

    VZCPlayQuizNarration();

    // PLAYWAVE's perform while narration is on; else 1 without a sound.
    VZCBool Perform() override;
};
