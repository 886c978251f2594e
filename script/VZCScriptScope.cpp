/*
 * Reads, copies, compares and clears a scope's variable and procedure sets, reading and copying
 * the procedures for the scope's owner; a read stops at the first set that fails. Clearing
 * advances the scope generation so that cached variable lookups are redone.
 */
#include "script/VZCScriptScope.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "script/ScriptRuntime.h"
#include "script/VZCScopeList.h"

#include <new>

VZCScriptScope::~VZCScriptScope() {
    // This loops because a recursing procedure's scope can be listed more than once, and each
    // Detach takes out only one entry.
    while (VZCScopeList::Detach(this)) {
    }
}

VZCBool VZCScriptScope::Read(VZCBinaryStream& stream) {
    if (!m_Variables.Read(stream)) {
        OhNoItsAnError(kScriptMessageBadData, "variables");
        return 0;
    }
    if (!m_Procedures.Read(stream, m_Owner)) {
        OhNoItsAnError(kScriptMessageBadData, "procedures");
        return 0;
    }
    return 1;
}

VZCScriptScope* VZCScriptScope::Copy(VZCComponent* owner) const {
    auto* copy = new (std::nothrow) VZCScriptScope;
    if (copy == nullptr)
        return nullptr;
    copy->m_Owner = owner;
    if (!copy->m_Variables.CopyFrom(m_Variables) || !copy->m_Procedures.CopyFrom(m_Procedures, owner)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

bool VZCScriptScope::Equals(const VZCScriptScope& other) const {
    return m_Variables.Equals(other.m_Variables) && m_Procedures.Equals(other.m_Procedures);
}

void VZCScriptScope::Clear() {
    m_Variables.RemoveAll();
    m_Procedures.RemoveAll();
    AdvanceScopeGeneration();
}
