// Statements read once keep what their variable references found until the
// scopes change: a scope that comes, a scope that goes, the global scripts
// read anew and a procedure's scope in and out in the middle of a run each
// send the next run of the same statements to the variable now visible.
#include "script/VZCEventScript.h"

#include "tests/script/ScriptFixture.h"
#include "tests/script/ScriptTesting.h"

#include <memory>
#include <string>

namespace {

using namespace scripttesting;

class ScriptBindingTest : public ScriptFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadGlobals(m_Asm, R"(
            scope 0 { number n id 9 = 100; number m id 10; number seen id 11; }
            scope 1 {
                procedure reader() { m = n; seen = seen + m; }
                procedure inner() { number n id 9 = 5; n = n + 10; reader(); }
            })"));
    }
    std::unique_ptr<VZCEventScript> Script(const std::string& body) {
        return ReadScript(m_Asm, "script on 4 { " + body + " }");
    }
    int32_t Global(int32_t id) { return VZCScopeList::GetAt(0)->Variables().FindById(id)->GetNumber(0); }

    titlekit::script::Assembler m_Asm;
};

TEST_F(ScriptBindingTest, AScopeThatComesOrGoesTakesOverTheReference) {
    const std::unique_ptr<VZCEventScript> read = Script("m = n + 1;");
    const std::unique_ptr<VZCEventScript> doubled = Script("n = n * 2;");
    ASSERT_TRUE(read && doubled);
    ASSERT_EQ(read->Run(nullptr), 1);
    EXPECT_EQ(Global(10), 101);
    // A page's variable of the same id answers while its scope is listed:
    // a number, or one of another kind that the general road reads.
    const struct {
        const char* declaration;
        int32_t read;
    } pages[] = {{"number n id 9 = 5;", 6}, {"real n id 9 = 2.5;", 3}, {"number n[2] id 9 = {7, 8};", 8}};
    for (const auto& c : pages) {
        SCOPED_TRACE(c.declaration);
        titlekit::script::Assembler other;
        ListedScope page(other, c.declaration);
        ASSERT_TRUE(page.Read());
        ASSERT_EQ(read->Run(nullptr), 1);
        EXPECT_EQ(Global(10), c.read);
    }
    {
        titlekit::script::Assembler other;
        ListedScope page(other, "number n id 9 = 5;");
        ASSERT_TRUE(page.Read());
        ASSERT_EQ(doubled->Run(nullptr), 1);
        EXPECT_EQ(page->Variables().FindById(9)->GetNumber(0), 10);
        EXPECT_EQ(Global(9), 100);
    }
    // The scopes are gone, and their variables with them.
    ASSERT_EQ(read->Run(nullptr), 1);
    EXPECT_EQ(Global(10), 101);
    ASSERT_EQ(doubled->Run(nullptr), 1);
    EXPECT_EQ(Global(9), 200);
}

TEST_F(ScriptBindingTest, GlobalScriptsReadAnewAreFoundAnew) {
    const std::unique_ptr<VZCEventScript> script = Script("n = n + 1; m = n;");
    ASSERT_NE(script, nullptr);
    ASSERT_EQ(script->Run(nullptr), 1);
    EXPECT_EQ(Global(10), 101);
    // Each reading from its own text, as a title read anew brings it.
    titlekit::script::Assembler second, third, fourth;
    ASSERT_TRUE(LoadGlobals(second, "scope 0 { number n id 9 = 40; number m id 10; } scope 1 { }"));
    ASSERT_EQ(script->Run(nullptr), 1);
    EXPECT_EQ(Global(10), 41);
    // With the variable gone the statement fails, and finds it again when it is back.
    ASSERT_TRUE(LoadGlobals(third, "scope 0 { number m id 10; } scope 1 { }"));
    EXPECT_EQ(script->Run(nullptr), 0);
    ASSERT_TRUE(LoadGlobals(fourth, "scope 0 { number n id 9 = 7; number m id 10; } scope 1 { }"));
    ASSERT_EQ(script->Run(nullptr), 1);
    EXPECT_EQ(Global(10), 8);
}

TEST_F(ScriptBindingTest, AProcedureScopeInTheMiddleOfARun) {
    // The same statements before and after the call, in a loop; the
    // procedure's own on its local of the same id; and those of the reader
    // on the global when the script calls it, on the local when the procedure does.
    const std::unique_ptr<VZCEventScript> script =
        Script("number i; i = 0; while (i < 3) { n = n + 1; reader(); inner(); n = n + 1; i = i + 1; }");
    ASSERT_NE(script, nullptr);
    ASSERT_EQ(script->Run(nullptr), 1);
    EXPECT_EQ(Global(9), 106);
    EXPECT_EQ(Global(10), 35);
    EXPECT_EQ(Global(11), 101 + 15 + 103 + 25 + 105 + 35);
}

TEST_F(ScriptBindingTest, ACopyRunsOnItsOwnStatements) {
    std::unique_ptr<VZCEventScript> original = Script("number runs; runs = runs + 1; m = runs * 10 + n;");
    ASSERT_NE(original, nullptr);
    ASSERT_EQ(original->Run(nullptr), 1);
    EXPECT_EQ(Global(10), 110);
    const std::unique_ptr<VZCEventScript> copy(original->Copy(nullptr));
    ASSERT_NE(copy, nullptr);
    original.reset();
    ASSERT_EQ(copy->Run(nullptr), 1);
    EXPECT_EQ(Global(10), 120);
    ASSERT_EQ(copy->Run(nullptr), 1);
    EXPECT_EQ(Global(10), 130);
}

} // namespace
