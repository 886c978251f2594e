/*
 * Assembles a small text language into the title's script records. Tokenize turns the text into
 * tokens carrying line numbers, and Assembler::State parses them by recursive descent. Expressions
 * become Node trees that Emit flattens into postfix code lists, and statements become a stream of
 * int16 codes whose jump targets are patched once the whole body is read. Names live in a stack of
 * scopes, and procedure headers are declared before their bodies. Every parse error throws
 * Failure, which Run turns into the assembler's error text, while the record helpers abort
 * instead. One State serves all calls, so top-level declarations and id counters carry over from
 * call to call.
 */
#include "tools/titlekit/ScriptAssembler.h"

#include <bit>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <strings.h>

namespace titlekit::script {

namespace {

// ---- tokens -------------------------------------------------------------------------

enum class Tok { End, Name, Int, Real, Text, Punct };

// Which value field counts depends on kind: integer for Int, real for Real. line feeds the error
// messages.
struct Token {
    Tok kind = Tok::End;
    std::string text; // the name, the punctuation or the string's bytes
    int64_t integer = 0;
    double real = 0;
    int line = 1;
};

// The only exception Run catches. Its message already carries the line number, as built by Fail.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(int line, const std::string& why) {
    throw Failure("line " + std::to_string(line) + ": " + why);
}

// Walks the text once. line counts line feeds, and each token keeps the line it started on. '#'
// and '//' comments run to the end of the line. The list always ends with one End token, which
// Peek never moves past.
std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> tokens;
    int line = 1;
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '#' || (c == '/' && i + 1 < s.size() && s[i + 1] == '/')) {
            while (i < s.size() && s[i] != '\n')
                ++i;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t j = i;
            while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_'))
                ++j;
            tokens.push_back({Tok::Name, std::string(s.substr(i, j - i)), 0, 0, line});
            i = j;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            size_t j = i;
            Token t{Tok::Int, "", 0, 0, line};
            if (c == '0' && i + 1 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
                j = i + 2;
                while (j < s.size() && std::isxdigit(static_cast<unsigned char>(s[j])))
                    ++j;
                // Hex digits are read as unsigned 64-bit and cast, so 0xFFFF is 65535 here and
                // becomes -1 only when ExpectInt16 narrows it. A bare "0x" with no digits yields
                // 0.
                t.integer = static_cast<int64_t>(std::strtoull(std::string(s.substr(i + 2, j - i - 2)).c_str(), nullptr, 16));
            } else {
                bool real = false;
                // A point belongs to the number only before a digit: "2.Top" is 2 and a member.
                const auto digitAt = [&](size_t k) { return k < s.size() && std::isdigit(static_cast<unsigned char>(s[k])); };
                while (j < s.size()) {
                    const char d = s[j];
                    // An 'e' makes the number real only when a digit, or a sign and then a digit,
                    // follows it. So "1e5" and "1e-5" are reals, while "2e" is the integer 2
                    // followed by the name "e".
                    const bool exponent = (d == 'e' || d == 'E') && (digitAt(j + 1) || ((j + 2 < s.size()) &&
                                                                                        (s[j + 1] == '-' || s[j + 1] == '+') && digitAt(j + 2)));
                    if (std::isdigit(static_cast<unsigned char>(d))) {
                        ++j;
                    } else if (d == '.' && digitAt(j + 1)) {
                        real = true;
                        ++j;
                    } else if (exponent) {
                        real = true;
                        // Skips the 'e' alone, or the 'e' and its sign; the loop then takes the
                        // digits.
                        j += digitAt(j + 1) ? 1 : 2;
                    } else {
                        break;
                    }
                }
                const std::string digits(s.substr(i, j - i));
                if (real) {
                    t.kind = Tok::Real;
                    t.real = std::strtod(digits.c_str(), nullptr);
                } else {
                    t.integer = std::strtoll(digits.c_str(), nullptr, 10);
                }
            }
            tokens.push_back(t);
            i = j;
        } else if (c == '"') {
            std::string bytes;
            ++i;
            while (i < s.size() && s[i] != '"') {
                // A string must close on its own line; a line feed inside it fails.
                if (s[i] == '\n')
                    Fail(line, "a string does not end");
                if (s[i] == '\\' && i + 1 < s.size()) {
                    const char e = s[i + 1];
                    if (e == 'n') {
                        bytes += '\n';
                        i += 2;
                    } else if (e == 'x' && i + 3 < s.size()) {
                        bytes += static_cast<char>(std::strtol(std::string(s.substr(i + 2, 2)).c_str(), nullptr, 16));
                        i += 4;
                    } else {
                        bytes += e;
                        i += 2;
                    }
                } else {
                    bytes += s[i++];
                }
            }
            // Reaching the end of the text without a closing quote also fails.
            if (i >= s.size())
                Fail(line, "a string does not end");
            ++i;
            tokens.push_back({Tok::Text, bytes, 0, 0, line});
        } else {
            // Two-character operators are tried first, so "<=" is one token rather than '<' then
            // '='. '!' is accepted only as part of "!=".
            static const char* const pairs[] = {"==", "!=", "<=", ">="};
            std::string p(1, c);
            for (const char* two : pairs)
                if (s.substr(i, 2) == two)
                    p = two;
            if (p.size() == 1 && std::string("()[]{},;.=<>+-*/%@:").find(c) == std::string::npos)
                Fail(line, std::string("unexpected character '") + c + "'");
            tokens.push_back({Tok::Punct, p, 0, 0, line});
            i += p.size();
        }
    }
    // The End token takes the last line, so errors at the end point to it.
    tokens.push_back({Tok::End, "", 0, 0, line});
    return tokens;
}

// ---- expression trees -----------------------------------------------------------------

struct Node {
    // A node of the expression tree that Emit flattens. procedure is used only by Call, and raw
    // only by Raw.
    enum Kind { Const, Ref, Call, Binary, Unary, Raw } kind = Const;
    script::Value value;                       // Const and Ref
    std::vector<std::unique_ptr<Node>> parts;  // subscripts of a Ref, arguments of a Call, operands
    int16_t code = 0;                          // the operator
    int16_t procedure = 0;
    script::Expression raw;
    // Member uses this to choose between property names and point or rect selectors, because
    // value.type is replaced by the member's type once a member is added.
    int16_t baseType = 0; // a Ref's variable type, before a member
};
using NodePtr = std::unique_ptr<Node>;

