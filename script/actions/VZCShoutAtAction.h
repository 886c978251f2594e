// SHOUTAT: hands a message text to the object registered under an id; the
// receiving kind decides what the text means.
#pragma once

#include "foundation/VZCString.h"
#include "script/VZCAction.h"

#include <cstdint>

class VZCShoutAtAction : public VZCAction {
public:
    VZCShoutAtAction();

    // The target id (16-bit) and the message (16-bit length and bytes).
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // Queues a new SHOUTAT with the id and message, without an owner.
    VZCBool Invoke() override;
    // An id that no object holds does nothing; answers 1.
    VZCBool Perform() override;

    void SetMessage(int32_t targetId, const char* message);
    // The header, the id and the message.
    void CopyFrom(const VZCShoutAtAction& source);
    // The same id, the same message (ignoring case) and the same owner.
    VZCBool Equals(const VZCShoutAtAction& other) const;

    int32_t m_TargetId = 0;
    VZCString m_Message;
};
