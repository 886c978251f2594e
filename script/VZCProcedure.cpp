/*
 * Handles script procedures, each with an id, a parameter count, a scope of variables and an event
 * script that holds its code. Call first moves the arguments from the value stack into the scope's
 * parameter variables. When the script has no codes, it then runs the builtin procedure with that
 * id; otherwise it puts the scope on the scope list while the script runs. VZCProcedureSet is an
 * owning list of procedures that is read, copied, compared and searched in order.
 */
#include "script/VZCProcedure.h"

#include "foundation/VZCBinaryStream.h"
#include "script/ScriptRuntime.h"
#include "script/VZCBuiltinProcedure.h"
#include "script/VZCEventScript.h"
#include "script/VZCScopeList.h"
#include "script/VZCScriptScope.h"
#include "script/VZCValueStack.h"

#include <new>

namespace {

// Whether a parameter of the type takes an argument of the type: real counts
// as number, and an object-reference parameter takes a number too.
bool ParameterTakes(int32_t parameter, int32_t argument) {
    // Real counts as number on both sides before the comparison, so a real argument fits a number
    // parameter and the other way round.
    const auto counted = [](int32_t t) { return t == kValueReal ? kValueNumber : t; };
    if (counted(parameter) == counted(argument))
        return true;
    // Example: an object parameter takes a number or a real argument, while a number parameter
    // does not take an object.
    return parameter == kValueObject && counted(argument) == kValueNumber;
}

} // namespace

VZCProcedure::VZCProcedure() = default;

VZCProcedure::~VZCProcedure() { delete m_Script; }

// An empty code array marks a procedure that the builtin table serves by its id.
bool VZCProcedure::IsBuiltin() const { return m_Script == nullptr || m_Script->m_Codes.empty(); }

VZCBool VZCProcedure::Read(VZCBinaryStream& stream, VZCComponent* owner) {
    // Each read returns the stream, so the id, the unused value and the parameter count are read
    // in that order and checked once afterwards.
    ReadInt16AsInt(ReadInt16AsInt(ReadInt16AsInt(stream, m_Id), m_Unused), m_ParameterCount);
    if (!stream || m_ParameterCount < 0) {
        stream.Fail();
        return 0;
    }
    if (!ReadHandler(stream))
        return 0;
    // The old script is deleted before the new one is made, so a second read does not leak; a
    // script that fails to read stays owned and is deleted with the procedure.
    delete m_Script;
    m_Script = new (std::nothrow) VZCEventScript;
    return m_Script != nullptr && m_Script->Read(stream, owner) ? 1 : 0;
}

// The parameters are the last m_ParameterCount variables of the scope, filled from the end: when x
// and then y were pushed, y binds the last variable and x the one before it. The call answers 0
// when the scope or the stack holds too few. Arguments bound before a failure stay assigned and
// dropped.
VZCBool VZCProcedure::BindArguments(VZCComponent* context) {
    if (m_ParameterCount == 0)
        return 1;
    VZCScriptScope* scope = GetScope();
    VZCValueStack& stack = ValueStack();
    if (scope == nullptr || scope->Variables().Count() < m_ParameterCount || stack.Available() < m_ParameterCount)
        return 0;
    // The last argument pushed binds the last parameter variable.
    VZCVariableSet& parameters = scope->Variables();
    VZCVariable* parameter = parameters.Last();
    for (int32_t i = 0; i < m_ParameterCount; ++i) {
        const VZCScriptValue& argument = stack.Top();
        const int32_t type = argument.GetType(context);
        if (TakeScriptFault() || !ParameterTakes(parameter->m_Type, type))
            return 0;
        // An object-reference parameter drops what is not an object.
        parameter->Assign(argument, context);
        if (TakeScriptFault())
            return 0;
        stack.Drop();
        parameter = parameters.Prev(parameter);
    }
    return 1;
}

