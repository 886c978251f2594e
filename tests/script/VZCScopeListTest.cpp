// Which scope answers a variable reference: the newest scope first, global
// scopes always, a page's or a panel's only for references that name them;
// procedures the same way; and a value record's unresolved reference.
#include "script/VZCScopeList.h"

#include "pages/VZCPage.h"
#include "pages/VZCPanel.h"
#include "tests/script/ScriptFixture.h"
#include "tests/script/ScriptTesting.h"

#include <string>

namespace {

using namespace scripttesting;

class VZCScopeListTest : public ScriptFixture {
protected:
    VZCScopeListTest() {
        m_Page.m_PageId = 3;
        m_Panel.m_PanelId = 2;
        m_Panel.SetOwner(nullptr, &m_Page);
    }
    // The element 0 of the variable that answers the reference.
    int32_t Answer(int32_t id, int32_t panel, int32_t page) {
        const VZCVariable* v = VZCScopeList::FindVariable(id, panel, page);
        return v != nullptr ? v->GetNumber(0) : -1;
    }

    titlekit::script::Assembler m_Asm;
    VZCPage m_Page;
    VZCPanel m_Panel;
};

TEST_F(VZCScopeListTest, TheNewestScopeThatMayAnswerDoes) {
    ASSERT_TRUE(LoadGlobals(m_Asm, "scope 0 { number global id 9 = 100; } scope 1 { }"));
    EXPECT_EQ(Answer(9, -1, -1), 100);
    {
        titlekit::script::Assembler other;
        ListedScope page(other, "number onPage id 9 = 300;", &m_Page);
        ListedScope panel(other, "number onPanel id 9 = 200;", &m_Panel);
        ASSERT_TRUE(page.Read() && panel.Read());
        const struct {
            const char* why;
            int32_t panel, page, answer;
        } cases[] = {
            {"no page or panel: the newest", -1, -1, 200},
            {"the page", -1, 3, 300},
            {"another page: only the global scopes", -1, 4, 100},
            {"the panel", 2, -1, 200},
            {"the panel on its page", 2, 3, 200},
            {"the panel on another page", 2, 4, 100},
            {"another panel", 5, -1, 100},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.why);
            EXPECT_EQ(Answer(9, c.panel, c.page), c.answer);
        }
    }
    EXPECT_EQ(Answer(9, -1, -1), 100);
    EXPECT_EQ(Answer(10, -1, -1), -1);
}

TEST_F(VZCScopeListTest, ProceduresFromTheNewestScope) {
    ASSERT_TRUE(LoadGlobals(m_Asm, "scope 0 { } scope 1 { procedure shared() id 5 { } }"));
    VZCProcedure* global = VZCScopeList::FindProcedure(5);
    ASSERT_NE(global, nullptr);
    titlekit::script::Assembler other;
    ListedScope page(other, "procedure local() id 5 { }", &m_Page);
    EXPECT_NE(VZCScopeList::FindProcedure(5), global);
    EXPECT_EQ(VZCScopeList::FindProcedure(6), nullptr);
}

TEST_F(VZCScopeListTest, AnUnresolvedValueNamesAVariableWhenOneIsVisibleElseAnObject) {
    ASSERT_TRUE(LoadGlobals(m_Asm, "scope 0 { point spot id 12; } scope 1 { }"));
    titlekit::script::Expression e;
    // Two unresolved references: to variable 12, and to 13 (no variable) with a member.
    ASSERT_TRUE(m_Asm.Expression("postfix(18, 18; value(-1, -1, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, \"\", 0),"
                                 " value(-1, -1, 13, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, \"\", 0); )",
                                 e))
        << m_Asm.Error();
    const std::string bytes = titlekit::script::ExpressionBytes(e);
    VZCBinaryStream stream(bytes.data(), bytes.size());
    VZCExpression read;
    ASSERT_TRUE(read.Read(stream));
    EXPECT_EQ(read.m_Operands[0].m_Binding, kBindingVariable);
    EXPECT_EQ(read.m_Operands[0].m_Type, kValuePoint);
    EXPECT_EQ(read.m_Operands[1].m_Binding, kBindingObject);
    EXPECT_EQ(read.m_Operands[1].m_Type, 0) << "a value with a member keeps its stored type";
}

// A binding that names neither a variable nor an object nor a constant: the
// value is logged and read as the constant its payload holds.
TEST_F(VZCScopeListTest, AValueOfAnUnknownBindingIsReadAsAConstant) {
    ASSERT_TRUE(LoadGlobals(m_Asm, "scope 0 { number n id 42; } scope 1 { }"));
    for (const int binding : {4, 9, -1, 32767}) {
        SCOPED_TRACE(binding);
        m_Engine.Program().Write("error.log", "");
        // Its object id would name variable 42 if the value were looked up.
        VZCExpression read;
        ASSERT_TRUE(ReadExpression(m_Asm,
                                   "postfix(18, 18, 7; value(-1, -1, 42, " + std::to_string(binding) +
                                       ", 1, 0, 0, 5, 0, 0, 0, 0, 0, 0, \"\", 0),"
                                       " value(-1, -1, 0, 2, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, \"\", 0); )",
                                   read));
        ASSERT_EQ(read.m_Operands.size(), 2u);
        EXPECT_EQ(read.m_Operands[0].m_Binding, kBindingConstant);
        EXPECT_NE(Log().find("[1407]: Script: a value of binding " + std::to_string(binding)), std::string::npos)
            << Log();
        VZCScriptValue sum;
        ASSERT_TRUE(read.Evaluate(&m_Page, sum, 1));
        EXPECT_EQ(sum.AsNumber(&m_Page), 7);
        ValueStack().Clear();
    }
}

TEST_F(VZCScopeListTest, AScopeLeavesTheListWhenItGoes) {
    const int32_t before = VZCScopeList::List().Count();
    auto* scope = new VZCScriptScope;
    VZCScopeList::Add(scope);
    VZCScopeList::Add(scope); // a procedure that recursed holds it twice
    EXPECT_EQ(VZCScopeList::List().Count(), before + 2);
    delete scope;
    EXPECT_EQ(VZCScopeList::List().Count(), before);
    EXPECT_NE(VZCScopeList::GetAt(0), nullptr);
    EXPECT_NE(VZCScopeList::GetAt(1), nullptr);
}

} // namespace
