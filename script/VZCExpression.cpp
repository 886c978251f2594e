/*
 * Reads and evaluates compiled expressions, which run their postfix codes over the shared value
 * stack by pushing operands, calling procedures by id, subscripting and applying operators.
 * Reading and copying both end in Plan. Plan builds a list of steps that needs no stack, but only
 * for an expression made of plain number and logical constants and variables joined by the binary
 * operators from kOpEqual to kOpAnd and by kOpNot. Bind ties the plan to the variables its
 * operands find the first time it is used, and again whenever the scope generation changes.
 * EvaluatePlain then computes by one of the bound shapes, or answers false so that RunCodes takes
 * the general road.
 */
#include "script/VZCExpression.h"

#include "foundation/VZCBinaryStream.h"
#include "script/ScriptOperators.h"
#include "script/ScriptRuntime.h"
#include "script/VZCProcedure.h"
#include "script/VZCScopeList.h"
#include "script/VZCValueStack.h"
#include "script/VZCVariable.h"

#include <new>

namespace {

// The fewest bytes a value record takes: the fixed fields and an empty string.
constexpr int64_t kValueRecordBytes = 42;

// Reads a 16-bit count and then that many 16-bit codes, each widened to int32; the count is
// checked against 2 bytes per entry. On a failure the vector may be left sized with only some of
// its codes read.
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

// The plan and the plain target are cleared before anything is read, so a failed read keeps no
// plan over the operands it replaces; a failing operand also empties the operand list. Plan runs
// only after all three parts have been read.
VZCBool VZCExpression::Read(VZCBinaryStream& stream) {
    m_Plan.clear();
    m_PlainTarget = false;
    m_Operands.clear();
    if (!ReadCodes(stream, m_Codes))
        return 0;
    int32_t count = 0;
    // Each operand record takes at least kValueRecordBytes, so the count is checked against that
    // size.
    if (!ReadFittingCount(stream, kValueRecordBytes, count))
        return 0;
    m_Operands.resize(static_cast<size_t>(count));
    for (VZCScriptValue& operand : m_Operands)
        if (!operand.Read(stream)) {
            m_Operands.clear();
            return 0;
        }
    if (!ReadCodes(stream, m_ProcedureIds))
        return 0;
    Plan();
    return 1;
}

namespace {
// Only a value with no member, no subscripts, a number or logical type and a constant or variable
// binding can be planned; any other operand sends the whole expression down the general road.
bool PlainValue(const VZCScriptValue& v) {
    return v.m_MemberId == 0 && v.m_Subscripts.empty() && (v.m_Type == kValueNumber || v.m_Type == kValueLogical) &&
           (v.m_Binding == kBindingConstant || v.m_Binding == kBindingVariable);
}

bool IsNumberOperator(int32_t code) {
    return code >= kOpEqual && code <= kOpRemainder && code != kOpOr;
}
} // namespace

void VZCExpression::Plan() {
    m_Plan.clear();
    m_NumberPlan = false;
    m_Shape = Shape::kNone;
    m_BoundGeneration = 0;
    // The plain target is a single push of one plain variable with no procedure calls; PlainTarget
    // and PlainNumberTarget rest on this flag.
    m_PlainTarget = m_Codes.size() == 1 && m_Codes[0] == kCodePushOperand && m_Operands.size() == 1 &&
                    m_ProcedureIds.empty() && m_Operands[0].m_Binding == kBindingVariable && PlainValue(m_Operands[0]);
    // Example: the codes push, push, number operator over a variable a and the constant 5 give
    // Variable(a), Constant(5), Operator, with a depth of 1, 2, 1. The plan ends at depth 1, so it
    // is kept, and once a is bound to a scalar number cell it becomes kBinaryCells.
    std::vector<Step> plan;
    size_t operand = 0, depth = 0;
    bool numbers = true;
    for (const int32_t code : m_Codes) {
        // A comparison yields a logical: only the last code may be one.
        if (!plan.empty() && plan.back().kind == Step::kOperator && plan.back().value <= kOpGreaterOrEqual)
            numbers = false;
        if (code == kCodePushOperand) {
            // Depth is capped at kPlanDepth because EvaluatePlainSteps keeps its values in fixed
            // arrays of that size; going past it, or meeting a missing or non-plain operand,
            // leaves no plan.
            if (operand >= m_Operands.size() || !PlainValue(m_Operands[operand]) || ++depth > kPlanDepth)
                return;
            const VZCScriptValue& v = m_Operands[operand];
            Step step;
            step.type = static_cast<int8_t>(v.m_Type);
            numbers = numbers && v.m_Type == kValueNumber;
            if (v.m_Binding == kBindingConstant) {
                step.kind = Step::kConstant;
                // A logical constant is stored as 1 or 0.
                step.value = v.m_Type == kValueNumber ? v.m_Number : (v.m_Logical != 0 ? 1 : 0);
            } else {
                step.kind = Step::kVariable;
                // Steps point into m_Operands, which is why copies build a new plan instead of
                // copying this one.
                step.operand = &v;
            }
            plan.push_back(step);
            ++operand;
        } else if ((code >= kOpEqual && code <= kOpAnd && depth >= 2) || (code == kOpNot && depth >= 1)) {
            if (code != kOpNot)
                --depth;
            numbers = numbers && IsNumberOperator(code);
            Step step;
            step.kind = Step::kOperator;
            step.value = code;
            plan.push_back(step);
        } else {
            // Any other code, such as a call or a subscript, ends planning with the plan left
            // empty.
            return;
        }
    }
    // The plan is kept only when it leaves exactly one value, has used every operand and calls no
    // procedure.
    if (depth == 1 && operand == m_Operands.size() && m_ProcedureIds.empty()) {
        m_Plan = std::move(plan);
        m_NumberPlan = numbers;
    }
}

// The current scope generation is stamped first, so EvaluatePlain and PlainNumberTarget bind again
// only after the generation moves on.
void VZCExpression::Bind() const {
    m_BoundGeneration = ScopeGeneration();
    // A number plan starts as kCells; one variable without a scalar number cell drops it to
    // kSteps, which loads each value through its variable.
    m_Shape = m_Plan.empty() ? Shape::kNone : m_NumberPlan ? Shape::kCells : Shape::kSteps;
    for (Step& step : m_Plan) {
        if (step.kind == Step::kConstant) {
            // A constant's cell is its own step value, so constants and variables are both read
            // through a cell.
            step.cell = &step.value;
        } else if (step.kind == Step::kVariable) {
            VZCVariable* variable = step.operand->FindVariable();
            step.variable = variable;
            step.cell = variable != nullptr && step.type == kValueNumber ? variable->ScalarNumberCell() : nullptr;
            if (step.cell == nullptr && m_Shape == Shape::kCells)
                m_Shape = Shape::kSteps;
        }
    }
    // A three-step cell plan is taken as two cells and the operator after them, and is evaluated
    // inline without walking the steps.
    if (m_Shape == Shape::kCells && m_Plan.size() == 3) {
        m_Shape = Shape::kBinaryCells;
        m_Left = m_Plan[0].cell;
        m_Right = m_Plan[1].cell;
        m_Operator = m_Plan[2].value;
    }
    // Only a plain target bound as cells exposes a writable number cell.
    m_TargetCell = m_PlainTarget && m_Shape == Shape::kCells ? m_Plan[0].cell : nullptr;
}

// The plan is rebuilt rather than copied because its steps point at the source's operands; the
// copy stays unbound until it is first used.
VZCExpression::VZCExpression(const VZCExpression& other)
    : VZCEntity(), m_Codes(other.m_Codes), m_Operands(other.m_Operands), m_ProcedureIds(other.m_ProcedureIds) {
    Plan();
}

VZCExpression& VZCExpression::operator=(const VZCExpression& other) {
    if (this != &other) {
        m_Codes = other.m_Codes;
        m_Operands = other.m_Operands;
        m_ProcedureIds = other.m_ProcedureIds;
        Plan();
    }
    return *this;
}

// In the cell shape each value is read straight from its cell, and each operator combines the two
// top values in place; the logical flag of the last operator sets the type. The step shape loads
// values through LoadStep and ApplyPlain, and answers false as soon as either cannot take a value
// or an operator.
bool VZCExpression::EvaluatePlainSteps(int32_t& value, int32_t& type) const {
    int32_t values[kPlanDepth];
    size_t top = 0;
    if (m_Shape == Shape::kCells) {
        // Numbers all through: only the last operator may yield a logical.
        bool logical = false;
        for (const Step& step : m_Plan) {
            if (step.kind != Step::kOperator) {
                values[top++] = *step.cell;
            } else {
                --top;
                ComputeNumbers(step.value, values[top - 1], values[top], values[top - 1], logical);
            }
        }
        value = values[0];
        type = logical ? kValueLogical : kValueNumber;
        return true;
    }
    int8_t types[kPlanDepth];
    for (const Step& step : m_Plan) {
        if (step.kind != Step::kOperator) {
            if (!LoadStep(step, values[top]))
                return false;
            types[top++] = step.type;
        } else if (step.value == kOpNot) {
            // Not turns any nonzero value into 0 and zero into 1, and its result is a logical.
            values[top - 1] = values[top - 1] == 0 ? 1 : 0;
            types[top - 1] = kValueLogical;
        } else {
            --top;
            if (!ApplyPlain(step.value, values[top - 1], types[top - 1], values[top], types[top]))
                return false;
        }
    }
    value = values[0];
    type = types[0];
    return true;
}

// Only the compiled content is compared, not the plan or its binding.
bool VZCExpression::operator==(const VZCExpression& other) const {
    return m_Codes == other.m_Codes && m_Operands == other.m_Operands && m_ProcedureIds == other.m_ProcedureIds;
}

// Each code acts on the shared value stack. The run ends with 0 as soon as a code lacks its
// operand, its procedure or its stack values, a step fails, or a script fault is raised during the
// step.
VZCBool VZCExpression::RunCodes(VZCComponent* context) {
    VZCValueStack& stack = ValueStack();
    size_t operand = 0, procedure = 0;
    for (const int32_t code : m_Codes) {
        switch (code) {
        case kCodePushOperand: {
            if (operand >= m_Operands.size())
                return 0;
            const VZCScriptValue& value = m_Operands[operand++];
            // The operand keeps the variable it finds, and its copies start with it.
            value.FindVariable();
            if (!stack.Push(value))
                return 0;
            break;
        }
        case kCodeCallProcedure: {
            if (procedure >= m_ProcedureIds.size())
                return 0;
            // The callee is found by id among the visible scopes, and its arguments are the values
            // already on the stack.
            VZCProcedure* callee = VZCScopeList::FindProcedure(m_ProcedureIds[procedure++]);
            if (callee == nullptr || !callee->Call(context))
                return 0;
            break;
        }
        case kCodeSubscript: {
            if (stack.Available() < 2)
                return 0;
            // The top value is added as a subscript of the value beneath it and then dropped.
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
            // The top is dropped whether or not the operator applied, which leaves the left
            // operand's slot on top.
            const VZCBool applied = ApplyBinaryOperator(stack.At(top - 1), stack.At(top), code, context);
            stack.Drop();
            if (!applied)
                return 0;
            break;
        }
        }
        // A fault may be recorded even when the step reported success, so it is checked after
        // every code.
        if (TakeScriptFault())
            return 0;
    }
    return 1;
}

// The floor marks the depth on entry, and a failure unwinds everything pushed since then. Codes
// that leave several values answer the index of the topmost one.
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
    // An answer of -1 leaves the result untouched but still counts as success.
    if (at >= 0)
        result = ValueStack().At(at);
    return 1;
}
