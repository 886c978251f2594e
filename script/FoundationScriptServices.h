// The script runtime's answers to what the component base asks of it
// (ScriptServices): the scopes of components and the global scope list.
#pragma once

#include "foundation/ScriptServices.h"

class ScriptServicesForFoundation final : public ScriptServices {
public:
    VZCScriptScope* NewScope(VZCComponent* owner) override;
    VZCBool ReadScope(VZCScriptScope* scope, VZCBinaryStream& stream) override;
    VZCBool AddToScopeList(VZCScriptScope* scope) override;
    VZCBool RemoveFromScopeList(VZCScriptScope* scope) override;
    void DeleteScope(VZCScriptScope* scope) override;
};
