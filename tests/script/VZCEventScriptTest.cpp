// The code-array interpreter: branches, loops, returns, failures that end a
// script with 0 and a log line, the budget that stops a runaway script, and
// the stack left as it was found.
#include "script/VZCEventScript.h"

#include "pages/KeywordRegistry.h"
#include "script/VZCValueStack.h"
#include "tests/script/ScriptFixture.h"
#include "tests/script/ScriptTesting.h"

#include <string>

namespace {

using namespace scripttesting;

// Globals a, b, n, flag and s start at 0, false or empty; spin in scope 1 loops ten times, so a
// script that calls it spends the budget through calls.
class VZCEventScriptTest : public ScriptFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadGlobals(m_Asm, R"(
            scope 0 {
                number a = 0; number b = 0; number n = 0; logical flag = false; string s;
            }
            scope 1 {
                procedure spin() { number i; i = 0; while (i < 10) { i = i + 1; } }
            })"));
    }
    int32_t Get(const char* name) { return Find(m_Asm, name)->GetNumber(0); }
    // Runs a script's text with no context; answers its status.
    VZCBool Run(const std::string& text) {
        const std::unique_ptr<VZCEventScript> script = ReadScript(m_Asm, text);
        EXPECT_NE(script, nullptr);
        if (script == nullptr)
            return 0;
        const VZCBool status = script->Run(nullptr);
        // Whatever the status, the value stack must be back at depth 0 after every run.
        EXPECT_EQ(ValueStack().Depth(), 0);
        return status;
    }

    titlekit::script::Assembler m_Asm;
};

TEST_F(VZCEventScriptTest, AnEmptyCodeArrayAnswers1) { EXPECT_EQ(Run("script on 4 { }"), 1); }

TEST_F(VZCEventScriptTest, AConditionChoosesTheStatementsThatRun) {
    // The codes 2, 0, 5, 4, 0, 4, 1.
    const std::string text = "script on 4 { if (flag) { a = a + 1; } b = b + 1; }";
    EXPECT_EQ(Run(text), 1);
    EXPECT_EQ(Get("a"), 0);
    EXPECT_EQ(Get("b"), 1);
    Find(m_Asm, "flag")->SetLogical(0, 1);
    EXPECT_EQ(Run(text), 1);
    EXPECT_EQ(Get("a"), 1);
    EXPECT_EQ(Get("b"), 2);
    // flag is true by now, so not flag fails and the else-if sees a == 1 from the run above,
    // setting 20.
    EXPECT_EQ(Run("script on 4 { if (not flag) { a = 10; } else if (a == 1) { a = 20; } else { a = 30; } }"), 1);
    EXPECT_EQ(Get("a"), 20);
}

TEST_F(VZCEventScriptTest, LoopsRunAndBreak) {
    // 1 + 2 + ... + 10 = 55, added to a from its starting 0.
    EXPECT_EQ(Run("script on 4 { n = 1; while (n <= 10) { a = a + n; n = n + 1; } }"), 1);
    EXPECT_EQ(Get("a"), 55);
    EXPECT_EQ(Run("script on 4 { n = 0; while (true) { n = n + 1; if (n == 7) { break; } } }"), 1);
    EXPECT_EQ(Get("n"), 7);
    // Nested loops: break leaves the inner one.
    EXPECT_EQ(Run("script on 4 { a = 0; n = 0; while (n < 3) { n = n + 1; b = 0;"
                  " while (true) { b = b + 1; a = a + 1; if (b == 2) { break; } } } }"),
              1);
    EXPECT_EQ(Get("a"), 6);
}

TEST_F(VZCEventScriptTest, AReturnEndsTheScriptWithItsAnswer) {
    // a is 0, so the test is false and the script answers 0; the statement after return never
    // runs.
    EXPECT_EQ(Run("script on 4 { return test a > 3; a = 99; }"), 0);
    EXPECT_EQ(Get("a"), 0);
    Find(m_Asm, "a")->SetNumber(0, 5);
    EXPECT_EQ(Run("script on 4 { return test a > 3; a = 99; }"), 1);
    EXPECT_EQ(Get("a"), 5);
    EXPECT_EQ(Run("script on 4 { return; a = 99; }"), 1);
    EXPECT_EQ(Get("a"), 5);
}

