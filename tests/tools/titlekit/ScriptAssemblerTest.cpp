// The script assembler's records, checked against bytes worked by hand for
// the small forms, and the disassembler's text, which assembles back to the
// same records.
#include "tools/titlekit/Demo.h"
#include "tools/titlekit/ScriptAssembler.h"
#include "tools/titlekit/ScriptDisassembler.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace titlekit::script;

// Packs the value big-endian as two bytes, high byte first. Be16(18) gives 0x00 0x12, and Be16(-1)
// gives 0xFF 0xFF because each char keeps only the low eight bits.
std::string Be16(int v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }
// Writes the high half, then the low half, each through Be16. Be32(-1) is four 0xFF bytes, and
// Be32(-2147483648) is 0x80 followed by three zero bytes.
std::string Be32(int64_t v) { return Be16(static_cast<int>(v >> 16)) + Be16(static_cast<int>(v & 0xFFFF)); }

// A value record: page, panel, object, binding, type, member, then the payloads.
std::string ValueBytes(int page, int panel, int object, int binding, int type, int member, int number = 0) {
    // Every record comes out 42 bytes whatever the arguments. Only page, panel, object, binding,
    // type, member and the 32-bit number vary; the other fields stay zero in every case below.
    return Be32(page) + Be16(panel) + Be16(object) + Be16(binding) + Be16(type) + Be16(member) + Be16(0) +
           Be32(number) + std::string(4 + 8, '\0') + Be16(0) + std::string(8, '\0');
}

// A builtin declared outside the title's scope 1 is refused by name. The same declarations
// assemble inside "scope 1" in the round-trip title further down.
TEST(ScriptAssemblerTest, BuiltInsBelongToTheTitlesSharedScope) {
    Assembler a;
    Scope scope;
    // The text is a bare declaration list, so it does not sit in scope 1.
    EXPECT_FALSE(a.Scope("builtin random(number n) kind 1;", scope));
    EXPECT_NE(a.Error().find("built-ins belong to the title's scope 1"), std::string::npos) << a.Error();
}

