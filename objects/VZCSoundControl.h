// The sound control: a small player bar for one WAVE sound, drawn from the
// program's own bitmaps. It plays the sound with a PLAYWAVE of its own,
// pauses it with STOPWAVE and stops and rewinds it with the second STOPWAVE;
// an object message presses its start button from a script.
#pragma once

#include "objects/VZCImageObject.h"

#include <cstdint>

class VZCSoundControl : public VZCImageObject {
public:
    VZCSoundControl();

    // The message id presses the start button. Answers 1.
    VZCBool ReceiveMessage(const VZCScriptMessage* message) override;
    // The bitmaps, the rectangle the background's size, and the three sound
    // actions; 0 when a bitmap is missing or an action cannot be set up (the
    // control then has none). Without screen effects (option 10) the sound
    // does not start by itself.
    VZCBool AcquireResources() override;
    // The bar's record, then the message id (16-bit).
    VZCBool LoadFromDefinition(VZCBinaryStream& stream, VZCPanel* owner, VZCObjectTypeId typeId) override;

    int32_t m_MessageId = 0;
};
