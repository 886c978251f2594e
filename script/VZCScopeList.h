// The program-wide list of visible script scopes: the two global scopes
// (0 and 1, without owner) first, then the scopes of the pages, panels and
// display objects that are loaded, and, while they run, those of procedures
// and event scripts. Lookups search it from the newest scope back to the
// first. It owns the scopes it holds; a running script's scope leaves it
// without being deleted.
#pragma once

#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCList;
class VZCProcedure;
class VZCScriptScope;
class VZCVariable;

class VZCScopeList {
public:
    // Appends a scope; 0 when no node could be made.
    static VZCBool Add(VZCScriptScope* scope);
    // Removes and deletes a scope; 0 (and nothing deleted) when it is not held.
    static VZCBool Remove(VZCScriptScope* scope);
    // Takes a scope out (its newest entry) without deleting it; 0 when it is not held.
    static VZCBool Detach(VZCScriptScope* scope);
    static VZCBool Contains(VZCScriptScope* scope);
    // The scope at the 0-based position, or null.
    static VZCScriptScope* GetAt(int32_t index);
    static VZCList& List();
    // Deletes every scope; two empty global scopes take their place (tests).
    static void ResetForTesting();

    // The variable with the id that the panel and page ids allow (-1: any),
    // from the newest scope back; null when there is none.
    static VZCVariable* FindVariable(int32_t variableId, int32_t panelId, int32_t pageId);
    // The procedure with the id, from the newest scope back; null when none.
    static VZCProcedure* FindProcedure(int32_t procedureId);
};
