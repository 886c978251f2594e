// The script runtime's program-wide state beside the scope list: the value
// stack and the built-in procedure table (made at start-up, emptied at
// exit), the fault raised by a checked element access, the depth of nested
// script runs and the budget of codes that ends a runaway script.
#pragma once

#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCBinaryStream;
class VZCBuiltinProcedureSet;
class VZCValueStack;

// A script run nested deeper than this fails: procedures may recurse, but
// not without end.
constexpr int32_t kScriptDepthLimit = 64;
// Codes that one outermost run (with every procedure it calls) may execute.
constexpr int32_t kScriptCodeBudget = 1000000;

// The messages of the script runtime.
enum VZCScriptMessageId : int32_t {
    kScriptMessageBadType = 1401,   // an operand of a type outside 1 to 7
    kScriptMessageFailed = 1402,    // a script ended with failure (its name, the position)
    kScriptMessageRunaway = 1403,   // a script used up its budget of codes
    kScriptMessageBadData = 1404,   // script data that cannot be read (what)
    kScriptMessageBadIniName = 1405, // a script INI file name that is not a plain name
    kScriptMessageNotIniFile = 1406, // a script's write to a file not named .ini
    kScriptMessageOperator = 1409,  // an operator a type does not have (type word, code)
};

VZCValueStack& ValueStack();
VZCBuiltinProcedureSet& BuiltinProcedures();
// Start-up makes the value stack and the built-in table; exit empties them.
void StartScriptRuntime();
void StopScriptRuntime();

// The title's script data: the variables of global scope 0, the variables
// and procedures of global scope 1 and the built-in procedure table, each
// emptied first. 0 (logged) when the stream or a record fails.
VZCBool ReadGlobalScripts(VZCBinaryStream& stream);
// Empties the two global scopes (they stay in the scope list) and the built-in table.
void ClearGlobalScripts();

// A checked element access that went wrong (a subscript out of range, too
// few subscripts) raises the fault; the statement that runs it takes it and
// fails.
void RaiseScriptFault();
VZCBool TakeScriptFault();

// Every change to the scope list or to a variable set it may reach moves
// the generation on, so that a value may keep the variable it found until then.
namespace scriptruntime {
extern uint64_t g_ScopeGeneration;
extern int32_t g_CodesLeft;
} // namespace scriptruntime
inline uint64_t ScopeGeneration() { return scriptruntime::g_ScopeGeneration; }
inline void AdvanceScopeGeneration() { ++scriptruntime::g_ScopeGeneration; }

// One script run: counts the depth while it lives and, at the outermost
// run, sets the budget of codes.
class VZCScriptRunGuard {
public:
    VZCScriptRunGuard();
    ~VZCScriptRunGuard();
    VZCScriptRunGuard(const VZCScriptRunGuard&) = delete;
    VZCScriptRunGuard& operator=(const VZCScriptRunGuard&) = delete;
    // False when the run is nested too deep to start.
    bool Allowed() const { return m_Allowed; }
    // Takes one code from the budget; false once it is spent.
    static bool Spend() { return scriptruntime::g_CodesLeft-- > 0; }
    static int32_t Depth();

private:
    bool m_Allowed = false;
};