VZCBool VZCProcedure::Call(VZCComponent* context) {
    if (!BindArguments(context))
        return 0;
    VZCScriptScope* scope = GetScope();
    if (IsBuiltin()) {
        const VZCBuiltinProcedure* entry = BuiltinProcedures().Find(m_Id);
        if (entry == nullptr)
            return 0;
        // Without a scope the builtin gets an empty variable set.
        const VZCVariableSet none;
        return RunBuiltinProcedure(*entry, scope != nullptr ? scope->Variables() : none, context);
    }
    // The procedure's locals and parameters are visible while it runs.
    if (scope != nullptr && !VZCScopeList::Add(scope))
        return 0;
    const VZCBool result = m_Script->Run(context);
    // The scope is detached whatever the script answers.
    if (scope != nullptr)
        VZCScopeList::Detach(scope);
    return result;
}

// The scope copy belongs to the new procedure, while the script's actions go to the given owner.
// When either copy fails, the partial procedure is deleted and null is answered.
VZCProcedure* VZCProcedure::Copy(VZCComponent* owner) const {
    auto* copy = new (std::nothrow) VZCProcedure;
    if (copy == nullptr)
        return nullptr;
    copy->m_Id = m_Id;
    copy->m_ParameterCount = m_ParameterCount;
    copy->m_Unused = m_Unused;
    bool done = true;
    if (m_Scope != nullptr) {
        copy->m_Scope = m_Scope->Copy(copy);
        done = copy->m_Scope != nullptr;
    }
    if (done && m_Script != nullptr) {
        copy->m_Script = m_Script->Copy(owner);
        done = copy->m_Script != nullptr;
    }
    if (!done) {
        delete copy;
        return nullptr;
    }
    return copy;
}

// m_Unused is left out. Two procedures match only when both or neither have a scope and a script,
// and those compare equal.
bool VZCProcedure::Equals(const VZCProcedure& other) const {
    if (m_Id != other.m_Id || m_ParameterCount != other.m_ParameterCount)
        return false;
    if ((m_Scope == nullptr) != (other.m_Scope == nullptr) || (m_Script == nullptr) != (other.m_Script == nullptr))
        return false;
    if (m_Scope != nullptr && !m_Scope->Equals(*other.m_Scope))
        return false;
    return m_Script == nullptr || m_Script->Equals(*other.m_Script);
}

// ---- VZCProcedureSet ----------------------------------------------------------------

VZCBool VZCProcedureSet::Read(VZCBinaryStream& stream, VZCComponent* owner) {
    // A procedure record is at least 36 bytes: its values, the scope flag and an empty script.
    int32_t count = 0;
    // The count is checked against 36 bytes per record. A procedure that fails to read or to
    // append is deleted and the stream marked failed; the procedures before it stay in the set.
    if (!ReadFittingCount(stream, 36, count))
        return 0;
    for (int32_t i = 0; i < count; ++i) {
        auto* procedure = new (std::nothrow) VZCProcedure;
        if (procedure == nullptr || !procedure->Read(stream, owner) || !Append(procedure)) {
            delete procedure;
            stream.Fail();
            return 0;
        }
    }
    return 1;
}

VZCBool VZCProcedureSet::CopyFrom(const VZCProcedureSet& other, VZCComponent* owner) {
    // Copies are appended in the other set's order; on a failure the copies already appended stay.
    for (VZCListNode* node = other.Head(); node != nullptr; node = node->m_Next) {
        VZCProcedure* copy = static_cast<VZCProcedure*>(node->m_Element)->Copy(owner);
        if (copy == nullptr || !Append(copy)) {
            delete copy;
            return 0;
        }
    }
    return 1;
}

bool VZCProcedureSet::Equals(const VZCProcedureSet& other) const {
    if (Count() != other.Count())
        return false;
    // The counts are equal, so both walks end together and the pairs compare in order.
    for (VZCListNode *a = Head(), *b = other.Head(); a != nullptr; a = a->m_Next, b = b->m_Next)
        if (!static_cast<VZCProcedure*>(a->m_Element)->Equals(*static_cast<VZCProcedure*>(b->m_Element)))
            return false;
    return true;
}

// Answers the first procedure with the id, or null when none has it.
VZCProcedure* VZCProcedureSet::FindById(int32_t id) const {
    for (VZCListNode* node = Head(); node != nullptr; node = node->m_Next) {
        auto* procedure = static_cast<VZCProcedure*>(node->m_Element);
        if (procedure->m_Id == id)
            return procedure;
    }
    return nullptr;
}