TEST_F(VZCEventScriptTest, AFailureEndsTheScriptWithZeroAndALogLine) {
    // Each case sets a to 1 and then fails at its second statement: the script answers 0, a stays
    // 1, and the new log text holds the case's line.
    const struct {
        const char* why;
        const char* text;
        const char* log;
    } cases[] = {
        {"a string into a number", "script \"typed\" on 4 { a = 1; a = \"x\"; a = 3; }", "Script 'typed' failed at code 2"},
        {"an unknown code", "script \"odd\" on 4 { a = 1; raw 99; a = 3; }", "Script 'odd' failed at code 2"},
        {"an operand cut off", "script \"cut\" on 4 { a = 1; raw 4; }", "Script 'cut' failed at code 2"},
        {"a statement that is not there", "script \"gone\" on 4 { a = 1; raw 7, 5; }", "Script 'gone' failed at code 2"},
        {"a loop head outside the codes", "script \"far\" on 4 { a = 1; raw 10, 40; }", "Script 'far' failed at code 2"},
        {"an operator a type lacks", "script \"op\" on 4 { a = 1; flag = s < s; a = 3; }", "[1409]"},
        {"a procedure that is not there", "script \"call\" on 4 { a = 1; call(77); a = 3; }", "Script 'call' failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // a is reset so that a 1 shows the first statement ran and nothing after the failure did.
        Find(m_Asm, "a")->SetNumber(0, 0);
        const std::string before = Log();
        EXPECT_EQ(Run(c.text), 0);
        EXPECT_EQ(Get("a"), 1);
        // Only the log text this run added is searched, so a line from an earlier case cannot
        // match a later one.
        EXPECT_NE(Log().substr(before.size()).find(c.log), std::string::npos) << Log();
    }
}

TEST_F(VZCEventScriptTest, AJumpOutsideTheCodesEndsTheScriptWell) {
    // A jump beyond the codes ends the script with 1, not 0, and the a = 2 after it never runs.
    EXPECT_EQ(Run("script on 4 { a = 1; raw 3, 500; a = 2; }"), 1);
    EXPECT_EQ(Get("a"), 1);
}

TEST_F(VZCEventScriptTest, TheBudgetStopsARunawayScript) {
    const std::string before = Log();
    // The empty endless loop reaches the limit of 1000000 codes; the script answers 0 and logs the
    // stop line.
    EXPECT_EQ(Run("script \"forever\" on 4 { while (true) { } }"), 0);
    EXPECT_NE(Log().find("Script 'forever' ran more than 1000000 codes and was stopped"), std::string::npos) << Log();
    // The procedures it calls draw on the same budget.
    EXPECT_EQ(Run("script \"calls\" on 4 { while (true) { spin(); } }"), 0);
    EXPECT_NE(Log().find("Script 'calls' failed"), std::string::npos) << Log();
    // And the next run has its budget again.
    EXPECT_EQ(Run("script on 4 { n = 0; while (n < 100000) { n = n + 1; } }"), 1);
}

TEST_F(VZCEventScriptTest, ADisabledActionIsSkipped) {
    // With CHANGEPAGE disabled the action is passed over, and the script goes on to a = 2 and
    // answers 1.
    DisableActionType(ActionIds::CHANGEPAGE);
    EXPECT_EQ(Run("script on 4 { a = 1; action CHANGEPAGE(3, 0); a = 2; }"), 1);
    EXPECT_EQ(Get("a"), 2);
}

TEST_F(VZCEventScriptTest, AScriptsOwnVariablesLastFromRunToRunAndAreSeenOnlyWhileItRuns) {
    // The local runs keeps its value between runs, so a follows 1, 2, 3; the scope is in the scope
    // list only during Run, and runs is not found among the globals.
    const std::unique_ptr<VZCEventScript> script = ReadScript(m_Asm, "script on 4 { number runs; runs = runs + 1; a = runs; }");
    ASSERT_NE(script, nullptr);
    ASSERT_NE(script->GetScope(), nullptr);
    EXPECT_FALSE(VZCScopeList::Contains(script->GetScope()));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(script->Run(nullptr), 1);
        EXPECT_EQ(Get("a"), i);
    }
    EXPECT_FALSE(VZCScopeList::Contains(script->GetScope()));
    EXPECT_EQ(Find(m_Asm, "runs"), nullptr);
}

} // namespace
