// SendScopeMessage: hands a message to a display object of an open page,
// found by its id (the first argument): mode 6 delivers the message value
// with the values and arguments that come with it, any other mode the second
// value alone as the object's one value (a multi-bitmap's picture index).
#pragma once

#include "script/VZCAction.h"

#include <cstdint>

class VZCSendScopeMessageAction : public VZCAction {
public:
    // The mode that delivers the message value.
    static constexpr int32_t kModeMessage = 6;

    VZCSendScopeMessageAction();

    // Mode, an unused value, the five arguments, the message value and the
    // second value: 16-bit each, sign-extended.
    VZCBool ReadParams(VZCBinaryStream& stream, VZCComponent* owner) override;
    // A target that no open page holds is logged (message 1068); the answer
    // is 1 in every case.
    VZCBool Perform() override;

    // The header, the mode, the arguments and both values.
    void CopyFrom(const VZCSendScopeMessageAction& source);
    // The same type, mode, arguments, values and owner.
    VZCBool Equals(const VZCSendScopeMessageAction& other) const;

    int32_t m_Unused = 0;
    int32_t m_Message = -1;
    int32_t m_SecondValue = 0;
    int32_t m_Arguments[5] = {-1, -1, -1, -1, -1};
    int32_t m_Mode = 8;
};
