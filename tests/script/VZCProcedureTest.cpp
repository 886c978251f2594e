// Procedures: arguments bound to the last parameter variables, results on
// the value stack, type checks, recursion to its cap, the locals of a
// procedure without parameters; and each kind of built-in procedure.
#include "script/VZCProcedure.h"

#include "script/VZCBuiltinProcedure.h"
#include "tests/script/ScriptFixture.h"
#include "tests/script/ScriptTesting.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

using namespace scripttesting;

// Declares globals that procedures write into, built-ins of kinds 1 to 4 and 6 to 11, and script
// procedures for calls, type checks, recursion and locals; Run executes statements and answers
// whether they all succeeded.
class VZCProcedureTest : public ScriptFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadGlobals(m_Asm, R"(
            scope 0 {
                number n; number depth; string s; logical f; point p; rect box; object o;
                number deck[8]; string deckName;
            }
            scope 1 {
                builtin random(number limit) kind 1;
                builtin shuffle(object into, number m, number count) kind 2;
                builtin makepoint(number x, number y) kind 3;
                builtin makerect(number l, number t, number r, number b) kind 4;
                builtin readnumber(string section, string key, number fallback, string file) kind 6;
                builtin readtext(string section, string key, string fallback, string file) kind 7;
                builtin writenumber(string section, string key, number value, string file) kind 8;
                builtin writetext(string section, string key, string value, string file) kind 9;
                builtin text(number value) kind 10;
                builtin nothing(number x) kind 11;
                procedure add(number x, number y) { return x + y; }
                procedure pair(number x, string y) { s = y; n = x; }
                procedure takesText(string t) { s = t; }
                procedure takesObject(object t) { o = t; }
                procedure down(number k) {
                    depth = depth + 1;
                    if (k > 0) { down(k - 1); }
                }
                procedure tally() { number seen; seen = seen + 1; n = seen; }
                procedure twice(number x) { return add(x, x); }
            })"));
    }
    VZCVariable& Var(const char* name) { return *Find(m_Asm, name); }
    VZCBool Run(const std::string& body) { return RunStatements(m_Asm, body); }

    titlekit::script::Assembler m_Asm;
};

TEST_F(VZCProcedureTest, ArgumentsBindTheLastParametersAndResultsComeBack) {
    // add(2, 3) = 5 and twice(10) = add(10, 10) = 20, so n = 5 * 20 = 100.
    EXPECT_TRUE(Run("n = add(2, 3) * twice(10);"));
    EXPECT_EQ(Var("n").GetNumber(0), 100);
    EXPECT_TRUE(Run("pair(7, \"last\");"));
    EXPECT_EQ(std::string(Var("s").GetString(0).Text()), "last");
    EXPECT_EQ(Var("n").GetNumber(0), 7);
    // Nested calls as arguments.
    EXPECT_TRUE(Run("n = add(add(1, 2), twice(add(3, 4)));"));
    EXPECT_EQ(Var("n").GetNumber(0), 17);
}

TEST_F(VZCProcedureTest, AnArgumentOfAnotherTypeFailsTheCall) {
    // A number for a string parameter, or a string for a number parameter, fails the statement.
    EXPECT_FALSE(Run("takesText(5);"));
    EXPECT_FALSE(Run("n = add(\"1\", 2);"));
    // An object-reference parameter takes a number, and drops it.
    EXPECT_TRUE(Run("takesObject(object(21)); takesObject(5);"));
    EXPECT_EQ(Var("o").GetObjectCell(0), 21);
}

TEST_F(VZCProcedureTest, RecursionStopsAtItsCap) {
    // The script is one run deep; each call one more, up to 64.
    EXPECT_TRUE(Run("depth = 0; down(62);"));
    EXPECT_EQ(Var("depth").GetNumber(0), 63);
    EXPECT_FALSE(Run("depth = 0; down(63);"));
    EXPECT_EQ(Var("depth").GetNumber(0), 63);
    EXPECT_NE(Log().find("[1402]"), std::string::npos);
}

TEST_F(VZCProcedureTest, AProcedureWithoutParametersSeesItsLocals) {
    // seen is tally's local and keeps its value between calls, so three calls leave n at 3.
    EXPECT_TRUE(Run("tally(); tally(); tally();"));
    EXPECT_EQ(Var("n").GetNumber(0), 3);
}

