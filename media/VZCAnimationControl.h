// The animation control: a small player bar for one PICS animation, drawn
// from the program's own bitmaps. It plays the animation with a PLAYPICS
// request of its own, pauses it with STOPPICS and stops and rewinds it with
// the second STOPPICS; an object message presses its start button.
#pragma once

#include "objects/VZCImageObject.h"

#include <cstdint>

class VZCAnimationControl : public VZCImageObject {
public:
    VZCAnimationControl() = default;

    // The press message presses the start button. Answers 1.
    VZCBool ReceiveMessage(const VZCScriptMessage* message) override;
    // The bitmaps, the rectangle the background's size, and the three
    // requests bound to the animation of the media name; 0 when a bitmap is
    // missing or the animation cannot be found (the control then has none).
    VZCBool AcquireResources() override;
    // The bar's record, then the press message (16-bit).
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;

    int32_t m_PressMessage = 0;
    // How often the animation plays: no record gives it, and 0 plays it once.
    int16_t m_LoopCount = 0;
};
