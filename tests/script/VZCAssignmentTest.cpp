// Assignments to variables, their elements and members, the type rules of
// the assignment, variable records with their counts and the checked
// subscripts.
#include "script/VZCStatement.h"

#include "script/VZCValueStack.h"
#include "tests/script/ScriptFixture.h"
#include "tests/script/ScriptTesting.h"

#include <limits>
#include <string>

namespace {

using namespace scripttesting;

// Two bytes, high byte first, keeping only the low 16 bits: Be16(0x0102) gives 0x01 0x02, and
// Be16(-2) gives 0xFF 0xFE.
std::string Be16(int v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }
// Four bytes, high half first: 100000 is 0x186A0, so Be32(100000) is Be16(1) followed by
// Be16(0x86A0).
std::string Be32(int64_t v) { return Be16(static_cast<int>(v >> 16)) + Be16(static_cast<int>(v & 0xFFFF)); }

class VZCAssignmentTest : public ScriptFixture {
protected:
    void SetUp() override {
        // Scope 0 declares every global the tests use; row stores 3 of its 5 elements and names 1
        // of its 2, which the element tests rely on.
        ASSERT_TRUE(LoadGlobals(m_Asm, R"(
            scope 0 {
                number n = 0; logical f; string s = "start"; real r; point p = point(1, 2);
                rect box = rect(0, 0, 10, 20); number grid[3][4]; number row[5] = {1, 2, 3};
                string names[2] = {"one"};
            }
            scope 1 { })"));
    }
    // Find is dereferenced without a check, so each name passed here must be declared in SetUp.
    VZCVariable& Var(const char* name) { return *Find(m_Asm, name); }
    VZCBool Run(const std::string& body) { return RunStatements(m_Asm, body); }

    titlekit::script::Assembler m_Asm;
};

TEST_F(VZCAssignmentTest, ValuesTakeTheTargetsType) {
    // A value takes the target's type: a nonzero number or a non-empty string becomes logical 1.
    EXPECT_TRUE(Run("f = 5;"));
    EXPECT_EQ(Var("f").GetLogical(0), 1);
    EXPECT_TRUE(Run("f = 0;"));
    EXPECT_EQ(Var("f").GetLogical(0), 0);
    EXPECT_TRUE(Run("f = \"text\";"));
    EXPECT_EQ(Var("f").GetLogical(0), 1);
    EXPECT_TRUE(Run("r = 7;"));
    EXPECT_EQ(Var("r").GetReal(0), 7.0);
    // Real to number cuts toward zero (2.75 gives 2 and -2.75 gives -2), and a real too large for
    // 32 bits gives INT32_MAX.
    EXPECT_TRUE(Run("r = 2.75; n = r;"));
    EXPECT_EQ(Var("n").GetNumber(0), 2);
    EXPECT_TRUE(Run("n = -2.75;"));
    EXPECT_EQ(Var("n").GetNumber(0), -2);
    EXPECT_TRUE(Run("n = 1e300;"));
    EXPECT_EQ(Var("n").GetNumber(0), std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(Run("s = s + \"ed\";"));
    EXPECT_EQ(std::string(Var("s").GetString(0).Text()), "started");
    // Adding a point moves all four edges: rect(0, 0, 10, 20) + point(5, 5) gives (5, 5, 15, 25).
    EXPECT_TRUE(Run("box = box + point(5, 5);"));
    EXPECT_EQ(Var("box").GetRect(0), VZCRect(5, 5, 15, 25));
    // What the target's type does not take fails, and nothing changes.
    // A target that names no variable or object (a constant) takes nothing.
    for (const char* refused : {"n = \"7\";", "s = 7;", "p = 7;", "box = p;", "n = p;", "5 = n;"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(Run(refused));
    }
    // The refused statements left n at the maximum and s at "started" from the steps above.
    EXPECT_EQ(Var("n").GetNumber(0), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(std::string(Var("s").GetString(0).Text()), "started");
}

TEST_F(VZCAssignmentTest, ElementsAreRowMajorAndSubscriptsAreChecked) {
    // Subscripts start at 1 and rows run first, with either [i, j] or [i][j] spelling. grid[2, 3]
    // is slot (2-1)*4 + (3-1) = 6, grid[3][4] is slot 11, and grid[1, 1] is slot 0, which gets 7 +
    // 1 = 8.
    EXPECT_TRUE(Run("grid[2, 3] = 7; grid[3][4] = 12; grid[1, 1] = grid[2][3] + 1;"));
    EXPECT_EQ(Var("grid").GetNumber(6), 7);
    EXPECT_EQ(Var("grid").GetNumber(11), 12);
    EXPECT_EQ(Var("grid").GetNumber(0), 8);
    // Stored elements fill the first slots; the rest read 0.
    EXPECT_TRUE(Run("n = row[1] + row[3] + row[5];"));
    EXPECT_EQ(Var("n").GetNumber(0), 4);
    EXPECT_TRUE(Run("s = names[1] + names[2];"));
    EXPECT_EQ(std::string(Var("s").GetString(0).Text()), "one");
    // No subscripts name element 0, of a whole array too.
    EXPECT_TRUE(Run("row = 40;"));
    EXPECT_EQ(Var("row").GetNumber(0), 40);
    EXPECT_EQ(Var("row").GetNumber(1), 2);
    // Each of these fails: a subscript past a dimension or below 1, too few or too many
    // subscripts, subscripting a scalar, and reading row[6] of 5.
    for (const char* bad : {"grid[4, 1] = 1;", "grid[0, 1] = 1;", "grid[1] = 1;", "grid[1, 1, 1] = 1;",
                            "n = grid[2, 5];", "n = row[-1];", "n = n[1];", "f = row[6] == 0;"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Run(bad));
    }
    // The failed statements left element 0 of grid at the 8 written above.
    EXPECT_EQ(Var("grid").GetNumber(0), 8);
}

TEST_F(VZCAssignmentTest, MembersOfPointsAndRects) {
    // p becomes (5, 9); box.bottom reads top 0 before the write, so it becomes -1.
    EXPECT_TRUE(Run("p.x = 5; p.y = p.x + 4; box.right = 30; box.bottom = box.top - 1;"));
    EXPECT_EQ(Var("p").GetPoint(0), VZCPoint(5, 9));
    EXPECT_EQ(Var("box").GetRect(0), VZCRect(0, 0, 30, -1));
    // With p = (5, 9) and box = (0, 0, 30, -1), p.range reads 4, box.width 30 and box.height -1,
    // so n is 4 + 3000 - 10000.
    EXPECT_TRUE(Run("n = p.range + box.width * 100 + box.height * 10000;"));
    EXPECT_EQ(Var("n").GetNumber(0), 4 + 3000 - 10000);
    // A point's member wraps to 16 bits.
    EXPECT_TRUE(Run("p.x = 70000;"));
    // 70000 - 65536 = 4464.
    EXPECT_EQ(Var("p").GetPoint(0).m_X, 4464);
    // A point has no height: it reads 0 and the script goes on.
    EXPECT_TRUE(Run("n = p.height;"));
    EXPECT_EQ(Var("n").GetNumber(0), 0);
}

TEST_F(VZCAssignmentTest, ConditionsOverEmptyValuesAnswerFalse) {
    // An empty string, the point (4, 0) and an empty postfix expression all test false, so none of
    // the three branches adds to n.
    EXPECT_TRUE(Run("s = \"\"; p = point(4, 0); n = 0;"
                    " if (s) { n = n + 1; } if (p) { n = n + 10; } if (postfix(;;)) { n = n + 100; }"));
    EXPECT_EQ(Var("n").GetNumber(0), 0);
}

TEST(VZCExpressionTest, AnEmptyExpressionLeavesTheResultUntouched) {
    VZCExpression e;
    VZCScriptValue result = Number(42);
    // An expression with no terms succeeds, leaves the result as it was and pushes nothing.
    EXPECT_TRUE(e.Evaluate(nullptr, result, 1));
    EXPECT_EQ(result.m_Number, 42);
    EXPECT_EQ(ValueStack().Depth(), 0);
}

TEST(VZCExpressionTest, RunningShortOfValuesOperandsOrProceduresFailsAndLeavesTheStackAsFound) {
    titlekit::script::Assembler a;
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"postfix(7; 1;)", false},           {"postfix(18, 14, 14, 7; 1;)", false}, {"postfix(25; ;)", false},
        {"postfix(18, 18; 1;)", false},      {"postfix(23; ; )", false},            {"postfix(18, 15; 1; 4)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        VZCExpression e;
        ASSERT_TRUE(ReadExpression(a, c.text, e));
        // The 9 plays the value of an outer evaluation, which no case may disturb.
        ValueStack().Push(Number(9)); // an outer evaluation's value
        VZCScriptValue result;
        EXPECT_EQ(e.Evaluate(nullptr, result, 1) != 0, c.ok);
        // A result stays on top for the caller; a failure leaves nothing of its own.
        EXPECT_EQ(ValueStack().Depth(), c.ok ? 2 : 1);
        EXPECT_EQ(ValueStack().At(0).m_Number, 9);
        ValueStack().Clear();
    }
}

TEST(VZCVariableTest, RecordsAndTheirChecks) {
    // The zero tail that follows the dimensions in every record built here.
    const std::string empty = Be16(0) + Be16(0) + Be16(0) + Be16(0) + Be32(0) + Be16(0) + Be32(0) + Be32(0) + Be32(0);
    const struct {
        const char* why;
        std::string bytes;
        bool ok;
        int32_t elements;
    } cases[] = {
        {"a scalar", Be16(1) + Be16(1) + Be16(0) + empty, true, 1},
        {"an array of 3 by 4", Be16(1) + Be16(1) + Be16(2) + Be16(3) + Be16(4) + empty, true, 12},
        {"a zero dimension", Be16(1) + Be16(1) + Be16(1) + Be16(0) + empty, true, 1},
        {"more stored than the dimensions", Be16(1) + Be16(1) + Be16(1) + Be16(2) + Be16(0) + Be16(3) + Be32(1) +
                                                Be32(2) + Be32(3) + Be16(0) + Be16(0) + Be32(0) + Be16(0) + Be32(0) +
                                                Be32(0) + Be32(0),
         true, 3},
        {"a type outside 1 to 7", Be16(1) + Be16(8) + Be16(0) + empty, false, 0},
        {"a negative dimension", Be16(1) + Be16(1) + Be16(1) + Be16(-2) + empty, false, 0},
        {"too many elements", Be16(1) + Be16(1) + Be16(2) + Be16(2048) + Be16(2048) + empty, false, 0},
        {"a count beyond the record", Be16(1) + Be16(3) + Be16(0) + Be16(0) + Be16(0) + Be16(0) + Be16(0) +
                                          Be32(100000) + Be16(0),
         false, 0},
        {"a negative string count", Be16(1) + Be16(3) + Be16(0) + Be16(0) + Be16(0) + Be16(0) + Be16(0) + Be32(-1) +
                                        Be16(0) + Be32(0) + Be32(0) + Be32(0),
         false, 0},
        {"cut short", Be16(1) + Be16(1) + Be16(0) + empty.substr(0, 10), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        VZCBinaryStream stream(c.bytes.data(), c.bytes.size());
        VZCVariable v;
        EXPECT_EQ(v.Read(stream) != 0, c.ok);
        if (c.ok) {
            EXPECT_EQ(v.ElementCount(), c.elements);
            // A record read without failure uses every byte given, neither more nor less.
            EXPECT_EQ(stream.Remaining(), 0);
        }
    }
}

} // namespace

namespace {

// The plan that computes plain expressions without the stack gives what the
// general road gives, failures included.
TEST_F(VZCAssignmentTest, PlainExpressionsAgreeWithTheGeneralRoad) {
    // The texts mix division by zero, overflow, INT32_MIN / -1, logicals with numbers, arrays and
    // reals, cases the plain plan may refuse.
    const char* const texts[] = {"n + 1", "1 - n * 3", "n / 0", "n % 0", "2147483647 + n", "n < 5", "n == n",
                                 "f and true", "f or not f", "not n", "(n < 3) == f", "(n < 3) + 1", "f + 1",
                                 "n + f", "f < true", "row * 2", "1 / -1", "-2147483648 / -1", "r + 1", "n + r"};
    // n runs over 0, 7 and INT32_MIN; f is true only at 7.
    for (const int32_t n : {0, 7, -2147483647 - 1}) {
        Var("n").SetNumber(0, n);
        Var("f").SetLogical(0, n == 7);
        for (const char* text : texts) {
            SCOPED_TRACE(std::string(text) + " with n = " + std::to_string(n));
            VZCExpression e;
            ASSERT_TRUE(ReadExpression(m_Asm, text, e));
            int32_t value = 0, type = 0;
            const bool plain = e.EvaluatePlain(value, type);
            VZCScriptValue general;
            const bool ok = e.Evaluate(nullptr, general, 1) != 0;
            ValueStack().Clear();
            // Where the plain plan refuses, nothing is compared; where it gives a value, the
            // general road must succeed with the same type and value.
            if (!plain)
                continue;
            ASSERT_TRUE(ok);
            EXPECT_EQ(type, general.m_Type);
            EXPECT_EQ(value, type == kValueNumber ? general.m_Number : general.m_Logical);
        }
    }
}

} // namespace
