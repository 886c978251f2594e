// The script assembler: scripts, expressions, variables and procedures
// written as readable text become the compiled records that page data
// carries. One assembler keeps the names it has seen (variables,
// procedures, object aliases), so that later texts can use the names of
// earlier ones; every variable and procedure gets an id of its own unless
// the text gives one.
//
// The text form, in brief:
//
//   number count = 0;                      a variable: number, logical, string,
//   point p = point(3, 8);                 point, rect, object or real, optionally
//   number grid[3][4] id 12;               with dimensions, an id and elements
//   object target = object(21);
//   alias picture = object(21)@:1;         a name for an object reference
//   builtin random(number n) kind 1;       a built-in procedure and its kind
//   procedure double(number n) {           locals first, parameters last
//       number twice;
//       twice = n * 2;
//       return twice;                      a result; "return test e;" ends with e's truth
//   }
//   script "clicks" on 4 { count = count + 1; picture.File = "p" + text(count); }
//
// Statements: assignment, expression, if/else, while, break, return,
// action NAME(args), and the plain codes: labels ("L:"), goto, back, leave,
// "test (e) else L;", "loop (e) else L;" and "raw 2, 0, 5;". Expressions:
// or, and, not, == != < > <= >= in within, + -, * / %, unary -, subscripts
// a[i, j], members p.x and obj.File, qualifiers name@page:panel, calls f(a),
// literals 5, 1.5, "text", true, false, point(x, y), rect(l, t, r, b),
// object(id), self, ref(variable), var(id, type), value(...) and
// postfix(codes; operands; procedure ids).
#pragma once

#include "tools/titlekit/ScriptRecords.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace titlekit::script {

// What an assembler knows by name, and what the disassembler prints.
struct Names {
    struct VariableName {
        std::string name;
        int16_t type = kNumber;
    };
    struct ProcedureName {
        std::string name;
        int16_t parameters = 0;
    };
    std::map<int16_t, VariableName> variables;
    std::map<int16_t, ProcedureName> procedures;
};

class Assembler {
public:
    Assembler();
    ~Assembler();
    Assembler(const Assembler&) = delete;
    Assembler& operator=(const Assembler&) = delete;

    // Each answers false, with Error() saying where and why, when the text
    // does not assemble.
    // Variables and procedures: a scope record's contents.
    bool Scope(std::string_view text, script::Scope& out);
    // The title's script data: "scope 0 { variables }" and "scope 1 {
    // variables, procedures, built-ins }".
    bool Title(std::string_view text, TitleScripts& out);
    // One event script, or several.
    bool Script(std::string_view text, EventScript& out);
    bool Scripts(std::string_view text, std::vector<EventScript>& out);
    // One expression.
    bool Expression(std::string_view text, script::Expression& out);

    const std::string& Error() const { return m_Error; }
    const script::Names& Names() const;

private:
    struct State;
    State* m_State;
    std::string m_Error;
};

// The record bytes of a text, for fixtures and the demo: assembling must
// succeed (a failure is the caller's bug), or the program ends with the error.
std::string ScopeRecord(Assembler& assembler, std::string_view text);
std::string TitleScriptRecord(Assembler& assembler, std::string_view text);
std::string EventScriptRecord(Assembler& assembler, std::string_view text);

} // namespace titlekit::script
