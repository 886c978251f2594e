// The script runtime's answers to what the component base asks of it
// (ScriptServices): the scopes of components, the global scope list and the
// routing of events.
#pragma once

#include "foundation/ScriptServices.h"

class ScriptServicesForFoundation final : public ScriptServices {
public:
    VZCScriptScope* NewScope(VZCComponent* owner) override;
    VZCBool ReadScope(VZCScriptScope* scope, VZCBinaryStream& stream) override;
    VZCBool AddToScopeList(VZCScriptScope* scope) override;
    VZCBool RemoveFromScopeList(VZCScriptScope* scope) override;
    void DeleteScope(VZCScriptScope* scope) override;
    void RouteEvent(VZCComponent* sender, VZCEventId eventId, int32_t typeId) override;
};