// Shared by Comparison, Sum and Product through at(). Or and And write 9 and 13 directly, which
// are the same codes as "or" and "and" here.
const std::map<std::string, int16_t>& BinaryOperators() {
    static const std::map<std::string, int16_t> ops = {
        {"==", 1}, {"<", 2}, {">", 3}, {"!=", 4}, {"<=", 5}, {">=", 6}, {"+", 7}, {"-", 8}, {"or", 9},
        {"*", 10}, {"/", 11}, {"%", 12}, {"and", 13}, {"in", 16}, {"within", 17},
    };
    return ops;
}

// Tries each type id from kNumber through kReal against TypeName. 0 means the name is no type,
// which ExpectType and AtType rely on.
int16_t TypeByName(const std::string& name) {
    for (int16_t t = kNumber; t <= kReal; ++t)
        if (name == TypeName(t))
            return t;
    return 0;
}

// Emits in post-order, operands before operator, so 1 + 2 * 3 gives codes 18 18 18 10 7 with
// operands 1, 2, 3. A Call puts its arguments first and adds one procedure id per code 23. A Ref's
// value is followed by each subscript's codes and a 25.
void Emit(const Node& n, script::Expression& out) {
    switch (n.kind) {
    case Node::Const:
        out.codes.push_back(18);
        out.operands.push_back(n.value);
        break;
    case Node::Ref:
        out.codes.push_back(18);
        out.operands.push_back(n.value);
        for (const NodePtr& index : n.parts) {
            Emit(*index, out);
            out.codes.push_back(25);
        }
        break;
    case Node::Call:
        for (const NodePtr& argument : n.parts)
            Emit(*argument, out);
        out.codes.push_back(23);
        out.procedures.push_back(n.procedure);
        break;
    case Node::Binary:
        Emit(*n.parts[0], out);
        Emit(*n.parts[1], out);
        out.codes.push_back(n.code);
        break;
    case Node::Unary:
        Emit(*n.parts[0], out);
        out.codes.push_back(n.code);
        break;
    case Node::Raw:
        out.codes.insert(out.codes.end(), n.raw.codes.begin(), n.raw.codes.end());
        out.operands.insert(out.operands.end(), n.raw.operands.begin(), n.raw.operands.end());
        out.procedures.insert(out.procedures.end(), n.raw.procedures.begin(), n.raw.procedures.end());
        break;
    }
}

// A Value marked kConstant with its type set; the caller fills in the literal.
script::Value Constant(int16_t type) {
    script::Value v;
    v.binding = kConstant;
    v.type = type;
    return v;
}

} // namespace

// ---- the assembler's state: names and the parser -----------------------------------------

struct Assembler::State {
    // One name in a scope: a variable with its id and type, a procedure with its id and parameter
    // count, or an alias holding the object reference it stands for.
    struct Symbol {
        enum Kind { Variable, Procedure, Alias } kind = Variable;
        int16_t id = 0;
        int16_t type = 0;      // a variable's
        int16_t parameters = 0; // a procedure's
        script::Value alias;
    };

    // The innermost scope is last. The first scope is never popped, so names declared there remain
    // for later calls on the same Assembler.
    std::vector<std::map<std::string, Symbol>> scopes{1};
    // Ids already handed out. TakeId skips them when picking the next free one, and they are never
    // reset between calls.
    std::set<int16_t> variableIds, procedureIds;
    int16_t nextVariable = 1, nextProcedure = 1;
    // Every declared variable and procedure by id, as returned by Assembler::Names.
    script::Names names;

    std::vector<Token> tokens;
    // The index of the next token; Next keeps it on the End token once it gets there.
    size_t at = 0;

    // ---- tokens ----
    const Token& Peek(size_t ahead = 0) const { return tokens[std::min(at + ahead, tokens.size() - 1)]; }
    // Returns the current token and advances, except at End. A parser that reads past the end
    // therefore keeps seeing End and fails with a message rather than running off the vector.
    const Token& Next() {
        const Token& t = Peek();
        if (at < tokens.size() - 1)
            ++at;
        return t;
    }
    // Keywords are plain names, so one test serves both "if" and "{".
    bool Is(const char* text, size_t ahead = 0) const {
        const Token& t = Peek(ahead);
        return (t.kind == Tok::Punct || t.kind == Tok::Name) && t.text == text;
    }
    bool Accept(const char* text) {
        if (!Is(text))
            return false;
        Next();
        return true;
    }
    void Expect(const char* text) {
        if (!Accept(text))
            Fail(Peek().line, std::string("'") + text + "' expected, not '" + Peek().text + "'");
    }
    std::string ExpectName() {
        if (Peek().kind != Tok::Name)
            Fail(Peek().line, "a name expected");
        return Next().text;
    }
    // A leading '-' is a separate token, taken here so that "-3" reads as -3.
    int64_t ExpectInt() {
        const bool negative = Accept("-");
        if (Peek().kind != Tok::Int)
            Fail(Peek().line, "a whole number expected");
        const int64_t v = Next().integer;
        return negative ? -v : v;
    }
    // Narrows by plain conversion, so 70000 becomes 4464 and 65535 becomes -1.
    int16_t ExpectInt16() { return static_cast<int16_t>(ExpectInt()); }
    // Accepts a real, a whole number, or bits(N), which reinterprets the 64-bit integer N as a
    // double's bit pattern so a value can be given exactly. A leading '-' negates any of these.
    double ExpectReal() {
        const bool negative = Accept("-");
        double v = 0;
        if (Peek().kind == Tok::Real)
            v = Next().real;
        else if (Peek().kind == Tok::Int)
            v = static_cast<double>(Next().integer);
        else if (Accept("bits")) {
            Expect("(");
            v = std::bit_cast<double>(static_cast<uint64_t>(ExpectInt()));
            Expect(")");
        } else
            Fail(Peek().line, "a number expected");
        return negative ? -v : v;
    }
    std::string ExpectText() {
        if (Peek().kind != Tok::Text)
            Fail(Peek().line, "a string expected");
        return Next().text;
    }

