#include "script/VZCExpression.h"

#include "foundation/VZCBinaryStream.h"
#include "script/ScriptOperators.h"
#include "script/ScriptRuntime.h"
#include "script/VZCProcedure.h"
#include "script/VZCScopeList.h"
#include "script/VZCValueStack.h"

#include <new>

namespace {

// The fewest bytes a value record takes: the fixed fields and an empty string.
constexpr int64_t kValueRecordBytes = 42;

bool ReadCodes(VZCBinaryStream& stream, std::vector<int32_t>& codes) {
    int32_t count = 0;
    if (!ReadFittingCount(stream, 2, count))
        return false;
    codes.assign(static_cast<size_t>(count), 0);
    for (int32_t& code : codes)
        if (!ReadInt16AsInt(stream, code))
            return false;
    return true;
}

} // namespace

VZCBool VZCExpression::Read(VZCBinaryStream& stream) {
    m_Operands.clear();
    if (!ReadCodes(stream, m_Codes))
        return 0;
    int32_t count = 0;
    if (!ReadFittingCount(stream, kValueRecordBytes, count))
        return 0;
    m_Operands.resize(static_cast<size_t>(count));
    for (VZCScriptValue& operand : m_Operands)
        if (!operand.Read(stream)) {
            m_Operands.clear();
            return 0;
        }
    return ReadCodes(stream, m_ProcedureIds) ? 1 : 0;
}

bool VZCExpression::operator==(const VZCExpression& other) const {
    return m_Codes == other.m_Codes && m_Operands == other.m_Operands && m_ProcedureIds == other.m_ProcedureIds;
}

VZCBool VZCExpression::RunCodes(VZCComponent* context) {
    VZCValueStack& stack = ValueStack();
    size_t operand = 0, procedure = 0;
    for (const int32_t code : m_Codes) {
        switch (code) {
        case kCodePushOperand:
            if (operand >= m_Operands.size() || !stack.Push(m_Operands[operand++]))
                return 0;
            break;
        case kCodeCallProcedure: {
            if (procedure >= m_ProcedureIds.size())
                return 0;
            VZCProcedure* callee = VZCScopeList::FindProcedure(m_ProcedureIds[procedure++]);
            if (callee == nullptr || !callee->Call(context))
                return 0;
            break;
        }
        case kCodeSubscript: {
            if (stack.Available() < 2)
                return 0;
            const int32_t top = stack.Depth() - 1;
            stack.At(top - 1).AddSubscript(stack.At(top), context);
            stack.Drop();
            break;
        }
        case kOpNot:
        case kOpNegate:
            if (stack.Available() < 1 || !ApplyUnaryOperator(stack.Top(), code, context))
                return 0;
            break;
        default: {
            // The operators, and any other code, which fails there.
            if (stack.Available() < 2)
                return 0;
            const int32_t top = stack.Depth() - 1;
            const VZCBool applied = ApplyBinaryOperator(stack.At(top - 1), stack.At(top), code, context);
            stack.Drop();
            if (!applied)
                return 0;
            break;
        }
        }
        if (TakeScriptFault())
            return 0;
    }
    return 1;
}

int32_t VZCExpression::EvaluateOnStack(VZCComponent* context, VZCBool resolve) {
    VZCValueStack& stack = ValueStack();
    const VZCStackFloor floor(stack);
    if (!RunCodes(context)) {
        stack.UnwindTo(floor.Mark());
        return -2;
    }
    if (stack.Depth() <= floor.Mark())
        return -1;
    const int32_t top = stack.Depth() - 1;
    if (resolve) {
        stack.At(top).Resolve(context);
        if (TakeScriptFault()) {
            stack.UnwindTo(floor.Mark());
            return -2;
        }
    }
    return top;
}

VZCBool VZCExpression::Evaluate(VZCComponent* context, VZCScriptValue& result, VZCBool resolve) {
    const int32_t at = EvaluateOnStack(context, resolve);
    if (at == -2)
        return 0;
    if (at >= 0)
        result = ValueStack().At(at);
    return 1;
}
