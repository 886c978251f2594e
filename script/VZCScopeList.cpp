#include "script/VZCScopeList.h"

#include "foundation/VZCList.h"
#include "script/VZCScriptScope.h"

#include <new>

VZCList& VZCScopeList::List() {
    // Made on first use, never before the program starts.
    static VZCList* list = [] {
        auto* l = new VZCList;
        l->Append(new (std::nothrow) VZCScriptScope);
        l->Append(new (std::nothrow) VZCScriptScope);
        return l;
    }();
    return *list;
}

VZCBool VZCScopeList::Add(VZCScriptScope* scope) { return List().Append(scope); }

VZCBool VZCScopeList::Remove(VZCScriptScope* scope) { return List().Remove(scope); }

VZCBool VZCScopeList::Contains(VZCScriptScope* scope) { return List().FindNode(scope) != nullptr ? 1 : 0; }