    // ---- names ----
    const Symbol* Find(const std::string& name) const {
        // Searches the innermost scope first, so a local hides an outer name of the same spelling.
        // Returns nullptr when no scope has the name.
        for (auto s = scopes.rbegin(); s != scopes.rend(); ++s)
            if (auto found = s->find(name); found != s->end())
                return &found->second;
        return nullptr;
    }
    // Only the innermost scope is checked. A duplicate there fails, while shadowing an outer name
    // is allowed.
    void Declare(const std::string& name, Symbol symbol, int line) {
        if (scopes.back().count(name) != 0)
            Fail(line, "'" + name + "' is declared twice");
        scopes.back()[name] = std::move(symbol);
    }
    // The id the text gives ("id N") or the next free one.
    int16_t TakeId(std::set<int16_t>& used, int16_t& next) {
        // "id N" uses N as given; otherwise the counter moves past used ids. With used {1, 2, 4}
        // and next 1, the id is 3 and next becomes 4, so the following call skips to 5.
        int16_t id = 0;
        if (Accept("id")) {
            id = ExpectInt16();
        } else {
            while (used.count(next) != 0)
                ++next;
            id = next++;
        }
        used.insert(id);
        return id;
    }

    // ---- declarations ----
    int16_t ExpectType() {
        // Fails naming the token when it is not a type name.
        const Token& t = Peek();
        const int16_t type = t.kind == Tok::Name ? TypeByName(t.text) : 0;
        if (type == 0)
            Fail(t.line, "a type expected, not '" + t.text + "'");
        Next();
        return type;
    }
    // A declaration begins with a type and a name ("object(21).Left = 1" is a statement).
    bool AtType() const {
        return Peek().kind == Tok::Name && TypeByName(Peek().text) != 0 && Peek(1).kind == Tok::Name;
    }

    // Reads the type, the name, any number of [n] dimensions, then the id, and declares the name
    // before any initializer. Parameters stop there, with no initializer and no ';', because the
    // parameter list supplies the commas and the closing parenthesis.
    script::Variable VariableDeclaration(bool parameter) {
        script::Variable v;
        v.type = ExpectType();
        const int line = Peek().line;
        const std::string name = ExpectName();
        while (Accept("[")) {
            v.dimensions.push_back(ExpectInt16());
            Expect("]");
        }
        v.id = TakeId(variableIds, nextVariable);
        Declare(name, Symbol{Symbol::Variable, v.id, v.type, 0, {}}, line);
        names.variables[v.id] = {name, v.type};
        if (!parameter && Accept("=")) {
            // A braced list gives several elements and an empty {} gives none; without braces, one
            // element is read.
            if (Accept("{")) {
                if (!Is("}"))
                    do
                        Element(v);
                    while (Accept(","));
                Expect("}");
            } else {
                Element(v);
            }
        }
        if (!parameter)
            Expect(";");
        return v;
    }

    // One stored element of the variable's type.
    void Element(script::Variable& v) {
        // Each type stores into its own vector of v, so all elements of one declaration go to the
        // same vector.
        switch (v.type) {
        case kNumber: v.numbers.push_back(static_cast<int32_t>(ExpectInt())); break;
        case kLogical: v.logicals.push_back(LogicalLiteral()); break;
        case kString: v.strings.push_back(ExpectText()); break;
        case kPoint: v.points.push_back(PointLiteral()); break;
        case kRect: v.rects.push_back(RectLiteral()); break;
        case kReal: v.reals.push_back(ExpectReal()); break;
        // Any other type takes an object reference such as object(21)@5:2, split into its object,
        // panel and page cells.
        default: {
            const NodePtr ref = Postfix();
            if (ref->kind != Node::Ref || ref->value.binding != kObjectRef)
                Fail(Peek().line, "an object expected");
            v.objectCells.push_back(ref->value.object);
            v.panelCells.push_back(ref->value.panel);
            v.pageCells.push_back(ref->value.page);
            break;
        }
        }
    }
    // true and false give 1 and 0; any whole number is kept as given.
    int16_t LogicalLiteral() {
        if (Accept("true"))
            return 1;
        if (Accept("false"))
            return 0;
        return ExpectInt16();
    }
    std::array<int16_t, 2> PointLiteral() {
        Expect("point");
        Expect("(");
        std::array<int16_t, 2> p{};
        p[0] = ExpectInt16();
        Expect(",");
        p[1] = ExpectInt16();
        Expect(")");
        return p;
    }
    std::array<int16_t, 4> RectLiteral() {
        Expect("rect");
        Expect("(");
        std::array<int16_t, 4> r{};
        for (int i = 0; i < 4; ++i) {
            if (i > 0)
                Expect(",");
            r[static_cast<size_t>(i)] = ExpectInt16();
        }
        Expect(")");
        return r;
    }

    // The header of a procedure or built-in: its name, parameters and id,
    // declared before any body is assembled so that calls may come first.
    struct Header {
        std::string name;
        int line = 0;
        size_t parametersAt = 0; // where the parameter list begins, to read it again
        bool builtin = false;
        int16_t kind = 0;
        int16_t id = 0;
        size_t bodyAt = 0;
    };

