/*
 * Evaluates script operators in place on script values. ApplyBinaryOperator first checks the
 * operand types with TypesCompatible, then dispatches on the left type to a helper that overwrites
 * the left value with the result. Comparisons give logicals, and arithmetic gives the left
 * operand's kind, except that number against real gives a real. Operators a type lacks report
 * message 1409 through Unsupported and give 0. Points use 16-bit coordinates, and number
 * arithmetic wraps through 64-bit intermediates instead of overflowing.
 */
#include "script/ScriptOperators.h"

#include "foundation/ErrorReporter.h"
#include "foundation/VZCComponent.h"
#include "pages/VZCPanel.h"
#include "script/ScriptRuntime.h"
#include "script/VZCScriptValue.h"
#include "script/VZCVariable.h"
#include "shell/VZCDisplayObjectBase.h"
#include "shell/VZCTitleWindows.h"
#include "shell/VZCWindowObject.h"

#include <limits>

namespace {

// Real is folded into number only for the compatibility test, so 3 + 2.5 passes as number against
// number.
int32_t AsCountedType(int32_t type) { return type == kValueReal ? kValueNumber : type; }

// Any type not listed, objects included, is named "objects" in message 1409.
const char* TypeWord(int32_t type) {
    switch (type) {
    case kValueNumber: return "numbers";
    case kValueReal: return "reals";
    case kValueLogical: return "logical";
    case kValueString: return "strings";
    case kValuePoint: return "points";
    case kValueRect: return "rects";
    default: return "objects";
    }
}

// Returns 0 so that each helper can return it directly after reporting.
VZCBool Unsupported(int32_t type, int32_t code) {
    OhNoItsAnError(kScriptMessageOperator, TypeWord(type), code);
    return 0;
}

// Two's complement wrap of a 64-bit intermediate.
int32_t Wrap32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }
// Point coordinates are 16-bit, so sums wrap at that width: 32767 + 1 gives -32768.
int16_t Wrap16(int64_t value) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(value))); }

// Every comparison overwrites the left operand with a logical and succeeds.
VZCBool Compare(VZCScriptValue& left, bool result) {
    left.SetLogical(result ? 1 : 0);
    return 1;
}

// Or, and, in and within are not number operators, so ComputeNumbers rejects them and the
// "numbers" message follows. For example, 7 / 0 gives 7, because a zero divisor counts as 1.
VZCBool NumberOperator(VZCScriptValue& left, int32_t l, int32_t r, int32_t code) {
    int32_t result = 0;
    bool logical = false;
    if (!ComputeNumbers(code, l, r, result, logical))
        return Unsupported(kValueNumber, code);
    if (logical)
        left.SetLogical(result != 0 ? 1 : 0);
    else
        left.SetNumber(result);
    return 1;
}

// Real arithmetic; the word names the left operand's type in the message.
VZCBool RealOperator(VZCScriptValue& left, double l, double r, int32_t code, int32_t leftType) {
    switch (code) {
    case kOpEqual: return Compare(left, l == r);
    case kOpLess: return Compare(left, l < r);
    case kOpGreater: return Compare(left, l > r);
    case kOpNotEqual: return Compare(left, l != r);
    case kOpLessOrEqual: return Compare(left, l <= r);
    case kOpGreaterOrEqual: return Compare(left, l >= r);
    case kOpAdd: left.SetReal(l + r); return 1;
    case kOpSubtract: left.SetReal(l - r); return 1;
    case kOpMultiply: left.SetReal(l * r); return 1;
    // A zero divisor counts as 1, so 5.0 / 0.0 gives 5.0, not infinity.
    case kOpDivide: left.SetReal(l / (r == 0.0 ? 1.0 : r)); return 1;
    // Remainder lands here when the left operand is a real, and is reported with the left type's
    // word.
    default: return Unsupported(leftType, code);
    }
}