TEST_F(VZCProcedureTest, BuiltInsOfEachKind) {
    // random(0) answers 1; random(6) answers 1 to 6, and 60 draws are expected to reach both ends.
    EXPECT_TRUE(Run("n = random(0);"));
    EXPECT_EQ(Var("n").GetNumber(0), 1);
    std::set<int32_t> seen;
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(Run("n = random(6);"));
        seen.insert(Var("n").GetNumber(0));
    }
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 6);
    EXPECT_TRUE(Run("p = makepoint(3, -8); box = makerect(1, 2, 3, 4);"));
    EXPECT_EQ(Var("p").GetPoint(0), VZCPoint(3, -8));
    EXPECT_EQ(Var("box").GetRect(0), VZCRect(1, 2, 3, 4));
    // text(-12) and text(0) give "-12" and "0", joined into "-120".
    EXPECT_TRUE(Run("s = text(-12) + text(0);"));
    EXPECT_EQ(std::string(Var("s").GetString(0).Text()), "-120");
    // An unknown kind fails its call.
    EXPECT_FALSE(Run("nothing(1);"));
}

TEST_F(VZCProcedureTest, TheShuffleDrawsDistinctNumbers) {
    // The first five cells get 1 to 5 in some order, and the cell after them stays 0.
    EXPECT_TRUE(Run("shuffle(ref(deck), 5, 5);"));
    std::vector<int32_t> drawn;
    for (int i = 0; i < 5; ++i)
        drawn.push_back(Var("deck").GetNumber(i));
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Var("deck").GetNumber(5), 0);
    // More draws than numbers: only as many as there are.
    EXPECT_TRUE(Run("deck[7] = 99; shuffle(ref(deck), 12, 3);"));
    drawn.clear();
    for (int i = 0; i < 3; ++i)
        drawn.push_back(Var("deck").GetNumber(i));
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(Var("deck").GetNumber(6), 99);
    // Into a variable that holds no numbers, or with nothing to draw: nothing changes.
    EXPECT_TRUE(Run("deckName = \"x\"; shuffle(ref(deckName), 2, 2); shuffle(ref(deck), 0, 5); shuffle(ref(deck), 2, -1);"));
    EXPECT_EQ(std::string(Var("deckName").GetString(0).Text()), "x");
}

TEST_F(VZCProcedureTest, IniFilesOfScripts) {
    // The read through SCORES.INI finds the value written to scores.ini, so file names match
    // regardless of case: 42 + the fallback 7 = 49, and Ann plus the fallback ? gives Ann?.
    EXPECT_TRUE(Run("writenumber(\"Quiz\", \"Best\", 42, \"scores.ini\"); writetext(\"Quiz\", \"Who\", \"Ann\", \"scores.ini\");"));
    EXPECT_TRUE(Run("n = readnumber(\"Quiz\", \"Best\", 7, \"SCORES.INI\") + readnumber(\"Quiz\", \"None\", 7, \"scores.ini\");"
                    " s = readtext(\"Quiz\", \"Who\", \"?\", \"scores.ini\") + readtext(\"Quiz\", \"Gone\", \"?\", \"scores.ini\");"));
    EXPECT_EQ(Var("n").GetNumber(0), 49);
    EXPECT_EQ(std::string(Var("s").GetString(0).Text()), "Ann?");
    EXPECT_NE(m_Engine.Program().Read("scores.ini").find("Best=42"), std::string::npos);
    // Only a plain file name in the program's folder.
    for (const char* name : {"..\\\\evil.ini", "C:\\\\x.ini", "sub/x.ini", "", ".."}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Run(std::string("writenumber(\"A\", \"B\", 1, \"") + name + "\");"));
    }
    EXPECT_NE(Log().find("[1405]"), std::string::npos) << Log();
}

TEST_F(VZCProcedureTest, ScriptsWriteNoFileButAnIniFile) {
    // The program's own files beside its INI files stay as they are; the
    // call goes on as after a write that fails.
    for (const char* name : {"gfxlib32.dll", "vesk2.png", "VISITS.DBF", "scores.ini.bak", "scores_ini", "ini"}) {
        SCOPED_TRACE(name);
        // Each file gets content first if it is missing, so an unchanged read shows that no write
        // happened.
        if (!m_Engine.Program().Exists(name))
            m_Engine.Program().Write(name, "program's own");
        const std::string before = m_Engine.Program().Read(name);
        EXPECT_TRUE(Run(std::string("writenumber(\"A\", \"B\", 1, \"") + name + "\"); writetext(\"A\", \"C\", \"x\", \"" +
                        name + "\");"));
        EXPECT_EQ(m_Engine.Program().Read(name), before);
    }
    EXPECT_NE(Log().find("[1406]"), std::string::npos) << Log();
    // An upper-case .INI extension is written, laid out as a section line and a key line, each
    // ending in CRLF.
    EXPECT_TRUE(Run("writetext(\"A\", \"C\", \"x\", \"Upper.INI\");"));
    EXPECT_EQ(m_Engine.Program().Read("Upper.INI"), "[A]\r\nC=x\r\n");
}

} // namespace
