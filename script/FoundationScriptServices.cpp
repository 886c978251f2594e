/*
 * Answers the component base's script requests by forwarding each one to the scope class, the
 * scope list or the event router. Scopes made here are freed only through DeleteScope.
 */
#include "script/FoundationScriptServices.h"

#include "script/EventRouting.h"
#include "script/VZCScopeList.h"
#include "script/VZCScriptScope.h"

#include <new>

VZCScriptScope* ScriptServicesForFoundation::NewScope(VZCComponent* owner) {
    // Nothrow new gives null on allocation failure, and the owner is set only on a scope that
    // exists.
    auto* scope = new (std::nothrow) VZCScriptScope;
    if (scope != nullptr)
        scope->SetOwner(owner);
    return scope;
}

VZCBool ScriptServicesForFoundation::ReadScope(VZCScriptScope* scope, VZCBinaryStream& stream) {
    return scope->Read(stream);
}

VZCBool ScriptServicesForFoundation::AddToScopeList(VZCScriptScope* scope) { return VZCScopeList::Add(scope); }

VZCBool ScriptServicesForFoundation::RemoveFromScopeList(VZCScriptScope* scope) {
    return VZCScopeList::Remove(scope);
}

void ScriptServicesForFoundation::DeleteScope(VZCScriptScope* scope) { delete scope; }

// The global qualifier reaches the free router function rather than this member.
void ScriptServicesForFoundation::RouteEvent(VZCComponent* sender, VZCEventId eventId, int32_t typeId) {
    ::RouteEvent(sender, eventId, typeId);
}
