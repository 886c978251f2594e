// The operators of the script language over script values: the binary
// operators with their type rules, and not and negate. The result replaces
// the left (or only) operand as a constant.
#pragma once

#include "foundation/VZCTypes.h"

#include <cstdint>

class VZCComponent;
class VZCScriptValue;

// Operator codes, as compiled expressions carry them.
enum VZCOperatorCode : int32_t {
    kOpEqual = 1,
    kOpLess = 2,
    kOpGreater = 3,
    kOpNotEqual = 4,
    kOpLessOrEqual = 5,
    kOpGreaterOrEqual = 6,
    kOpAdd = 7,
    kOpSubtract = 8,
    kOpOr = 9,
    kOpMultiply = 10,
    kOpDivide = 11,
    kOpRemainder = 12,
    kOpAnd = 13,
    kOpNot = 14,
    kOpNegate = 15,
    kOpIn = 16,
    kOpWithin = 17,
};

// Whether the operand types may meet in the operator (real counts as number).
bool TypesCompatible(int32_t left, int32_t right, int32_t code);
// 0 when the types do not agree (no message), when the left type has no
// such operator (message 1409) or is not a value type (message 1401).
VZCBool ApplyBinaryOperator(VZCScriptValue& left, const VZCScriptValue& right, int32_t code, VZCComponent* context);
// Not (14) and negate (15); 0 for any other code.
VZCBool ApplyUnaryOperator(VZCScriptValue& value, int32_t code, VZCComponent* context);
