// A compiled expression: a postfix program of codes over the value stack,
// the operands that code 18 pushes in turn and the procedure ids that code
// 23 calls in turn.
#pragma once

#include "foundation/VZCEntity.h"
#include "foundation/VZCTypes.h"
#include "script/ScriptOperators.h"
#include "script/VZCScriptValue.h"
#include "script/VZCVariable.h"

#include <cstdint>
#include <vector>

class VZCBinaryStream;
class VZCComponent;

// Expression codes besides the operators (1 to 17).
enum VZCExpressionCode : int32_t {
    kCodePushOperand = 18,
    kCodeCallProcedure = 23,
    kCodeSubscript = 25,
};

class VZCExpression : public VZCEntity {
public:
    VZCExpression() = default;
    // Copies the codes, operands and procedure ids, and plans the copy anew.
    VZCExpression(const VZCExpression& other);
    VZCExpression& operator=(const VZCExpression& other);

    // Reads the codes, the operands and the procedure ids (each a 16-bit
    // count and its entries). 0 when the stream or an operand fails.
    VZCBool Read(VZCBinaryStream& stream);
    // Runs the codes. On success the value the codes leave on top of the
    // stack (resolved in place when asked) is copied into the result, which
    // stays untouched when they leave none. 0 when a code fails; what the
    // evaluation pushed is then dropped.
    VZCBool Evaluate(VZCComponent* context, VZCScriptValue& result, VZCBool resolve);
    // Runs the codes and leaves the result on the stack: its index, -1 when
    // the codes left none, -2 on failure (with the stack back as it was).
    int32_t EvaluateOnStack(VZCComponent* context, VZCBool resolve);
    bool operator==(const VZCExpression& other) const;

    // Most expressions of scripts are sums and comparisons of numbers and
    // logicals held in constants and plain variables. Such an expression
    // keeps a plan that computes it without the value stack; these answer
    // false when it has none, or when what the variables hold now asks for
    // the general road (which then gives the same result, or the failure).
    // (Always inline: the interpreter's statements run on it, at -O2 too.)
    [[gnu::always_inline]] bool EvaluatePlain(int32_t& value, int32_t& type) const {
        if (m_BoundGeneration != ScopeGeneration())
            Bind();
        // The common shape, two numbers and an operator, goes straight through.
        if (m_Shape == Shape::kBinaryCells) {
            bool logical = false;
            ComputeNumbers(m_Operator, *m_Left, *m_Right, value, logical);
            type = logical ? kValueLogical : kValueNumber;
            return true;
        }
        return m_Shape != Shape::kNone && EvaluatePlainSteps(value, type);
    }
    // The variable value this expression is made of, alone, or null.
    const VZCScriptValue* PlainTarget() const { return m_PlainTarget ? &m_Operands[0] : nullptr; }
    // When this expression is a scalar number variable alone: where its value lies, else null.
    [[gnu::always_inline]] int32_t* PlainNumberTarget() const {
        if (!m_PlainTarget)
            return nullptr;
        if (m_BoundGeneration != ScopeGeneration())
            Bind();
        return m_TargetCell;
    }
    // Works out the plan for the codes and operands as they are.
    void Plan();

    std::vector<int32_t> m_Codes;
    std::vector<VZCScriptValue> m_Operands;
    std::vector<int32_t> m_ProcedureIds;

private:
    VZCBool RunCodes(VZCComponent* context);

    // One step of the plan: a constant, a variable or an operator. The
    // plan is bound to the variables its operands find, anew whenever the
    // scope generation moves on.
    struct Step {
        enum : int8_t { kConstant, kVariable, kOperator };
        int8_t kind = 0;
        int8_t type = 0;
        int32_t value = 0; // the constant or the operator code
        const VZCScriptValue* operand = nullptr;
        // As bound: the variable found, and where the value lies (the
        // constant, or a scalar number variable's element), else null.
        const VZCVariable* variable = nullptr;
        int32_t* cell = nullptr;
    };
    // How the bound plan computes: not at all, step by step over numbers and
    // logicals, over number cells alone, or as one operator over two number cells.
    enum class Shape : int8_t { kNone, kSteps, kCells, kBinaryCells };
    static constexpr size_t kPlanDepth = 16;

    void Bind() const;
    bool EvaluatePlainSteps(int32_t& value, int32_t& type) const;
    // A step's value: the constant, or the plain variable's element 0 as the operand's type.
    static bool LoadStep(const Step& step, int32_t& value) {
        if (step.cell != nullptr) {
            value = *step.cell;
            return true;
        }
        const VZCVariable* variable = step.variable;
        if (variable == nullptr || variable->m_Type == kValueObject)
            return false;
        value = step.type == kValueNumber ? variable->GetNumber(0) : (variable->GetLogical(0) != 0 ? 1 : 0);
        return true;
    }
    // One operator on plain values; false when the general road must take it.
    static bool ApplyPlain(int32_t code, int32_t& l, int8_t& leftType, int32_t r, int8_t rightType) {
        if (leftType == kValueNumber) {
            bool logical = false;
            if (!ComputeNumbers(code, l, r, l, logical))
                return false;
            leftType = logical ? kValueLogical : kValueNumber;
            return true;
        }
        if (rightType != kValueLogical)
            return false;
        switch (code) {
        case kOpEqual: l = l == r; return true;
        case kOpNotEqual: l = l != r; return true;
        case kOpOr: l = l != 0 || r != 0; return true;
        case kOpAnd: l = l != 0 && r != 0; return true;
        default: return false;
        }
    }
    mutable std::vector<Step> m_Plan;
    bool m_PlainTarget = false;
    // Whether every operand is a number and every operator a number operator
    // that yields a number, but for a comparison at the end.
    bool m_NumberPlan = false;
    // The binding, and the generation it holds for (0: none yet).
    mutable Shape m_Shape = Shape::kNone;
    mutable int32_t m_Operator = 0;
    mutable const int32_t* m_Left = nullptr;
    mutable const int32_t* m_Right = nullptr;
    mutable int32_t* m_TargetCell = nullptr;
    mutable uint64_t m_BoundGeneration = 0;
};