// Both operands are already evaluated, so or and and never short-circuit here.
VZCBool LogicalOperator(VZCScriptValue& left, bool l, bool r, int32_t code) {
    switch (code) {
    case kOpEqual: return Compare(left, l == r);
    case kOpNotEqual: return Compare(left, l != r);
    case kOpOr: return Compare(left, l || r);
    case kOpAnd: return Compare(left, l && r);
    default: return Unsupported(kValueLogical, code);
    }
}

VZCBool StringOperator(VZCScriptValue& left, const VZCString& l, const VZCString& r, int32_t code) {
    switch (code) {
    case kOpEqual: return Compare(left, StringsEqual(l, r) != 0);
    case kOpNotEqual: return Compare(left, StringsDiffer(l, r) != 0);
    case kOpAdd: {
        VZCString joined = ConcatStrings(l, r);
        left.SetString(joined);
        return 1;
    }
    // Subtracting strings leaves the left text as it is.
    case kOpSubtract: left.SetString(l); return 1;
    case kOpIn: return Compare(left, FindSubstring(l.Text(), r.Text()) != nullptr);
    default: return Unsupported(kValueString, code);
    }
}

// For example, (32000, 0) + (1000, 0) gives 33000 - 65536 = -32536 for x.
VZCPoint MovePoint(const VZCPoint& p, int32_t dx, int32_t dy) {
    return VZCPoint(Wrap16(int64_t(p.m_X) + dx), Wrap16(int64_t(p.m_Y) + dy));
}

// The offset is left to VZCRect::Offset; no 16-bit wrap is applied here.
VZCRect MoveRect(VZCRect r, int32_t dx, int32_t dy) {
    r.Offset(dx, dy);
    return r;
}

VZCBool PointOperator(VZCScriptValue& left, const VZCScriptValue& right, int32_t rightType, int32_t code,
                      VZCComponent* context) {
    const VZCPoint l = left.AsPoint(context);
    if (rightType == kValueRect) // within, the only code the types allow
        return Compare(left, right.AsRect(context).Contains(l) != 0);
    if (rightType == kValuePoint) {
        const VZCPoint r = right.AsPoint(context);
        switch (code) {
        case kOpEqual: return Compare(left, l == r);
        case kOpNotEqual: return Compare(left, l != r);
        case kOpAdd: left.SetPoint(MovePoint(l, r.m_X, r.m_Y)); return 1;
        case kOpSubtract: left.SetPoint(MovePoint(l, -int32_t(r.m_X), -int32_t(r.m_Y))); return 1;
        // Points as ranges: the right range lies within the left one.
        case kOpIn: return Compare(left, l.m_X <= r.m_X && r.m_Y <= l.m_Y);
        default: return Unsupported(kValuePoint, code);
        }
    }
    const int32_t n = right.AsNumber(context); // a number: codes 7, 8 and 16
    switch (code) {
    case kOpAdd: left.SetPoint(MovePoint(l, n, n)); return 1;
    // Negating through 64 bits keeps INT_MIN as INT_MIN instead of overflowing.
    case kOpSubtract: left.SetPoint(MovePoint(l, Wrap32(-int64_t(n)), Wrap32(-int64_t(n)))); return 1;
    // For example, (3, 9) in 5 is true, since 3 <= 5 <= 9.
    default: return Compare(left, l.m_X <= n && n <= l.m_Y); // in: the point as a range
    }
}