    // Scans forward to the end of the current block, tracking brace depth so procedures inside
    // bodies are not taken. It declares each procedure and builtin header found at depth 0, then
    // rewinds the cursor. The parameter count is the number of type-name pairs, so "(number a,
    // string b[3])" counts 2.
    std::vector<Header> DeclareProcedures() {
        std::vector<Header> headers;
        const size_t start = at;
        int depth = 0;
        while (Peek().kind != Tok::End) {
            if (Is("{"))
                ++depth;
            else if (Is("}")) {
                // A '}' at depth 0 closes the enclosing block and ends the scan.
                if (depth == 0)
                    break;
                --depth;
            } else if (depth == 0 && (Is("procedure") || Is("builtin"))) {
                Header h;
                h.builtin = Next().text == "builtin";
                h.line = Peek().line;
                h.name = ExpectName();
                Expect("(");
                // The start of the list is kept so ProcedureBody can read the parameters again
                // inside the procedure's own scope.
                h.parametersAt = at;
                int16_t count = 0;
                while (!Is(")") && Peek().kind != Tok::End) {
                    if (AtType())
                        ++count;
                    Next();
                }
                Expect(")");
                if (h.builtin) {
                    Expect("kind");
                    h.kind = ExpectInt16();
                }
                h.id = TakeId(procedureIds, nextProcedure);
                Declare(h.name, Symbol{Symbol::Procedure, h.id, 0, count, {}}, h.line);
                names.procedures[h.id] = {h.name, count};
                // bodyAt points past the header (and past "kind N" for a builtin). The scan
                // continues from here, so the body's braces are counted in depth.
                h.bodyAt = at;
                headers.push_back(h);
                continue;
            }
            Next();
        }
        at = start;
        return headers;
    }

    // ---- units ----
    void ScopeItems(script::Scope& scope, std::vector<std::pair<int16_t, int16_t>>* builtins) {
        // Headers are declared first, so any procedure can call one defined later. The n-th
        // procedure keyword met below is then paired with headers[n], because both passes see them
        // in the same order.
        const std::vector<Header> headers = DeclareProcedures();
        size_t next = 0;
        while (Peek().kind != Tok::End && !Is("}")) {
            if (AtType()) {
                scope.variables.push_back(VariableDeclaration(false));
            } else if (Is("alias")) {
                AliasDeclaration();
            } else if (Is("procedure") || Is("builtin")) {
                if (next >= headers.size())
                    Fail(Peek().line, "a procedure out of place");
                scope.procedures.push_back(ProcedureBody(headers[next++], builtins));
            } else {
                Fail(Peek().line, "a declaration expected, not '" + Peek().text + "'");
            }
        }
    }

    // An alias must be a bare object reference without subscripts. It is stored with type kObject
    // and expands to that reference wherever the name is used.
    void AliasDeclaration() {
        Expect("alias");
        const int line = Peek().line;
        const std::string name = ExpectName();
        Expect("=");
        const NodePtr ref = Postfix();
        if (ref->kind != Node::Ref || ref->value.binding != kObjectRef || !ref->parts.empty())
            Fail(line, "an alias names an object");
        Expect(";");
        Declare(name, Symbol{Symbol::Alias, 0, kObject, 0, ref->value}, line);
    }

    // The parameters are declared in a new scope first, taking their ids before any local does,
    // and then the cursor returns to the body. A builtin has no body: ';' ends it, it is recorded
    // with its kind in builtins, and it keeps its parameters, if any, as its scope.
    script::Procedure ProcedureBody(const Header& h, std::vector<std::pair<int16_t, int16_t>>* builtins) {
        // Skip the header read before.
        at = h.bodyAt;
        const size_t resume = at;
        script::Procedure p;
        p.id = h.id;
        scopes.emplace_back();
        std::vector<script::Variable> parameters;
        at = h.parametersAt;
        while (!Is(")")) {
            parameters.push_back(VariableDeclaration(true));
            if (!Accept(","))
                break;
        }
        at = resume;
        p.parameters = static_cast<int16_t>(parameters.size());
        if (h.builtin) {
            // builtins is non-null only for the title's scope 1, so a builtin anywhere else fails.
            if (builtins == nullptr)
                Fail(h.line, "built-ins belong to the title's scope 1");
            Expect(";");
            builtins->push_back({h.id, h.kind});
            if (!parameters.empty()) {
                p.scope.emplace();
                p.scope->variables = std::move(parameters);
            }
        } else {
            Expect("{");
            script::Scope locals;
            Body(p.script, locals);
            Expect("}");
            // Locals first, then the parameters: the call binds the last variables.
            for (script::Variable& v : parameters)
                locals.variables.push_back(std::move(v));
            // p.scope stays unset when the procedure has neither variables nor procedures.
            if (!locals.variables.empty() || !locals.procedures.empty())
                p.scope = std::move(locals);
        }
        // Pops the parameter scope, so parameter and local names disappear while their ids stay
        // used.
        scopes.pop_back();
        return p;
    }

    // Reads script ["name"] on KIND, then zone(l, t, r, b), value N and edges N in any order and
    // any number of times (the last one wins), then the body in its own scope.
    EventScript ScriptDeclaration() {
        Expect("script");
        EventScript s;
        if (Peek().kind == Tok::Text)
            s.name = Next().text;
        Expect("on");
        s.kind = ExpectInt16();
        for (;;) {
            if (Accept("zone")) {
                Expect("(");
                for (int i = 0; i < 4; ++i) {
                    if (i > 0)
                        Expect(",");
                    s.zone[static_cast<size_t>(i)] = ExpectInt16();
                }
                Expect(")");
            } else if (Accept("value")) {
                s.value = ExpectInt16();
            } else if (Accept("edges")) {
                s.flags = ExpectInt16();
            } else {
                break;
            }
        }
        Expect("{");
        scopes.emplace_back();
        script::Scope locals;
        Body(s, locals);
        scopes.pop_back();
        Expect("}");
        // A script body can declare only variables, so the scope is kept only when it declared
        // some.
        if (!locals.variables.empty())
            s.scope = std::move(locals);
        return s;
    }

    // ---- statements ----
    struct Code {
        // Writes the codes of one body. labels maps names to code positions, fixups lists
        // placeholders waiting for a label's position, and loops holds the heads of the enclosing
        // while loops for break.
        EventScript& script;
        std::map<std::string, int16_t> labels;
        std::vector<std::pair<size_t, std::pair<std::string, int>>> fixups; // code index, label and line
        std::vector<int16_t> loops; // positions of the enclosing loop heads
        // The index the next code will get.
        int16_t Here() const { return static_cast<int16_t>(script.codes.size()); }
        void Put(int16_t code) { script.codes.push_back(code); }
        // Writes a 0 placeholder and remembers its index, so a jump may name a label that comes
        // later.
        void PutLabel(const std::string& label, int line) {
            fixups.push_back({script.codes.size(), {label, line}});
            script.codes.push_back(0);
        }
    };

