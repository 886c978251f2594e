// The operators over each pair of value types: results, the integer and
// real edge cases, comparisons of Greek strings, and the failures with and
// without their messages.
#include "script/ScriptOperators.h"

#include "platform/text/Cp1253.h"
#include "tests/script/ScriptFixture.h"
#include "tests/script/ScriptTesting.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace scripttesting;

// The int32 limits for the wrapping cases: kMax + 1 gives kMin, and kMin - 1 gives kMax.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// The result's type and the payload of that type.
::testing::AssertionResult SameResult(const VZCScriptValue& actual, const VZCScriptValue& expected) {
    // The type must match, and the result must be bound as a constant, so a result that still
    // carries a variable binding fails even when its payload is right.
    if (actual.m_Type != expected.m_Type || actual.m_Binding != kBindingConstant)
        return ::testing::AssertionFailure() << "type " << actual.m_Type << " binding " << actual.m_Binding;
    bool same = true;
    // Only the payload field of the expected type is compared; any type the switch does not list
    // passes on its type alone.
    switch (expected.m_Type) {
    case kValueNumber: same = actual.m_Number == expected.m_Number; break;
    case kValueLogical: same = actual.m_Logical == expected.m_Logical; break;
    case kValueString: same = std::string(actual.m_String.Text()) == expected.m_String.Text(); break;
    case kValuePoint: same = actual.Point() == expected.Point(); break;
    case kValueRect: same = actual.Rect() == expected.Rect(); break;
    // Reals are compared exactly, so the real cases use values that binary fractions hold exactly,
    // such as 0.5, 1.25 and 0.75.
    case kValueReal: same = actual.m_Real == expected.m_Real; break;
    default: break;
    }
    // Every field is printed whatever the type, to show what actually came back.
    if (!same)
        return ::testing::AssertionFailure() << "number " << actual.m_Number << " logical " << actual.m_Logical
                                             << " string '" << actual.m_String.Text() << "' real " << actual.m_Real
                                             << " point " << actual.m_PointX << "," << actual.m_PointY;
    return ::testing::AssertionSuccess();
}

// The fixture's engine logs errors, so Log() returns what each operator wrote to error.log.
class ScriptOperatorsTest : public ScriptFixture {};