TEST(ScriptAssemblerTest, ExpressionRecords) {
    Assembler a;
    Scope scope;
    // The ids chosen here show up in the records: count as object 5, p as object 6, and twice as
    // the trailing 9 of the call case.
    ASSERT_TRUE(a.Scope("number count id 5; point p id 6; procedure twice(number n id 8) id 9 { return n * 2; }",
                        scope))
        << a.Error();
    // Each expression record is a count and its 16-bit codes, then a count and its value records,
    // then a count and the ids of the procedures it calls. For "count + 1" that is three codes,
    // two values (the variable with binding 1, the literal 1 with binding 2) and no calls.
    const struct {
        const char* text;
        std::string bytes;
    } cases[] = {
        {"", Be16(0) + Be16(0) + Be16(0)},
        {"count + 1",
         Be16(3) + Be16(18) + Be16(18) + Be16(7) + Be16(2) + ValueBytes(-1, -1, 5, 1, 1, 0) +
             ValueBytes(-1, -1, -1, 2, 1, 0, 1) + Be16(0)},
        {"p.y@3:2", Be16(1) + Be16(18) + Be16(1) + ValueBytes(3, 2, 6, 1, 1, 2) + Be16(0)},
        {"object(21).Left", Be16(1) + Be16(18) + Be16(1) + ValueBytes(-1, -1, 21, 3, 1, 1) + Be16(0)},
        {"-count", Be16(2) + Be16(18) + Be16(15) + Be16(1) + ValueBytes(-1, -1, 5, 1, 1, 0) + Be16(0)},
        {"-2147483648", Be16(1) + Be16(18) + Be16(1) + ValueBytes(-1, -1, -1, 2, 1, 0, -2147483647 - 1) + Be16(0)},
        {"twice(count)",
         Be16(2) + Be16(18) + Be16(23) + Be16(1) + ValueBytes(-1, -1, 5, 1, 1, 0) + Be16(1) + Be16(9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Expression e;
        ASSERT_TRUE(a.Expression(c.text, e)) << a.Error();
        EXPECT_EQ(ExpressionBytes(e), c.bytes);
    }
}

// Only the code arrays are compared. Declarations add no codes, so the empty script and the bare
// declarations give nothing.
TEST(ScriptAssemblerTest, CodeArraysOfTheStatements) {
    Assembler a;
    const struct {
        const char* text;
        std::vector<int16_t> codes;
    } cases[] = {
        {"script on 4 { }", {}},
        {"script on 4 { number x; x = 1; }", {4, 0}},
        {"script on 4 { logical f; if (f) { f; } f; }", {2, 0, 5, 7, 0, 7, 1}},
        {"script on 4 { logical f; if (f) { f; } else { f; } }", {2, 0, 7, 7, 0, 3, 9, 7, 1}},
        {"script on 4 { logical f; while (f) { if (f) { break; } f; } }", {9, 0, 12, 2, 1, 8, 10, 0, 7, 0, 11, 0}},
        {"script on 4 { number x; return x; }", {8, 0}},
        {"script on 4 { action CHANGEPAGE(3, 1); }", {6, 0}},
        {"script on 4 { logical f; top: test (f) else out; goto top; out: raw 99; }", {2, 0, 5, 3, 0, 99}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EventScript s;
        ASSERT_TRUE(a.Script(c.text, s)) << a.Error();
        EXPECT_EQ(s.codes, c.codes);
    }
}

// Errors name the line where the text has line breaks. The unclosed parenthesis sits on the third
// line of the second case.
TEST(ScriptAssemblerTest, TextsThatDoNotAssembleSayWhere) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"script on 4 { y = 1; }", "line 1: 'y' is not declared"},
        {"script on 4 {\n number x;\n x = (1; }", "line 3: ')' expected"},
        {"script on 4 { break; }", "break outside a loop"},
        {"script on 4 { goto nowhere; }", "no label 'nowhere'"},
        {"script on 4 { number x; x[1] = 2; x = x.left; }", "only points, rects and objects have members"},
        {"script on 4 { action FLY(1); }", "no action 'FLY'"},
        {"script on 4 { \"open }", "a string does not end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case gets a fresh assembler, so one error text cannot carry into the next check.
        Assembler a;
        EventScript s;
        EXPECT_FALSE(a.Script(c.text, s));
        EXPECT_NE(a.Error().find(c.error), std::string::npos) << a.Error();
    }
}

// Every text assembles, prints back and assembles again to the same record.
TEST(ScriptAssemblerTest, DisassembledTextAssemblesToTheSameRecord) {
    // The one title covers every declaration type with initializers, arrays, builtins, nested
    // control flow, members, actions and a test return. This lets the printed text be checked on
    // all of them at once.
    const char* const titles[] = {
        R"(scope 0 {
               number clicks = 0;
               string names[3] = {"one", "two \"2\"", "\xC1\xE2"};
               real ratios[2] = {1.5, -0.25};
               rect area = rect(0, 0, 640, 480);
               point where[2][2] = {point(1, 2), point(-3, 4)};
               logical on = true;
               object target = {object(21), object(22)@3:1};
           }
           scope 1 {
               number grid[3][4] id 40;
               builtin random(number n) kind 1;
               builtin shuffle(object into, number m, number n) kind 2;
               builtin text(number n) kind 10;
               procedure count(number by) {
                   number before;
                   before = clicks;
                   clicks = clicks + by;
                   if (clicks > 10 and not on) { clicks = 0; } else if (clicks < 0) { clicks = 1; } else { on = false; }
                   while (before < clicks) {
                       before = before + 1;
                       if (before == 5) { break; }
                   }
                   grid[2, 3] = random(6) * -2;
                   where[1][2].x = where[2][1].y - 1;
                   target.Left = target.Width / 2 + object(30)@2.Top;
                   self.File = "pic" + text(clicks % 10);
                   names[1] = names[2] + "x";
                   shuffle(ref(grid), 3, 12);
                   area = area + point(2, 3);
                   on = where[1][1] within area or "ab" in names[3];
                   action OPENPAGE(12, 1);
                   action DISABLE(8);
                   action BACKPAGE();
                   return test clicks != 3;
               }
               procedure twice(number n) { return n * 2; }
           })",
    };
    for (const char* text : titles) {
        Assembler a;
        TitleScripts first;
        ASSERT_TRUE(a.Title(text, first)) << a.Error();
        std::string printed;
        // The first print is given the assembler's names, so it uses them.
        ASSERT_TRUE(DisassembleTitle(TitleScriptBytes(first), printed, &a.Names()));
        Assembler b;
        TitleScripts second;
        ASSERT_TRUE(b.Title(printed, second)) << b.Error() << "\n" << printed;
        EXPECT_EQ(TitleScriptBytes(second), TitleScriptBytes(first)) << printed;
        // Without names the ids stand in for them.
        ASSERT_TRUE(DisassembleTitle(TitleScriptBytes(first), printed, nullptr));
        Assembler c;
        ASSERT_TRUE(c.Title(printed, second)) << c.Error() << "\n" << printed;
        EXPECT_EQ(TitleScriptBytes(second), TitleScriptBytes(first)) << printed;
    }
}

