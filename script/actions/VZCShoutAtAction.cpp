/*
 * Sends a text message to an entity found in the object registry by a 16-bit id. Invoke queues a
 * fresh action of the same type that carries the id and the text. Perform looks the target up only
 * when it runs, so a target that is gone by then is skipped.
 */
#include "script/actions/VZCShoutAtAction.h"

#include "foundation/ObjectRegistry.h"
#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCEntity.h"
#include "pages/KeywordRegistry.h"
#include "shell/VZCDisplayObjectBase.h"

VZCShoutAtAction::VZCShoutAtAction() { m_TypeId = ActionIds::SHOUTAT; }

VZCBool VZCShoutAtAction::ReadParams(VZCBinaryStream& stream, VZCComponent* owner) {
    uint16_t id = 0;
    VZCString message;
    if (!ReadUInt16BE(stream, id) || !ReadString(stream, message))
        return 0;
    m_TargetId = id;
    m_Message = message;
    m_Owner = owner;
    return 1;
}

VZCBool VZCShoutAtAction::Invoke() {
    // A disabled action type answers 1 and queues nothing.
    if (IsActionTypeDisabled(m_TypeId))
        return 1;
    auto* action = dynamic_cast<VZCShoutAtAction*>(NewActionById(m_TypeId));
    if (action == nullptr)
        return 0;
    action->SetMessage(m_TargetId, m_Message.Text());
    return QueueCopy(action);
}

VZCBool VZCShoutAtAction::Perform() {
    // No entity under the id means the action ends quietly with 1.
    auto* target = dynamic_cast<VZCEntity*>(ObjectRegistry::Find(&m_TargetId));
    if (target == nullptr)
        return 1;
    VZCScriptMessage message;
    message.m_Text = m_Message.Text();
    target->ReceiveMessage(&message);
    return 1;
}

void VZCShoutAtAction::SetMessage(int32_t targetId, const char* message) {
    m_TargetId = targetId;
    // A null message is stored as an empty string.
    m_Message = message != nullptr ? message : "";
}

void VZCShoutAtAction::CopyFrom(const VZCShoutAtAction& source) {
    CopyHeader(source);
    m_TargetId = source.m_TargetId;
    m_Message = source.m_Message;
}

VZCBool VZCShoutAtAction::Equals(const VZCShoutAtAction& other) const {
    return m_TargetId == other.m_TargetId && m_Message == other.m_Message && m_Owner == other.m_Owner ? 1 : 0;
}
