#include "script/actions/VZCDisableAction.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "pages/KeywordRegistry.h"

VZCDisableTypeAction::VZCDisableTypeAction() : m_ActionType(ActionIds::NULL_ACT) {}

VZCBool VZCDisableTypeAction::ReadParams(VZCBinaryStream& stream, VZCComponent*) {
    if (!ReadActionTypeId(stream, m_ActionType))
        return 0;
    // The id indexes the disable flags: one outside them is bad data.
    if (m_ActionType.Value() < 0 || m_ActionType.Value() >= ActionIds::LAST_ACT.Value()) {
        OhNoItsAnError(1126);
        stream.Fail();
        return 0;
    }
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