VZCBool RectOperator(VZCScriptValue& left, const VZCScriptValue& right, int32_t rightType, int32_t code,
                     VZCComponent* context) {
    const VZCRect l = left.AsRect(context);
    if (rightType == kValueRect) {
        const VZCRect r = right.AsRect(context);
        switch (code) {
        case kOpEqual: return Compare(left, l == r);
        case kOpNotEqual: return Compare(left, l != r);
        // In asks whether the left rect lies inside the right one, while within asks only whether
        // the two overlap.
        case kOpIn: return Compare(left, l.IsInside(r) != 0);
        case kOpWithin: return Compare(left, l.Intersects(r) != 0);
        default: return Unsupported(kValueRect, code);
        }
    }
    if (rightType == kValuePoint) { // codes 7, 8 and 16
        const VZCPoint r = right.AsPoint(context);
        switch (code) {
        case kOpAdd: left.SetRect(MoveRect(l, r.m_X, r.m_Y)); return 1;
        case kOpSubtract: left.SetRect(MoveRect(l, -int32_t(r.m_X), -int32_t(r.m_Y))); return 1;
        // Reached only for in, which asks whether the rect contains the point.
        default: return Compare(left, l.Contains(r) != 0);
        }
    }
    const int32_t n = right.AsNumber(context); // a number: codes 7, 8 and 16
    switch (code) {
    case kOpAdd: left.SetRect(MoveRect(l, n, n)); return 1;
    case kOpSubtract: left.SetRect(MoveRect(l, Wrap32(-int64_t(n)), Wrap32(-int64_t(n)))); return 1;
    default: return Compare(left, false); // a rect holds no number
    }
}

// The object id a type-6 operand refers to.
int32_t ReferencedId(const VZCScriptValue& value) {
    // Constant and other non-variable bindings carry the object id directly.
    if (value.m_Binding != kBindingVariable)
        return value.m_ObjectId;
    const VZCVariable* variable = value.FindVariable();
    if (variable == nullptr) {
        RaiseScriptFault();
        return -1;
    }
    const int32_t index = value.ElementIndex(*variable);
    // A negative element index yields -1 without raising the fault here.
    return index >= 0 ? variable->GetObjectCell(index) : -1;
}

VZCBool ObjectOperator(VZCScriptValue& left, const VZCScriptValue& right, int32_t code, VZCComponent* context) {
    // Objects support only equal, not-equal and in; any other code is reported.
    if (code != kOpEqual && code != kOpNotEqual && code != kOpIn)
        return Unsupported(kValueObject, code);
    const VZCVariable* variable = left.FindVariable();
    // A left side that is not an element of an object variable compares false, with no message.
    if (variable == nullptr || variable->m_Type != kValueObject)
        return Compare(left, false);
    const int32_t index = left.ElementIndex(*variable);
    if (index < 0)
        return Compare(left, false);
    const int32_t leftId = variable->GetObjectCell(index);
    const int32_t rightId = ReferencedId(right);
    if (code == kOpEqual)
        return Compare(left, leftId == rightId);
    if (code == kOpNotEqual)
        return Compare(left, leftId != rightId);
    // In: both objects among those of the panel the left value names.
    VZCPanel* panel = context != nullptr ? context->GetPanel() : nullptr;
    const int32_t pageId = variable->GetPageCell(index), panelId = variable->GetPanelCell(index);
    // A panel id of -1 keeps the context's own panel. Otherwise a page id of -1 means the window
    // that owns the context's panel, and any other page id means the window showing that page.
    if (panelId != -1) {
        VZCWindowObject* window = nullptr;
        if (pageId == -1)
            window = panel != nullptr ? panel->OwnerWindow() : nullptr;
        else if (VZCTitleWindows* title = GetTitleWindows())
            window = title->FindWindowByPageId(pageId);
        panel = window != nullptr ? window->FindPanel(panelId) : nullptr;
    }
    VZCDisplayObjectBase* inner = panel != nullptr ? panel->FindObject(leftId) : nullptr;
    VZCDisplayObjectBase* outer = panel != nullptr ? panel->FindObject(rightId) : nullptr;
    // True only when both ids name objects in that panel and the left object's rect lies inside
    // the right one's.
    return Compare(left, inner != nullptr && outer != nullptr && inner->GetRect().IsInside(outer->GetRect()) != 0);
}

} // namespace