    // Declarations and statements may be mixed. Labels are resolved only after the whole body is
    // read, so they are local to one body, and a missing one fails at the line of the jump that
    // named it.
    void Body(EventScript& s, script::Scope& locals) {
        Code code{s, {}, {}, {}};
        while (!Is("}") && Peek().kind != Tok::End) {
            if (AtType())
                locals.variables.push_back(VariableDeclaration(false));
            else
                Statement(code);
        }
        for (const auto& [index, label] : code.fixups) {
            const auto found = code.labels.find(label.first);
            if (found == code.labels.end())
                Fail(label.second, "no label '" + label.first + "'");
            s.codes[index] = found->second;
        }
    }

    // Conditions live in their own list and statements refer to them by index; this returns the
    // index of the one just added.
    int16_t AddCondition(Code& code, int16_t kind, const script::Expression& e) {
        code.script.conditions.push_back({kind, e});
        return static_cast<int16_t>(code.script.conditions.size() - 1);
    }

    script::Expression ParenthesisedExpression() {
        Expect("(");
        script::Expression e = WholeExpression();
        Expect(")");
        return e;
    }

    // "test" selects kind 1 and "kind N" any kind. -1 means none was given, letting each caller
    // choose its default.
    int16_t ConditionKind() {
        if (Accept("test"))
            return 1;
        if (Accept("kind"))
            return ExpectInt16();
        return -1;
    }

    void Block(Code& code) {
        Expect("{");
        while (!Is("}") && Peek().kind != Tok::End)
            Statement(code);
        Expect("}");
    }

    void Statement(Code& code) {
        const int line = Peek().line;
        if (Is("{")) {
            Block(code);
        } else if (Accept("if")) {
            // Writes 2, the condition index and an else position patched later. With an else, the
            // then-block ends in 3 and the end position, so "if (c) {A} else {B}" gives 2 n E A… 3
            // X B…, where E is the start of B and X is the end.
            const int16_t n = AddCondition(code, 1, ParenthesisedExpression());
            code.Put(2);
            code.Put(n);
            const size_t elseAt = code.script.codes.size();
            code.Put(0);
            Block(code);
            if (Accept("else")) {
                code.Put(3);
                const size_t endAt = code.script.codes.size();
                code.Put(0);
                code.script.codes[elseAt] = code.Here();
                // "else if" recurses into Statement, so chains nest without braces.
                if (Is("if"))
                    Statement(code);
                else
                    Block(code);
                code.script.codes[endAt] = code.Here();
            } else {
                code.script.codes[elseAt] = code.Here();
            }
        } else if (Accept("while")) {
            // The head is the index of the 9, which the closing 11 and any break inside refer to.
            // The exit slot is patched to the position after the 11.
            const int16_t head = code.Here();
            const int16_t n = AddCondition(code, 1, ParenthesisedExpression());
            code.Put(9);
            code.Put(n);
            const size_t exitAt = code.script.codes.size();
            code.Put(0);
            code.loops.push_back(head);
            Block(code);
            code.loops.pop_back();
            code.Put(11);
            code.Put(head);
            code.script.codes[exitAt] = code.Here();
        } else if (Accept("break")) {
            if (code.loops.empty())
                Fail(line, "break outside a loop");
            // Writes 10 with the head of the innermost loop, not with its exit position.
            code.Put(10);
            code.Put(code.loops.back());
            Expect(";");
        } else if (Accept("return")) {
            int16_t kind = ConditionKind();
            script::Expression e;
            if (!Is(";"))
                e = WholeExpression();
            // A bare "return;" keeps an empty expression and, when no kind is given, uses
            // condition kind 2.
            const int16_t n = AddCondition(code, kind < 0 ? 2 : kind, e);
            code.Put(8);
            code.Put(n);
            Expect(";");
        } else if (Accept("action")) {
            // The action's parameter bytes are built here; the codes carry 6 and the action's
            // index in actions.
            code.script.actions.push_back(ActionCall());
            code.Put(6);
            code.Put(static_cast<int16_t>(code.script.actions.size() - 1));
            Expect(";");
        } else if (Peek().kind == Tok::Name && Is(":", 1)) {
            const std::string label = Next().text;
            Next();
            if (code.labels.count(label) != 0)
                Fail(line, "label '" + label + "' twice");
            code.labels[label] = code.Here();
        } else if (Is("goto") || Is("back") || Is("leave")) {
            const std::string word = Next().text;
            // goto, back and leave write 3, 11 and 10 respectively, each followed by a label
            // placeholder.
            code.Put(word == "goto" ? 3 : word == "back" ? 11 : 10);
            code.PutLabel(ExpectName(), line);
            Expect(";");
        } else if (Is("test") || Is("loop")) {
            // "test (e) else L;" writes 2 and "loop (e) else L;" writes 9. Each is followed by the
            // condition (kind 1 unless given) and the position of label L.
            const bool loop = Next().text == "loop";
            int16_t kind = ConditionKind();
            const int16_t n = AddCondition(code, kind < 0 ? 1 : kind, ParenthesisedExpression());
            Expect("else");
            code.Put(loop ? 9 : 2);
            code.Put(n);
            code.PutLabel(ExpectName(), line);
            Expect(";");
        } else if (Accept("raw")) {
            // raw copies the listed whole numbers straight into the codes.
            do
                code.Put(ExpectInt16());
            while (Accept(","));
            Expect(";");
        } else {
            // Anything else is an expression. Followed by '=' it becomes an assignment (code 4);
            // otherwise it becomes an expression statement (code 7). The tokenizer reads "==" as
            // one token, so a comparison is not taken for an assignment.
            script::Expression target = WholeExpression();
            if (Accept("=")) {
                script::Expression value = WholeExpression();
                code.script.assignments.push_back({std::move(target), std::move(value)});
                code.Put(4);
                code.Put(static_cast<int16_t>(code.script.assignments.size() - 1));
            } else {
                code.script.statements.push_back(std::move(target));
                code.Put(7);
                code.Put(static_cast<int16_t>(code.script.statements.size() - 1));
            }
            Expect(";");
        }
    }

