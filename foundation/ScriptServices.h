// What the component base needs of the script runtime: the script scope a
// component may carry (making an empty scope for its owner, reading it from
// the page stream, keeping it in the global scope list, and deleting it), and
// the routing of the events it raises. The script runtime installs them at
// start-up; until it does no scope is made and an event reaches no one.
#pragma once

#include "foundation/VZCTypeIds.h"
#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCBinaryStream;
class VZCComponent;
class VZCScriptScope;

class ScriptServices {
public:
    virtual ~ScriptServices() = default;

    // A new empty scope owned by the component; null when it cannot be made.
    virtual VZCScriptScope* NewScope(VZCComponent* owner) = 0;
    // Reads the scope's variable sets and procedures.
    virtual VZCBool ReadScope(VZCScriptScope* scope, VZCBinaryStream& stream) = 0;
    // Appends the scope to the global scope list, which then owns it; 0 when
    // it cannot.
    virtual VZCBool AddToScopeList(VZCScriptScope* scope) = 0;
    // Removes the scope from the global scope list and deletes it; 0 (and
    // nothing deleted) when the list does not hold it.
    virtual VZCBool RemoveFromScopeList(VZCScriptScope* scope) = 0;
    // Deletes a scope that the list does not hold.
    virtual void DeleteScope(VZCScriptScope* scope) = 0;

    // Delivers the event that the component raises to its subscribers and
    // event tables (VZCComponent::FireEvent).
    virtual void RouteEvent(VZCComponent* sender, VZCEventId eventId, int32_t typeId) = 0;
};

// The installed services, or the stand-in that makes no scope; never null.
ScriptServices* GetScriptServices();
// Installs the services (null puts the stand-in back); the caller keeps them
// alive while they are installed.
void SetScriptServices(ScriptServices* services);