// The rules are asymmetric. Number against logical passes, but logical against number does not.
// Rect with a point or number passes only for add, subtract and in. Point with a rect passes only
// for within, and point with a number only for add, subtract and in.
bool TypesCompatible(int32_t left, int32_t right, int32_t code) {
    const int32_t l = AsCountedType(left), r = AsCountedType(right);
    if (l == r)
        return true;
    if (l == kValueNumber && r == kValueLogical)
        return true;
    const bool moveOrIn = code == kOpAdd || code == kOpSubtract || code == kOpIn;
    if (l == kValueRect && (r == kValuePoint || r == kValueNumber))
        return moveOrIn;
    if (l == kValuePoint && r == kValueRect)
        return code == kOpWithin;
    if (l == kValuePoint && r == kValueNumber)
        return moveOrIn;
    return false;
}

VZCBool ApplyBinaryOperator(VZCScriptValue& left, const VZCScriptValue& right, int32_t code, VZCComponent* context) {
    const int32_t leftType = left.GetType(context);
    const int32_t rightType = right.GetType(context);
    if (!TypesCompatible(leftType, rightType, code))
        return 0;
    switch (leftType) {
    case kValueNumber:
        // Number op real switches to real arithmetic, so 3 + 0.5 gives 3.5. Remainder stays
        // integer, converting the real with AsNumber.
        if (rightType == kValueReal && code != kOpRemainder)
            return RealOperator(left, left.AsReal(context), right.AsReal(context), code, kValueNumber);
        // A logical right operand also arrives here, read through AsNumber.
        return NumberOperator(left, left.AsNumber(context), right.AsNumber(context), code);
    case kValueReal:
        return RealOperator(left, left.AsReal(context), right.AsReal(context), code, kValueReal);
    case kValueLogical:
        return LogicalOperator(left, left.AsLogical(context) != 0, right.AsLogical(context) != 0, code);
    case kValueString:
        return StringOperator(left, left.AsString(context), right.AsString(context), code);
    case kValuePoint:
        return PointOperator(left, right, rightType, code, context);
    case kValueRect:
        return RectOperator(left, right, rightType, code, context);
    case kValueObject:
        return ObjectOperator(left, right, code, context);
    // Equal types outside the seven value kinds pass TypesCompatible and end here with message
    // 1401.
    default:
        OhNoItsAnError(kScriptMessageBadType);
        return 0;
    }
}

VZCBool ApplyUnaryOperator(VZCScriptValue& value, int32_t code, VZCComponent* context) {
    // Not applies to any type through IsTrue, and always succeeds.
    if (code == kOpNot) {
        value.SetLogical(value.IsTrue(context) ? 0 : 1);
        return 1;
    }
    if (code != kOpNegate)
        return 0;
    switch (value.GetType(context)) {
    case kValueNumber:
        // Wraps so that -INT_MIN stays INT_MIN.
        value.SetNumber(Wrap32(-int64_t(value.AsNumber(context))));
        break;
    case kValueReal:
        value.SetReal(-value.AsReal(context));
        break;
    case kValueLogical:
        value.SetLogical(value.AsLogical(context) ? 0 : 1);
        break;
    case kValuePoint: {
        const VZCPoint p = value.AsPoint(context);
        // Coordinates wrap at 16 bits, so -(-32768) stays -32768.
        value.SetPoint(VZCPoint(Wrap16(-int64_t(p.m_X)), Wrap16(-int64_t(p.m_Y))));
        break;
    }
    case kValueRect: {
        const VZCRect r = value.AsRect(context);
        // Each edge is negated in place: (10, 20, 30, 40) becomes (-10, -20, -30, -40).
        value.SetRect(VZCRect(Wrap16(-int64_t(r.m_Left)), Wrap16(-int64_t(r.m_Top)), Wrap16(-int64_t(r.m_Right)),
                              Wrap16(-int64_t(r.m_Bottom))));
        break;
    }
    default:
        // A string or object reference has no sign: it stays as it reads.
        OhNoItsAnError(kScriptMessageOperator, "NOT strings", 0);
        // The value is fixed at what it reads now and detached from any variable. The operator
        // still returns 1 after the message.
        value.Resolve(context);
        value.m_Binding = kBindingConstant;
        break;
    }
    return 1;
}