TEST_F(ScriptOperatorsTest, BinaryOperatorsByTypePair) {
    // Both spellings are turned from UTF-8 into single-byte Cp1253, the text the operators see, so
    // the caseless comparison has to fold those bytes.
    const std::string heartUpper = platform::Utf8ToCp1253("ΚΑΡΔΙΑ"), heartLower = platform::Utf8ToCp1253("καρδια");
    // Worked numbers in the table: -7 / 2 truncates to -3 and -7 % 2 gives -1. A zero divisor acts
    // as 1, so 5 / 0 is 5 and 7 % 0 is 0. 65536 * 65536 is 2^32 and wraps to 0. kMin / -1 wraps
    // back to kMin with remainder 0. A number added to a point goes to both coordinates, so
    // (32767, 0) + 1 is (-32768, 1). A number added to a rect goes to all four sides.
    const struct {
        const char* why;
        VZCScriptValue left, right;
        int32_t code;
        VZCScriptValue result;
    } cases[] = {
        {"number plus number", Number(7), Number(5), kOpAdd, Number(12)},
        {"number minus number", Number(3), Number(10), kOpSubtract, Number(-7)},
        {"number times number", Number(-6), Number(7), kOpMultiply, Number(-42)},
        {"quotient toward zero", Number(-7), Number(2), kOpDivide, Number(-3)},
        {"remainder keeps the sign", Number(-7), Number(2), kOpRemainder, Number(-1)},
        {"a zero divisor counts as 1", Number(5), Number(0), kOpDivide, Number(5)},
        {"remainder by a zero divisor", Number(7), Number(0), kOpRemainder, Number(0)},
        {"addition wraps", Number(kMax), Number(1), kOpAdd, Number(kMin)},
        {"subtraction wraps", Number(kMin), Number(1), kOpSubtract, Number(kMax)},
        {"multiplication wraps", Number(65536), Number(65536), kOpMultiply, Number(0)},
        {"INT_MIN divided by -1", Number(kMin), Number(-1), kOpDivide, Number(kMin)},
        {"INT_MIN remainder by -1", Number(kMin), Number(-1), kOpRemainder, Number(0)},
        {"less", Number(3), Number(5), kOpLess, Logical(true)},
        {"greater", Number(3), Number(5), kOpGreater, Logical(false)},
        {"equal", Number(4), Number(4), kOpEqual, Logical(true)},
        {"not equal", Number(4), Number(4), kOpNotEqual, Logical(false)},
        {"less or equal", Number(4), Number(4), kOpLessOrEqual, Logical(true)},
        {"greater or equal", Number(3), Number(4), kOpGreaterOrEqual, Logical(false)},
        {"a logical right operand counts as 1", Number(5), Logical(true), kOpAdd, Number(6)},
        {"number plus real is real", Number(1), Real(0.5), kOpAdd, Real(1.5)},
        {"number and real compare in reals", Number(2), Real(2.5), kOpLess, Logical(true)},
        {"number by a real zero", Number(5), Real(0.0), kOpDivide, Real(5.0)},
        {"real times number", Real(2.5), Number(2), kOpMultiply, Real(5.0)},
        {"real by zero", Real(5.0), Number(0), kOpDivide, Real(5.0)},
        {"real minus real", Real(1.25), Real(0.5), kOpSubtract, Real(0.75)},
        {"real equal", Real(0.5), Real(0.5), kOpEqual, Logical(true)},
        {"logical and", Logical(true), Logical(false), kOpAnd, Logical(false)},
        {"logical or", Logical(true), Logical(false), kOpOr, Logical(true)},
        {"logical equal", Logical(false), Logical(false), kOpEqual, Logical(true)},
        {"strings join", Text("ab"), Text("cd"), kOpAdd, Text("abcd")},
        {"a string less another stays", Text("abc"), Text("x"), kOpSubtract, Text("abc")},
        {"strings equal without case", Text("Heart"), Text("hEART"), kOpEqual, Logical(true)},
        {"Greek strings equal without case", Text(heartUpper), Text(heartLower), kOpEqual, Logical(true)},
        {"Greek strings differ", Text(heartUpper), Text(platform::Utf8ToCp1253("καρδιά")), kOpNotEqual, Logical(true)},
        {"a string in another", Text("heart"), Text("ear"), kOpIn, Logical(true)},
        {"a string not in another", Text("heart"), Text("lung"), kOpIn, Logical(false)},
        {"points add", Pt(1, 2), Pt(3, 4), kOpAdd, Pt(4, 6)},
        {"a point less a number", Pt(5, 5), Number(2), kOpSubtract, Pt(3, 3)},
        {"a point as a range holds its end", Pt(3, 8), Number(8), kOpIn, Logical(true)},
        {"a point as a range does not hold beyond", Pt(3, 8), Number(9), kOpIn, Logical(false)},
        {"a point within a rect, edge included", Pt(10, 10), Rc(0, 0, 10, 10), kOpWithin, Logical(true)},
        {"a point outside a rect", Pt(11, 0), Rc(0, 0, 10, 10), kOpWithin, Logical(false)},
        {"points equal", Pt(1, 2), Pt(1, 2), kOpEqual, Logical(true)},
        {"point coordinates wrap", Pt(32767, 0), Number(1), kOpAdd, Pt(-32768, 1)},
        {"a rect moved by a point", Rc(0, 0, 10, 10), Pt(10, 5), kOpAdd, Rc(10, 5, 20, 15)},
        {"a rect plus a number adds to all four", Rc(0, 0, 10, 10), Number(2), kOpAdd, Rc(2, 2, 12, 12)},
        {"a point inside a rect", Rc(0, 0, 10, 10), Pt(0, 10), kOpIn, Logical(true)},
        {"a rect inside another", Rc(2, 2, 5, 5), Rc(0, 0, 10, 10), kOpIn, Logical(true)},
        {"a rect not inside", Rc(0, 0, 10, 10), Rc(2, 2, 5, 5), kOpIn, Logical(false)},
        {"rects touching at an edge overlap", Rc(0, 0, 10, 10), Rc(10, 10, 20, 20), kOpWithin, Logical(true)},
        {"rects apart", Rc(0, 0, 10, 10), Rc(11, 0, 20, 20), kOpWithin, Logical(false)},
        {"rects equal", Rc(1, 2, 3, 4), Rc(1, 2, 3, 4), kOpNotEqual, Logical(false)},
    };
    // The left operand is copied because ApplyBinaryOperator writes its result into its first
    // argument; no context is passed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        VZCScriptValue left = c.left;
        EXPECT_TRUE(ApplyBinaryOperator(left, c.right, c.code, nullptr));
        EXPECT_TRUE(SameResult(left, c.result));
    }
    // None of these valid pairs may log a script message; the failures in the next test log [1401]
    // and [1409].
    EXPECT_EQ(Log().find("[14"), std::string::npos) << Log();
}