    // The name is looked up in ActionNames without regard to case. The action takes exactly one
    // whole-number argument per width, written as S32 for width 4 and S16 otherwise. For example,
    // widths {4, 2} with (7, -1) give an int32 7 and then an int16 -1.
    titlekit::Action ActionCall() {
        const int line = Peek().line;
        const std::string name = ExpectName();
        for (const ActionName& a : ActionNames()) {
            if (strcasecmp(a.name, name.c_str()) != 0)
                continue;
            ByteWriter params;
            Expect("(");
            for (size_t i = 0; i < a.widths.size(); ++i) {
                if (i > 0)
                    Expect(",");
                const int64_t v = ExpectInt();
                if (a.widths[i] == 4)
                    params.S32(static_cast<int32_t>(v));
                else
                    params.S16(static_cast<int16_t>(v));
            }
            Expect(")");
            return {a.typeId, params.Take()};
        }
        // Fail does not return, so no value is needed after the loop.
        Fail(line, "no action '" + name + "'");
    }

    // ---- expressions ----
    script::Expression WholeExpression() {
        // Parses from the loosest precedence level and flattens the tree into one Expression.
        script::Expression e;
        const NodePtr n = Or();
        Emit(*n, e);
        return e;
    }

    NodePtr Combine(int16_t code, NodePtr l, NodePtr r) {
        auto n = std::make_unique<Node>();
        n->kind = Node::Binary;
        n->code = code;
        n->parts.push_back(std::move(l));
        n->parts.push_back(std::move(r));
        return n;
    }

    // Precedence runs from loosest to tightest: or, and, not, comparisons, + and -, then * / %,
    // unary minus, postfix. Each binary level is left-associative, so a - b - c is (a - b) - c.
    NodePtr Or() {
        NodePtr l = And();
        while (Accept("or"))
            l = Combine(9, std::move(l), And());
        return l;
    }
    NodePtr And() {
        NodePtr l = Not();
        while (Accept("and"))
            l = Combine(13, std::move(l), Not());
        return l;
    }
    // "not" applies to a whole comparison, so not a == b is not (a == b). Repeated "not" nests.
    NodePtr Not() {
        if (Accept("not")) {
            auto n = std::make_unique<Node>();
            n->kind = Node::Unary;
            n->code = 14;
            n->parts.push_back(Not());
            return n;
        }
        return Comparison();
    }
    // Comparisons chain left to right: a < b < c compares the result of a < b with c. "in" and
    // "within" sit at this level too.
    NodePtr Comparison() {
        NodePtr l = Sum();
        for (;;) {
            const Token& t = Peek();
            if ((t.kind == Tok::Punct || t.kind == Tok::Name) &&
                (t.text == "==" || t.text == "!=" || t.text == "<" || t.text == ">" || t.text == "<=" ||
                 t.text == ">=" || t.text == "in" || t.text == "within")) {
                const int16_t code = BinaryOperators().at(Next().text);
                l = Combine(code, std::move(l), Sum());
            } else {
                return l;
            }
        }
    }
    NodePtr Sum() {
        NodePtr l = Product();
        while (Is("+") || Is("-")) {
            const int16_t code = BinaryOperators().at(Next().text);
            l = Combine(code, std::move(l), Product());
        }
        return l;
    }
    NodePtr Product() {
        NodePtr l = Unary();
        while (Is("*") || Is("/") || Is("%")) {
            const int16_t code = BinaryOperators().at(Next().text);
            l = Combine(code, std::move(l), Unary());
        }
        return l;
    }
    NodePtr Unary() {
        if (!Accept("-"))
            return Postfix();
        NodePtr operand = Unary();
        // A negative literal is a constant of its own.
        if (operand->kind == Node::Const && operand->value.type == kNumber) {
            // "-5" folds into the constant -5 rather than 5 with code 15. The negation goes
            // through uint32, so "-2147483648", whose literal was narrowed to INT32_MIN, stays
            // INT32_MIN.
            operand->value.number = static_cast<int32_t>(0u - static_cast<uint32_t>(operand->value.number));
            return operand;
        }
        if (operand->kind == Node::Const && operand->value.type == kReal) {
            operand->value.real = -operand->value.real;
            return operand;
        }
        // Anything else, such as -x, gets a Unary node with code 15.
        auto n = std::make_unique<Node>();
        n->kind = Node::Unary;
        n->code = 15;
        n->parts.push_back(std::move(operand));
        return n;
    }

    // Applies any sequence of subscripts, one member and an @page:panel suffix to a primary.
    NodePtr Postfix() {
        NodePtr n = Primary();
        for (;;) {
            if (Is("[")) {
                const int line = Peek().line;
                Next();
                // Subscripts apply only to variable references. Comma-separated subscripts and
                // repeated bracket pairs all append to parts in order.
                if (n->kind != Node::Ref || n->value.binding != kVariable)
                    Fail(line, "only variables take subscripts");
                do
                    n->parts.push_back(Or());
                while (Accept(","));
                Expect("]");
            } else if (Is(".")) {
                Next();
                Member(*n);
            } else if (Is("@")) {
                const int line = Peek().line;
                Next();
                if (n->kind != Node::Ref)
                    Fail(line, "only references take a page and panel");
                // The page is optional and may be negative. ":panel" may follow with or without
                // it, so object(3)@:2 sets only the panel.
                if (Peek().kind == Tok::Int || Is("-"))
                    n->value.page = static_cast<int32_t>(ExpectInt());
                if (Accept(":"))
                    n->value.panel = ExpectInt16();
            } else {
                return n;
            }
        }
    }

