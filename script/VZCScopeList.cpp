#include "script/VZCScopeList.h"

#include "foundation/VZCList.h"
#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "script/ScriptRuntime.h"
#include "script/VZCProcedure.h"
#include "script/VZCScriptScope.h"
#include "script/VZCVariable.h"

#include <new>

namespace {

// Whether a variable found in the scope may answer a reference with the
// panel and page ids: global scopes answer every one; a page's scope those
// that name its page; a panel's scope those that name it (and its page).
bool ScopeAnswers(const VZCScriptScope* scope, int32_t panelId, int32_t pageId) {
    VZCComponent* owner = scope->GetOwner();
    if (owner == nullptr || (panelId == -1 && pageId == -1))
        return true;
    if (panelId == -1) {
        const auto* page = dynamic_cast<const VZCPage*>(owner);
        return page != nullptr && page->m_PageId == pageId;
    }
    if (owner->GetKind() != kKindPanel)
        return false;
    const auto* panel = static_cast<const VZCPanel*>(owner);
    if (panel->PanelId() != panelId)
        return false;
    return pageId == -1 || (panel->OwnerPage() != nullptr && panel->OwnerPage()->m_PageId == pageId);
}

} // namespace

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

VZCBool VZCScopeList::Add(VZCScriptScope* scope) {
    AdvanceScopeGeneration();
    return List().Append(scope);
}

void VZCScopeList::ResetForTesting() {
    List().RemoveAll();
    Add(new (std::nothrow) VZCScriptScope);
    Add(new (std::nothrow) VZCScriptScope);
}

VZCBool VZCScopeList::Remove(VZCScriptScope* scope) {
    AdvanceScopeGeneration();
    return List().Remove(scope);
}

VZCBool VZCScopeList::Detach(VZCScriptScope* scope) {
    VZCList& list = List();
    // The newest entry: a procedure that recursed holds its scope more than once.
    VZCListNode* newest = nullptr;
    for (VZCListNode* node = list.Head(); node != nullptr; node = node->m_Next)
        if (node->m_Element == scope)
            newest = node;
    if (newest == nullptr)
        return 0;
    AdvanceScopeGeneration();
    list.DetachNode(newest);
    delete newest;
    return 1;
}

VZCBool VZCScopeList::Contains(VZCScriptScope* scope) { return List().FindNode(scope) != nullptr ? 1 : 0; }

VZCScriptScope* VZCScopeList::GetAt(int32_t index) { return static_cast<VZCScriptScope*>(List().GetAt(index)); }

VZCVariable* VZCScopeList::FindVariable(int32_t variableId, int32_t panelId, int32_t pageId) {
    VZCList& list = List();
    for (void* element = list.Last(); element != nullptr; element = list.Prev(element)) {
        const auto* scope = static_cast<const VZCScriptScope*>(element);
        VZCVariable* variable = scope->Variables().FindById(variableId);
        if (variable != nullptr && ScopeAnswers(scope, panelId, pageId))
            return variable;
    }
    return nullptr;
}

VZCProcedure* VZCScopeList::FindProcedure(int32_t procedureId) {
    VZCList& list = List();
    for (void* element = list.Last(); element != nullptr; element = list.Prev(element))
        if (VZCProcedure* procedure = static_cast<VZCScriptScope*>(element)->Procedures().FindById(procedureId))
            return procedure;
    return nullptr;
}
