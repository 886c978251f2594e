#include "script/actions/VZCDisableAction.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"

VZCDisableTypeAction::VZCDisableTypeAction() : m_ActionType(ActionIds::NULL_ACT) {}

VZCBool VZCDisableTypeAction::ReadParams(VZCBinaryStream& stream, VZCComponent*) {
    if (!ReadActionTypeId(stream, m_ActionType))
        return 0;
    // An id outside the action list names no action: switching it off
    // changes nothing, and the rest of the list is good.
    if (m_ActionType.Value() < 0 || m_ActionType.Value() >= ActionIds::LAST_ACT.Value())
        OhNoItsAnError(1126);
    return 1;
}

VZCBool VZCDisableTypeAction::Perform() {
    DisableActionType(m_ActionType);
    return 1;
}

VZCBool VZCDisableTypeAction::Invoke() { return Perform(); }

void VZCDisableTypeAction::CopyFrom(const VZCDisableTypeAction& source) {
    CopyHeader(source);
    m_ActionType = source.m_ActionType;
    m_Second = source.m_Second;
}

VZCBool VZCDisableAction::Invoke() {
    if (m_ActionType == ActionIds::PLAYWAVE)
        SuppressEvent(EventIds::on_open);
    return 1;
}