TEST_F(ScriptOperatorsTest, FailuresAndTheirMessages) {
    // A default value has no type. Setting its binding to constant leaves the missing type as the
    // only reason for the failure, which logs [1401].
    VZCScriptValue none;
    none.m_Binding = kBindingConstant;
    const struct {
        const char* why;
        VZCScriptValue left, right;
        int32_t code;
        const char* message; // null: none
    } cases[] = {
        {"a number and a string", Number(1), Text("1"), kOpAdd, nullptr},
        {"a string and a number", Text("1"), Number(1), kOpEqual, nullptr},
        {"a logical and a number", Logical(true), Number(1), kOpAnd, nullptr},
        {"a point and a rect added", Pt(1, 1), Rc(0, 0, 2, 2), kOpAdd, nullptr},
        {"a rect and a point compared", Rc(0, 0, 2, 2), Pt(1, 1), kOpEqual, nullptr},
        {"numbers have no 'in'", Number(1), Number(2), kOpIn, "[1409]: Script: numbers have no operator 16"},
        {"reals have no remainder", Real(1), Real(2), kOpRemainder, "[1409]: Script: reals have no operator 12"},
        {"logicals have no sum", Logical(true), Logical(true), kOpAdd, "[1409]: Script: logical have no operator 7"},
        {"strings have no order", Text("a"), Text("b"), kOpLess, "[1409]: Script: strings have no operator 2"},
        {"points have no order", Pt(0, 0), Pt(1, 1), kOpGreater, "[1409]: Script: points have no operator 3"},
        {"rects have no product", Rc(0, 0, 1, 1), Rc(0, 0, 1, 1), kOpMultiply, "[1409]: Script: rects have no operator 10"},
        {"a code that is no operator", Number(1), Number(1), 19, "[1409]: Script: numbers have no operator 19"},
        {"an operand of no type", none, none, kOpAdd, "[1401]"},
    };
    // Operands of two different types fail without any message. Operands of the same type that
    // lack the operator log [1409], naming the type and the operator's code. Code 19 is no
    // operator and is reported the same way as a missing one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The log is taken before each case so that only the lines that case adds are checked.
        const std::string before = Log();
        VZCScriptValue left = c.left;
        EXPECT_FALSE(ApplyBinaryOperator(left, c.right, c.code, nullptr));
        // The suffix after the earlier length is that case's output; this relies on the log only
        // growing during the loop.
        const std::string added = Log().substr(before.size());
        if (c.message == nullptr)
            EXPECT_EQ(added, "");
        else
            EXPECT_NE(added.find(c.message), std::string::npos) << added;
    }
}

// Not gives true for a zero or empty value. A point with any zero coordinate counts as empty, so
// (4, 0) gives true, while the rect (0, 0, 5, 5) gives false. Negation flips a logical, negates
// each coordinate of a point or rect, and wraps kMin back to itself.
TEST_F(ScriptOperatorsTest, NotAndNegate) {
    const struct {
        const char* why;
        VZCScriptValue value;
        int32_t code;
        VZCScriptValue result;
    } cases[] = {
        {"not zero", Number(0), kOpNot, Logical(true)},
        {"not an empty string", Text(""), kOpNot, Logical(true)},
        {"not a point with a zero coordinate", Pt(4, 0), kOpNot, Logical(true)},
        {"not a rect", Rc(0, 0, 5, 5), kOpNot, Logical(false)},
        {"negate a number", Number(5), kOpNegate, Number(-5)},
        {"negate INT_MIN", Number(kMin), kOpNegate, Number(kMin)},
        {"negate a real", Real(1.5), kOpNegate, Real(-1.5)},
        {"negate a logical", Logical(true), kOpNegate, Logical(false)},
        {"negate a point", Pt(3, -4), kOpNegate, Pt(-3, 4)},
        {"negate a rect", Rc(1, 2, 3, 4), kOpNegate, Rc(-1, -2, -3, -4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        VZCScriptValue value = c.value;
        EXPECT_TRUE(ApplyUnaryOperator(value, c.code, nullptr));
        EXPECT_TRUE(SameResult(value, c.result));
    }
    // Negating a string still returns success and leaves the text as it was. The only trace is the
    // [1409] line, which names NOT and code 0.
    VZCScriptValue text = Text("abc");
    EXPECT_TRUE(ApplyUnaryOperator(text, kOpNegate, nullptr));
    EXPECT_TRUE(SameResult(text, Text("abc")));
    EXPECT_NE(Log().find("[1409]: Script: NOT strings have no operator 0"), std::string::npos) << Log();
}

// AsNumber maps NaN to 0, clamps values outside the int32 range to kMax or kMin, and truncates
// toward zero, so -2.9 becomes -2. A logical true counts as 1.
TEST_F(ScriptOperatorsTest, RealsBecomeNumbersClampedAndNaNAsZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Real(nan).AsNumber(nullptr), 0);
    EXPECT_EQ(Real(3e10).AsNumber(nullptr), kMax);
    EXPECT_EQ(Real(-3e10).AsNumber(nullptr), kMin);
    EXPECT_EQ(Real(-2.9).AsNumber(nullptr), -2);
    EXPECT_EQ(Logical(true).AsNumber(nullptr), 1);
    EXPECT_EQ(Number(-3).AsReal(nullptr), -3.0);
    // A NaN compares false even with itself.
    VZCScriptValue left = Real(nan);
    // The operator itself succeeds; only its logical result is false.
    EXPECT_TRUE(ApplyBinaryOperator(left, Real(nan), kOpEqual, nullptr));
    EXPECT_TRUE(SameResult(left, Logical(false)));
}

} // namespace
