// The program-wide list of visible script scopes. It owns the scopes it holds
// and starts with the two global scopes.
#pragma once

#include "foundation/VZCTypes.h"

class VZCList;
class VZCScriptScope;

class VZCScopeList {
public:
    // Appends a scope; 0 when no node could be made.
    static VZCBool Add(VZCScriptScope* scope);
    // Removes and deletes a scope; 0 (and nothing deleted) when it is not held.
    static VZCBool Remove(VZCScriptScope* scope);
    static VZCBool Contains(VZCScriptScope* scope);
    static VZCList& List();
};
