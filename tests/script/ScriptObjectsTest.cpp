// Scripts on an open title: global script data read with the template set,
// the scopes of the page, its panel and its objects visible while the page
// is open, and display-object properties read and set through object
// references, object-reference variables and parameters.
#include "objects/VZCBitmap.h"
#include "script/ScriptRuntime.h"
#include "script/VZCBuiltinProcedure.h"
#include "tests/objects/ObjectFixture.h"
#include "tests/script/ScriptTesting.h"
#include "tools/titlekit/BitmapRecords.h"

#include <string>

namespace {

using namespace objecttesting;
using namespace scripttesting;

constexpr uint8_t kA = 100, kB = 150;

class ScriptObjectsTest : public ObjectFixture {
protected:
    void SetUp() override {
        ObjectFixture::SetUp();
        m_PictureA = PictureFile("a", 20, 10, imagewriters::Bytes(200, kA));
        PictureFile("b", 30, 15, imagewriters::Bytes(450, kB));
        m_Writer.Header().scriptData = titlekit::script::TitleScriptRecord(m_Asm, R"(
            scope 0 { number n; logical f; string s; object target; }
            scope 1 {
                builtin hit(object o, point at) kind 5;
                procedure hide(object o) { o.Visible = false; }
            })");
    }
    // The page: bitmap 21 (picture a) at (10, 10) with a scope of its own,
    // bitmap 22 (picture a) at (100, 100); the page and its panel have scopes too.
    bool OpenPage() {
        titlekit::PanelObject first = titlekit::BitmapObject(21, {10, 10, 0, 0}, m_PictureA);
        first.record.scope = titlekit::script::ScopeRecord(m_Asm, "number clicks = 5;");
        m_Writer.Header().pageWidth = 640;
        m_Writer.Header().pageHeight = 480;
        m_Writer.Header().drawMode = kClear;
        titlekit::TemplateDefinition& page = m_Writer.AddTemplate();
        page.templateId = 1;
        titlekit::PanelDefinition panel;
        panel.width = 640;
        panel.height = 460;
        page.panels.push_back(panel);
        m_Writer.AddStartPage(1);
        titlekit::PanelStream stream;
        stream.panelId = 1;
        stream.objects = {first, titlekit::BitmapObject(22, {100, 100, 0, 0}, m_PictureA)};
        stream.scope = titlekit::script::ScopeRecord(m_Asm, "string panelText = \"panel\";");
        titlekit::PageRecord record;
        record.templateId = 1;
        record.scope = titlekit::script::ScopeRecord(m_Asm, "number pageCount = 7; procedure bump() { pageCount = pageCount + 1; }");
        record.panels.push_back({2, titlekit::PanelStreamBytes(stream)});
        m_Writer.SetRecord(1, titlekit::PageRecordBytes(record));
        if (!Open(m_Writer))
            return false;
        m_Window = m_Title->GetFirstWindow();
        m_Panel = m_Window != nullptr ? m_Window->FindPanel(1) : nullptr;
        return m_Panel != nullptr;
    }
    VZCVariable& Var(const char* name) { return *scripttesting::Find(m_Asm, name); }
    VZCBool Run(const std::string& body, VZCComponent* context) {
        return RunStatements(m_Asm, body, context);
    }

    titlekit::script::Assembler m_Asm;
    uint16_t m_PictureA = 0;
};

TEST_F(ScriptObjectsTest, ATitleWithScriptDataOpensAndItsScopesAreVisible) {
    ASSERT_TRUE(OpenPage());
    EXPECT_NE(BuiltinProcedures().Find(1), nullptr);
    VZCDisplayObjectBase* first = m_Panel->FindObject(21);
    EXPECT_TRUE(Run("n = clicks + pageCount; s = panelText; bump();", first));
    EXPECT_EQ(Var("n").GetNumber(0), 12);
    EXPECT_EQ(std::string(Var("s").GetString(0).Text()), "panel");
    EXPECT_EQ(Var("pageCount").GetNumber(0), 8);
}

TEST_F(ScriptObjectsTest, ClosingTheTitleEmptiesItsGlobalScripts) {
    ASSERT_TRUE(OpenPage());
    ASSERT_NE(scripttesting::Find(m_Asm, "n"), nullptr);
    DeleteTitle();
    EXPECT_EQ(scripttesting::Find(m_Asm, "n"), nullptr);
    EXPECT_EQ(scripttesting::Find(m_Asm, "clicks"), nullptr);
    EXPECT_EQ(BuiltinProcedures().Count(), 0);
    EXPECT_NE(VZCScopeList::GetAt(1), nullptr);
}

TEST_F(ScriptObjectsTest, PropertiesReadAndSetThroughObjects) {
    ASSERT_TRUE(OpenPage());
    VZCDisplayObjectBase* first = m_Panel->FindObject(21);
    VZCDisplayObjectBase* second = m_Panel->FindObject(22);
    EXPECT_TRUE(Run("self.Left = 40; n = self.Width * 1000 + object(22)@1:1.Top; object(22).Visible = false;"
                    " f = object(22).Visible; s = self.Name;",
                    first));
    EXPECT_EQ(first->GetRect().m_Left, 40);
    EXPECT_EQ(Var("n").GetNumber(0), 20100);
    EXPECT_EQ(Var("f").GetLogical(0), 0);
    EXPECT_EQ(std::string(Var("s").GetString(0).Text()), "m_Name");
    EXPECT_EQ(second->GetBoolProperty(30, nullptr), kPropertyInvalidParameter);
    // The picture shown: the bitmap takes the new picture and its size.
    EXPECT_TRUE(Run("self.File = \"b\";", first));
    EXPECT_EQ(first->GetRect().Width(), 30);
    EXPECT_EQ(MainPixel(45, 12), kB);
    // From the panel: its first object stands in.
    EXPECT_TRUE(Run("self.Top = 50;", m_Panel));
    EXPECT_EQ(first->GetRect().m_Top, 50);
    // Only a Sprite takes a point; a page that is not open names nothing.
    EXPECT_FALSE(Run("self.Position = point(1, 1);", first));
    EXPECT_FALSE(Run("object(22)@9.Left = 1;", first));
    EXPECT_FALSE(Run("object(99).Left = 1;", first));
}

TEST_F(ScriptObjectsTest, ObjectReferenceVariablesAndParameters) {
    ASSERT_TRUE(OpenPage());
    VZCDisplayObjectBase* first = m_Panel->FindObject(21);
    VZCDisplayObjectBase* second = m_Panel->FindObject(22);
    EXPECT_TRUE(Run("target = object(22); target.Top = 120; f = target == object(22) and not (target != object(22));",
                    first));
    EXPECT_EQ(second->GetRect().m_Top, 120);
    EXPECT_EQ(Var("f").GetLogical(0), 1);
    EXPECT_EQ(Var("target").GetObjectCell(0), 22);
    EXPECT_TRUE(Run("hide(target);", first));
    VZCBool visible = 1;
    EXPECT_EQ(second->GetBoolProperty(30, &visible), kPropertyOk);
    EXPECT_EQ(visible, 0);
    // A property the object does not have: no type, so nothing to assign.
    EXPECT_FALSE(Run("target.property(200, number) = 3;", first));
    // The built-in hit test.
    EXPECT_TRUE(Run("f = hit(object(21), point(15, 15));", first));
    EXPECT_EQ(Var("f").GetLogical(0), 1);
    EXPECT_TRUE(Run("f = hit(target, point(15, 15));", first));
    EXPECT_EQ(Var("f").GetLogical(0), 0);
}

} // namespace
