// The action classes by action type id, one table for new actions and
// copies, added by the subsystems that own the classes (the script's own
// actions, then the quiz's). PLAYPICS and PlayVekQAction share a class; the
// stored id tells them apart.
#include "pages/Factories.h"
#include "pages/KeywordRegistry.h"
#include "pages/factories/FactoryTable.h"

namespace {

struct ActionRow {
    const VZCActionTypeId* id;
    ActionCreator make;
    ActionCopier copy;
};

// Every keyword between the bounds (NULL_ACT, LAST_ACT) has its row.
constinit CreatorTable<ActionRow> g_Rows;

} // namespace

void AddActionCreator(const VZCActionTypeId* id, ActionCreator make, ActionCopier copy) {
    g_Rows.Add({id, make, copy});
}

VZCAction* CreateAction(VZCActionTypeId id) {
    const ActionRow* row = g_Rows.Find(id);
    return row != nullptr ? row->make() : nullptr;
}

VZCAction* CreateActionCopy(VZCActionTypeId id, const VZCAction& source) {
    const ActionRow* row = g_Rows.Find(id);
    return row != nullptr ? row->copy(source) : nullptr;
}

VZCBool ActionsEqual(VZCActionTypeId id, const VZCAction* first, const VZCAction* second) {
    // Every keyword strictly between the bounds has its class.
    if (id.Value() <= ActionIds::NULL_ACT.Value() || id.Value() >= ActionIds::LAST_ACT.Value())
        return 0;
    return first != nullptr && first == second ? 1 : 0;
}