    void Member(Node& n) {
        const int line = Peek().line;
        // A reference takes only one member, so a second '.' fails. member(n) or property(n) give
        // a raw member id, typed as a number unless a type follows.
        if (n.kind != Node::Ref || n.value.member != 0)
            Fail(line, "a member of what?");
        const std::string name = ExpectName();
        const bool object = n.baseType == kObject;
        if (name == "member" || name == "property") {
            Expect("(");
            n.value.member = ExpectInt16();
            n.value.type = kNumber;
            if (Accept(","))
                n.value.type = ExpectType();
            Expect(")");
            return;
        }
        // Object properties are matched through PropertyNames without regard to case, and the
        // member takes the property's type.
        if (object) {
            for (const PropertyName& p : PropertyNames())
                if (strcasecmp(p.name, name.c_str()) == 0) {
                    n.value.member = p.id;
                    n.value.type = p.type;
                    return;
                }
            Fail(line, "no property '" + name + "'");
        }
        // Points and rects use SelectorNames, matched with exact case, and every selector is a
        // number.
        if (n.baseType != kPoint && n.baseType != kRect)
            Fail(line, "'" + name + "': only points, rects and objects have members");
        for (const SelectorName& s : SelectorNames())
            if (name == s.name) {
                n.value.member = s.selector;
                n.value.type = kNumber;
                return;
            }
        Fail(line, "no member '" + name + "'");
    }

    NodePtr MakeRef(const script::Value& v, int16_t baseType) {
        auto n = std::make_unique<Node>();
        n->kind = Node::Ref;
        n->value = v;
        n->baseType = baseType;
        return n;
    }

    NodePtr MakeConst(const script::Value& v) {
        auto n = std::make_unique<Node>();
        n->value = v;
        return n;
    }

    // Literals and parentheses come first. The words point, rect, object, ref, var, call, value
    // and postfix act as forms only when '(' follows; otherwise they are looked up as ordinary
    // names.
    NodePtr Primary() {
        const Token& t = Peek();
        const int line = t.line;
        if (t.kind == Tok::Int) {
            script::Value v = Constant(kNumber);
            v.number = static_cast<int32_t>(Next().integer);
            return MakeConst(v);
        }
        if (t.kind == Tok::Real) {
            script::Value v = Constant(kReal);
            v.real = Next().real;
            return MakeConst(v);
        }
        if (t.kind == Tok::Text) {
            script::Value v = Constant(kString);
            v.text = Next().text;
            return MakeConst(v);
        }
        if (Accept("(")) {
            NodePtr n = Or();
            Expect(")");
            return n;
        }
        if (t.kind != Tok::Name)
            Fail(line, "an expression expected, not '" + t.text + "'");
        const std::string word = t.text;
        if (word == "true" || word == "false") {
            Next();
            script::Value v = Constant(kLogical);
            v.logical = word == "true" ? 1 : 0;
            return MakeConst(v);
        }
        if (word == "point" && Is("(", 1)) {
            script::Value v = Constant(kPoint);
            v.point = PointLiteral();
            return MakeConst(v);
        }
        if (word == "rect" && Is("(", 1)) {
            script::Value v = Constant(kRect);
            v.rect = RectLiteral();
            return MakeConst(v);
        }
        // self leaves the value's object field at its default, while object(N) sets it to N. Both
        // are references of type kObject.
        if (word == "self" || (word == "object" && Is("(", 1))) {
            Next();
            script::Value v;
            v.binding = kObjectRef;
            v.type = kObject;
            if (word == "object") {
                Expect("(");
                v.object = ExpectInt16();
                Expect(")");
            }
            return MakeRef(v, kObject);
        }
        // ref(name) turns a declared variable into an object reference whose object field is the
        // variable's id.
        if (word == "ref" && Is("(", 1)) {
            Next();
            Expect("(");
            const std::string name = ExpectName();
            const Symbol* s = Find(name);
            if (s == nullptr || s->kind != Symbol::Variable)
                Fail(line, "ref() names a variable");
            Expect(")");
            script::Value v;
            v.binding = kObjectRef;
            v.type = kObject;
            v.object = s->id;
            return MakeRef(v, kObject);
        }
        // var(id, type) refers to a variable by id and type without any declaration.
        if (word == "var" && Is("(", 1)) {
            Next();
            Expect("(");
            script::Value v;
            v.binding = kVariable;
            v.object = ExpectInt16();
            Expect(",");
            v.type = ExpectType();
            Expect(")");
            return MakeRef(v, v.type);
        }
        // Unlike a call by name, the argument count here is not checked against a declaration.
        if (word == "call" && Is("(", 1)) {
            // A procedure by id: call(id, arguments...).
            Next();
            Expect("(");
            auto n = std::make_unique<Node>();
            n->kind = Node::Call;
            n->procedure = ExpectInt16();
            while (Accept(","))
                n->parts.push_back(Or());
            Expect(")");
            return n;
        }
        if (word == "value" && Is("(", 1)) {
            Next();
            return FullValue();
        }
        if (word == "postfix" && Is("(", 1)) {
            Next();
            return RawExpression();
        }
        Next();
        // Any other name must be declared in an open scope. An alias expands to its reference, a
        // procedure must be called with exactly its declared number of arguments, and a variable
        // becomes a reference typed by its declaration.
        const Symbol* s = Find(word);
        if (s == nullptr)
            Fail(line, "'" + word + "' is not declared");
        switch (s->kind) {
        case Symbol::Alias:
            return MakeRef(s->alias, kObject);
        case Symbol::Procedure: {
            auto n = std::make_unique<Node>();
            n->kind = Node::Call;
            n->procedure = s->id;
            Expect("(");
            if (!Is(")"))
                do
                    n->parts.push_back(Or());
                while (Accept(","));
            Expect(")");
            if (static_cast<int16_t>(n->parts.size()) != s->parameters)
                Fail(line, "'" + word + "' takes " + std::to_string(s->parameters) + " arguments");
            return n;
        }
        default: {
            script::Value v;
            v.binding = kVariable;
            v.object = s->id;
            v.type = s->type;
            return MakeRef(v, s->type);
        }
        }
    }

