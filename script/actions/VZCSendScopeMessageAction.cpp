/*
 * Reads a mode, five arguments, a message value and a second value from page data. On Perform it
 * delivers them to the open object whose id is the first argument. Mode 6 sends a full script
 * message; every other mode passes only the second value through ReceiveValue. Equals and CopyFrom
 * cover the same fields.
 */
#include "script/actions/VZCSendScopeMessageAction.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"
#include "script/ActionObjectServices.h"
#include "shell/VZCDisplayObjectBase.h"

VZCSendScopeMessageAction::VZCSendScopeMessageAction() { m_TypeId = ActionIds::SendScopeMessage; }

VZCBool VZCSendScopeMessageAction::ReadParams(VZCBinaryStream& stream, VZCComponent*) {
    // All ten values go into locals and are stored only while the stream is still good, so a short
    // record changes nothing.
    int32_t mode = 0, unused = 0, message = 0, second = 0;
    int32_t arguments[5] = {};
    ReadInt16AsInt(stream, mode);
    ReadInt16AsInt(stream, unused);
    for (int32_t& argument : arguments)
        ReadInt16AsInt(stream, argument);
    ReadInt16AsInt(stream, message);
    ReadInt16AsInt(stream, second);
    if (!stream)
        return 0;
    m_Mode = mode;
    m_Unused = unused;
    for (int i = 0; i < 5; ++i)
        m_Arguments[i] = arguments[i];
    m_Message = message;
    m_SecondValue = second;
    return 1;
}

VZCBool VZCSendScopeMessageAction::Perform() {
    ActionObjectServices* objects = GetActionObjectServices();
    VZCEntity* target = objects != nullptr ? objects->FindOpenObject(m_Arguments[0]) : nullptr;
    if (target == nullptr) {
        // A missing target is reported, but the action still answers 1, so the script goes on.
        OhNoItsAnError(1068, "SendScopeMessage has some problems");
        return 1;
    }
    // Any mode but 6, including the default 8, sends only the second value.
    if (m_Mode != kModeMessage) {
        target->ReceiveValue(m_SecondValue);
        return 1;
    }
    VZCScriptMessage message;
    message.m_Message = m_Message;
    message.m_SecondValue = m_SecondValue;
    for (int i = 0; i < 5; ++i)
        message.m_Arguments[i] = m_Arguments[i];
    message.m_Mode = m_Mode;
    target->ReceiveMessage(&message);
    return 1;
}

VZCBool VZCSendScopeMessageAction::Equals(const VZCSendScopeMessageAction& other) const {
    for (int i = 0; i < 5; ++i)
        if (m_Arguments[i] != other.m_Arguments[i])
            return 0;
    // m_Unused is left out of the comparison, while the owner pointer must match.
    return m_TypeId == other.m_TypeId && m_Mode == other.m_Mode && m_Message == other.m_Message &&
                   m_SecondValue == other.m_SecondValue && m_Owner == other.m_Owner
               ? 1
               : 0;
}

void VZCSendScopeMessageAction::CopyFrom(const VZCSendScopeMessageAction& source) {
    CopyHeader(source);
    m_Unused = source.m_Unused;
    m_Message = source.m_Message;
    m_SecondValue = source.m_SecondValue;
    for (int i = 0; i < 5; ++i)
        m_Arguments[i] = source.m_Arguments[i];
    m_Mode = source.m_Mode;
}