TEST(ScriptAssemblerTest, ScriptsOutsideTheAssemblersLayoutPrintAsPlainCodes) {
    Assembler a;
    EventScript s;
    // The name, event, zone, value and edges, together with "back", exercise the script header and
    // a backward jump.
    ASSERT_TRUE(a.Script("script \"odd\" on 7 zone (0, 0, 10, 10) value 3 edges 5 {"
                         " number x; top: x = x + 1; test (x < 3) else done; back top; done: raw 42; }",
                         s))
        << a.Error();
    // The hand-added code leaves the array in a shape the assembler never makes. The printed text
    // must keep it exactly, as plain codes.
    s.codes.push_back(3); // a jump whose target is cut off
    std::string printed;
    ASSERT_TRUE(DisassembleScript(EventScriptBytes(s), printed, &a.Names()));
    Assembler b;
    EventScript again;
    ASSERT_TRUE(b.Script(printed, again)) << b.Error() << "\n" << printed;
    EXPECT_EQ(EventScriptBytes(again), EventScriptBytes(s)) << printed;
    // An expression the readable forms cannot say.
    Expression odd;
    // The postfix form spells codes and every value field directly. The check is that
    // PrintExpression's text, whatever form it chooses, assembles back to the same bytes.
    ASSERT_TRUE(a.Expression("postfix(18, 15, 25; 5, value(1, 2, 3, 0, 7, 9, 1, 2, 3, 4, 5, 6, 7, 8, \"t\", bits(0x7FF8000000000000)); )", odd))
        << a.Error();
    const std::string text = PrintExpression(odd);
    Expression back;
    ASSERT_TRUE(b.Expression(text, back)) << b.Error() << "\n" << text;
    EXPECT_EQ(ExpressionBytes(back), ExpressionBytes(odd)) << text;
}

TEST(ScriptAssemblerTest, TheDisassemblerRefusesWhatIsNotARecord) {
    std::string text;
    // An empty scope record is refused.
    EXPECT_FALSE(DisassembleScope("", text));
    // A scope whose count runs past its bytes is refused too.
    EXPECT_FALSE(DisassembleScope(Be16(1) + Be16(5), text));
    EXPECT_FALSE(DisassembleScript(Be16(4), text));
    // Four zero counts make an empty title and are accepted. The same bytes followed by a stray
    // byte are refused, so trailing data is not ignored.
    EXPECT_FALSE(DisassembleTitle(Be16(0) + Be16(0) + Be16(0) + Be16(0) + "x", text));
    EXPECT_TRUE(DisassembleTitle(Be16(0) + Be16(0) + Be16(0) + Be16(0), text));
}

} // namespace

namespace {

TEST(ScriptAssemblerTest, ATitleFilesScriptDataPrintsBack) {
    titlekit::TitleWriter demo = titlekit::DemoTitle();
    std::string printed;
    // Printing starts from the whole built title file, not from the script bytes alone.
    ASSERT_TRUE(titlekit::script::DisassembleTitleFile(demo.Build().bytes, printed));
    titlekit::script::Assembler again;
    titlekit::script::TitleScripts scripts;
    ASSERT_TRUE(again.Title(printed, scripts)) << again.Error() << "\n" << printed;
    ASSERT_TRUE(demo.Header().scriptData.has_value());
    // The reassembled scripts must match the script data stored in the demo's header, byte for
    // byte.
    EXPECT_EQ(titlekit::script::TitleScriptBytes(scripts), *demo.Header().scriptData);
    // A file cut to 40 bytes is refused.
    EXPECT_FALSE(titlekit::script::DisassembleTitleFile(demo.Build().bytes.substr(0, 40), printed));
}

} // namespace