    // value(page, panel, object, binding, type, member, logical, number, x, y,
    // left, top, right, bottom, "text", real): every field of a value.
    NodePtr FullValue() {
        // Reads every field in the listed order, each after a comma, with no defaults.
        Expect("(");
        script::Value v;
        v.page = static_cast<int32_t>(ExpectInt());
        int16_t* shorts[] = {&v.panel, &v.object, &v.binding, &v.type, &v.member, &v.logical};
        for (int16_t* field : shorts) {
            Expect(",");
            *field = ExpectInt16();
        }
        Expect(",");
        v.number = static_cast<int32_t>(ExpectInt());
        for (int16_t& c : v.point) {
            Expect(",");
            c = ExpectInt16();
        }
        for (int16_t& c : v.rect) {
            Expect(",");
            c = ExpectInt16();
        }
        Expect(",");
        v.text = ExpectText();
        Expect(",");
        v.real = ExpectReal();
        Expect(")");
        return MakeConst(v);
    }

    // postfix(codes; operands; procedure ids)
    NodePtr RawExpression() {
        // Reads three lists separated by ';': codes as whole numbers, operands each a single
        // constant or an unsubscripted reference, and procedure ids. Any list may be empty, so
        // postfix(;;) is an empty expression.
        Expect("(");
        auto n = std::make_unique<Node>();
        n->kind = Node::Raw;
        if (!Is(";"))
            do
                n->raw.codes.push_back(ExpectInt16());
            while (Accept(","));
        Expect(";");
        if (!Is(";"))
            do {
                const NodePtr operand = Postfix();
                if ((operand->kind != Node::Const && operand->kind != Node::Ref) || !operand->parts.empty())
                    Fail(Peek().line, "an operand is one value");
                n->raw.operands.push_back(operand->value);
            } while (Accept(","));
        Expect(";");
        if (!Is(")"))
            do
                n->raw.procedures.push_back(ExpectInt16());
            while (Accept(","));
        Expect(")");
        return n;
    }

    // Resets only the tokens and the cursor; scopes, used ids and names carry over from earlier
    // calls.
    void Begin(std::string_view text) {
        tokens = Tokenize(text);
        at = 0;
    }
    // Anything left after a complete unit fails.
    void End() {
        if (Peek().kind != Tok::End)
            Fail(Peek().line, "'" + Peek().text + "' after the end");
    }
};

// ---- the assembler ----------------------------------------------------------------------

Assembler::Assembler() : m_State(new State) {}
// The Assembler owns State through a raw pointer made in the constructor and deleted here.
Assembler::~Assembler() { delete m_State; }

// Includes the names declared in every call made so far.
const script::Names& Assembler::Names() const { return m_State->names; }

namespace {
// Only Failure is caught. Its message goes to error and the call returns false; success clears
// error.
template <class Work>
bool Run(std::string& error, Work work) {
    try {
        work();
        error.clear();
        return true;
    } catch (const Failure& f) {
        error = f.what();
        return false;
    }
}
} // namespace

// A bare list of declarations. Builtins fail because ScopeItems gets no builtins list. out is
// reset before parsing, so on failure it holds what was read up to the error.
bool Assembler::Scope(std::string_view text, script::Scope& out) {
    State& s = *m_State;
    return Run(m_Error, [&] {
        s.Begin(text);
        out = {};
        s.ScopeItems(out, nullptr);
        s.End();
    });
}

// Reads any number of "scope 0 { … }" and "scope 1 { … }" blocks. Scope 0 may hold only variables
// and fills globals; scope 1 may also add procedures and builtins to shared.
bool Assembler::Title(std::string_view text, TitleScripts& out) {
    State& s = *m_State;
    return Run(m_Error, [&] {
        s.Begin(text);
        out = {};
        while (s.Accept("scope")) {
            const int line = s.Peek().line;
            const int64_t which = s.ExpectInt();
            s.Expect("{");
            if (which == 0) {
                script::Scope first;
                s.ScopeItems(first, nullptr);
                if (!first.procedures.empty())
                    Fail(line, "global scope 0 holds variables only");
                out.globals = std::move(first.variables);
            } else if (which == 1) {
                s.ScopeItems(out.shared, &out.builtins);
            } else {
                Fail(line, "the title has scopes 0 and 1");
            }
            s.Expect("}");
        }
        s.End();
    });
}

// Exactly one script declaration with nothing after it.
bool Assembler::Script(std::string_view text, EventScript& out) {
    State& s = *m_State;
    return Run(m_Error, [&] {
        s.Begin(text);
        out = s.ScriptDeclaration();
        s.End();
    });
}

// Reads script declarations until a token other than "script" comes; End then rejects anything
// left over.
bool Assembler::Scripts(std::string_view text, std::vector<EventScript>& out) {
    State& s = *m_State;
    return Run(m_Error, [&] {
        s.Begin(text);
        out.clear();
        while (s.Is("script"))
            out.push_back(s.ScriptDeclaration());
        s.End();
    });
}

// Empty text gives an empty Expression rather than an error.
bool Assembler::Expression(std::string_view text, script::Expression& out) {
    State& s = *m_State;
    return Run(m_Error, [&] {
        s.Begin(text);
        out = s.Peek().kind == Tok::End ? script::Expression{} : s.WholeExpression();
        s.End();
    });
}

namespace {
// Prints the error followed by the whole text to stderr and ends the program; it never returns.
[[noreturn]] void Abort(const std::string& error, std::string_view text) {
    std::fprintf(stderr, "titlekit: script does not assemble: %s\n%.*s\n", error.c_str(), static_cast<int>(text.size()),
                 text.data());
    std::abort();
}
} // namespace

// Assembles and serializes in one step; an assembly error aborts the program instead of returning.
std::string ScopeRecord(Assembler& assembler, std::string_view text) {
    script::Scope scope;
    if (!assembler.Scope(text, scope))
        Abort(assembler.Error(), text);
    return ScopeBytes(scope);
}

std::string TitleScriptRecord(Assembler& assembler, std::string_view text) {
    TitleScripts scripts;
    if (!assembler.Title(text, scripts))
        Abort(assembler.Error(), text);
    return TitleScriptBytes(scripts);
}

std::string EventScriptRecord(Assembler& assembler, std::string_view text) {
    EventScript script;
    if (!assembler.Script(text, script))
        Abort(assembler.Error(), text);
    return EventScriptBytes(script);
}

} // namespace titlekit::script
