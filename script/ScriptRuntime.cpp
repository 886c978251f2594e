/*
 * Holds the script runtime's program-wide state: the lazily made value stack and built-in table,
 * the fault flag, and the nesting depth with its code budget. ReadGlobalScripts loads the two
 * global scopes and the built-ins. VZCScriptRunGuard brackets each run, and outermost runs refill
 * the budget.
 */
#include "script/ScriptRuntime.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCBinaryStream.h"
#include "foundation/VZCComponent.h"
#include "script/VZCBuiltinProcedure.h"
#include "script/VZCScopeList.h"
#include "script/VZCScriptScope.h"
#include "script/VZCScriptSprite.h"
#include "script/VZCValueStack.h"

namespace {

bool g_Fault = false;
int32_t g_Depth = 0;

} // namespace

namespace scriptruntime {
uint64_t g_ScopeGeneration = 1;
int32_t g_CodesLeft = 0;
} // namespace scriptruntime

using scriptruntime::g_CodesLeft;

VZCValueStack& ValueStack() {
    // Made on first use, never before the program starts.
    static VZCValueStack* stack = new VZCValueStack;
    return *stack;
}

VZCBuiltinProcedureSet& BuiltinProcedures() {
    // Like the stack, it is allocated on first call and never deleted by this code.
    static VZCBuiltinProcedureSet* set = new VZCBuiltinProcedureSet;
    return *set;
}

void StartScriptRuntime() {
    ValueStack().Clear();
    BuiltinProcedures().RemoveAll();
    g_Fault = false;
}

// Stopping empties the same state that starting does.
void StopScriptRuntime() { StartScriptRuntime(); }

VZCBool ReadGlobalScripts(VZCBinaryStream& stream) {
    VZCScriptScope* first = VZCScopeList::GetAt(0);
    VZCScriptScope* second = VZCScopeList::GetAt(1);
    // Both global scopes, entries 0 and 1 of the scope list, must exist. Without them the read
    // fails, silently and without touching the stream.
    if (first == nullptr || second == nullptr)
        return 0;
    ClearGlobalScripts();
    // The reads run in a fixed order, and the first failure skips the rest. The scopes keep
    // whatever the earlier reads put there.
    if (!first->Variables().Read(stream) || !second->Variables().Read(stream) ||
        !second->Procedures().Read(stream, nullptr) || !BuiltinProcedures().Read(stream)) {
        OhNoItsAnError(kScriptMessageBadData, "title");
        stream.Fail();
        return 0;
    }
    return 1;
}

void ClearGlobalScripts() {
    for (int32_t i = 0; i < 2; ++i)
        if (VZCScriptScope* scope = VZCScopeList::GetAt(i))
            scope->Clear();
    BuiltinProcedures().RemoveAll();
}

void RaiseScriptFault() { g_Fault = true; }

// Reading clears the flag, so one raised fault fails just one statement.
VZCBool TakeScriptFault() {
    const bool fault = g_Fault;
    g_Fault = false;
    return fault ? 1 : 0;
}

VZCScriptRunGuard::VZCScriptRunGuard() {
    // Past the limit the guard stays disallowed and its destructor does not decrement.
    if (g_Depth >= kScriptDepthLimit)
        return;
    // Only the outermost run refills the budget, so nested runs and procedure calls draw on the
    // same 1000000 codes.
    if (g_Depth == 0)
        g_CodesLeft = kScriptCodeBudget;
    ++g_Depth;
    m_Allowed = true;
}

VZCScriptRunGuard::~VZCScriptRunGuard() {
    if (m_Allowed)
        --g_Depth;
}

int32_t VZCScriptRunGuard::Depth() { return g_Depth; }

// Returns null for a null object or one that is not a script sprite.
VZCScriptSprite* AsScriptSprite(VZCComponent* object) { return dynamic_cast<VZCScriptSprite*>(object); }
