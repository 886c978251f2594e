// The operators of the script language over script values: the binary
// operators with their type rules, and not and negate. The result replaces
// the left (or only) operand as a constant.
#pragma once

#include "foundation/VZCTypes.h"

#include <cstdint>
#include <limits>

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

// The number operators on two numbers: the result, and whether it is a
// logical (the comparisons); false for a code numbers do not have. Sums
// wrap; a zero divisor counts as 1; INT_MIN / -1 is INT_MIN and its
// remainder 0. (Inline: the interpreter's plain expressions run on it.)
inline bool ComputeNumbers(int32_t code, int32_t l, int32_t r, int32_t& result, bool& logical) {
    const auto wrap = [](int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); };
    logical = code <= kOpGreaterOrEqual;
    switch (code) {
    case kOpEqual: result = l == r; return true;
    case kOpLess: result = l < r; return true;
    case kOpGreater: result = l > r; return true;
    case kOpNotEqual: result = l != r; return true;
    case kOpLessOrEqual: result = l <= r; return true;
    case kOpGreaterOrEqual: result = l >= r; return true;
    case kOpAdd: result = wrap(int64_t(l) + r); return true;
    case kOpSubtract: result = wrap(int64_t(l) - r); return true;
    case kOpMultiply: result = wrap(int64_t(l) * r); return true;
    case kOpDivide: {
        const int32_t d = r == 0 ? 1 : r;
        result = l == std::numeric_limits<int32_t>::min() && d == -1 ? l : l / d;
        return true;
    }
    case kOpRemainder: {
        const int32_t d = r == 0 ? 1 : r;
        result = d == -1 ? 0 : l % d;
        return true;
    }
    default:
        return false;
    }
}
// Whether the operand types may meet in the operator (real counts as number).
bool TypesCompatible(int32_t left, int32_t right, int32_t code);
// 0 when the types do not agree (no message), when the left type has no
// such operator (message 1409) or is not a value type (message 1401).
VZCBool ApplyBinaryOperator(VZCScriptValue& left, const VZCScriptValue& right, int32_t code, VZCComponent* context);
// Not (14) and negate (15); 0 for any other code.
VZCBool ApplyUnaryOperator(VZCScriptValue& value, int32_t code, VZCComponent* context);
