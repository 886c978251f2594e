// A compiled expression: a postfix program of codes over the value stack,
// the operands that code 18 pushes in turn and the procedure ids that code
// 23 calls in turn.
#pragma once

#include "foundation/VZCEntity.h"
#include "foundation/VZCTypes.h"
#include "script/VZCScriptValue.h"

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

    std::vector<int32_t> m_Codes;
    std::vector<VZCScriptValue> m_Operands;
    std::vector<int32_t> m_ProcedureIds;

private:
    VZCBool RunCodes(VZCComponent* context);
};
