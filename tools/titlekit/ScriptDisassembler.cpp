/*
 * Turns compiled script records back into the assembler's text form. A Printer first collects the
 * ids of every declared variable and procedure, then Name gives each id one distinct readable
 * name, and only then prints declarations, procedures and event scripts, because the printing
 * steps look names up with at(). Expressions are rebuilt from their postfix codes into infix text
 * with precedence-based parentheses, falling back to postfix(...) when the codes do not fit that
 * shape. Code arrays are first tried as structured if/while/else blocks and otherwise printed code
 * by code with labels. The Disassemble entry points read a record with RecordReader, require every
 * byte to be consumed, then print.
 */
#include "tools/titlekit/ScriptDisassembler.h"

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <strings.h>

namespace titlekit::script {

namespace {

// Words a chosen name must not equal; Name replaces such a name with v or p plus the id so the
// text parses back. The set is a function-local static built on first use.
const std::set<std::string>& Keywords() {
    static const std::set<std::string> words = {
        "number", "logical", "string", "point", "rect", "object", "real", "id", "alias", "builtin", "kind",
        "procedure", "script", "on", "zone", "value", "edges", "if", "else", "while", "break", "return", "test",
        "loop", "goto", "back", "leave", "raw", "action", "or", "and", "not", "in", "within", "true", "false",
        "self", "ref", "var", "call", "postfix", "bits", "scope", "member", "property"};
    return words;
}

// Backslash-escapes quote and backslash, keeps printable ASCII 0x20 to 0x7E, and writes every
// other byte as \xHH in upper case. Bytes are read as unsigned, so 0xE9 prints as \xE9 rather than
// a negative number.
std::string Quote(const std::string& bytes) {
    std::string out = "\"";
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u >= 0x20 && u < 0x7F) {
            out += c;
        } else {
            char hex[8];
            // Eight bytes hold the four characters of \xHH plus the terminating null.
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        }
    }
    return out + "\"";
}

// Sizes {3, 4} give "[3][4]"; an empty list gives an empty string.
std::string Dimensions(const std::vector<int16_t>& sizes) {
    std::string s;
    for (int16_t size : sizes) {
        s += '[';
        s += std::to_string(size);
        s += ']';
    }
    return s;
}

// The double's 64-bit pattern as 16 hex digits, so any value, NaN and infinities included,
// survives as text.
std::string Bits(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "bits(0x%016llX)", static_cast<unsigned long long>(std::bit_cast<uint64_t>(v)));
    return text;
}

// A real as a literal that reads back to the same bits, or nothing.
std::optional<std::string> RealLiteral(double v) {
    // NaN and infinities have no literal form, so they go to the bits(...) form.
    if (!std::isfinite(v))
        return std::nullopt;
    char text[40];
    // Seventeen significant digits are enough for a double to read back exactly.
    std::snprintf(text, sizeof text, "%.17g", v);
    std::string s = text;
    // Without a point or exponent the text would read as a number, not a real: 2.0 prints as "2"
    // and becomes "2.0".
    if (s.find_first_of(".e") == std::string::npos)
        s += ".0";
    // Compares bit patterns rather than values, so -0.0 and 0.0 are told apart; any mismatch means
    // the literal is not used.
    if (std::bit_cast<uint64_t>(std::strtod(s.c_str(), nullptr)) != std::bit_cast<uint64_t>(v))
        return std::nullopt;
    return s;
}

// The fields that a value's readable form leaves at their defaults.
bool DefaultPayload(const Value& v, int16_t keepType) {
    // Starts from a default-constructed Value that copies the addressing fields and, for keepType,
    // that type's payload. Equality with v then means every other field is at its default, so the
    // short form loses nothing. A keepType of 0 keeps no payload, which is what references need.
    Value d;
    d.binding = v.binding;
    d.type = v.type;
    d.page = v.page;
    d.panel = v.panel;
    d.object = v.object;
    d.member = v.member;
    if (keepType == kLogical)
        d.logical = v.logical;
    if (keepType == kNumber)
        d.number = v.number;
    if (keepType == kPoint)
        d.point = v.point;
    if (keepType == kRect)
        d.rect = v.rect;
    if (keepType == kString)
        d.text = v.text;
    if (keepType == kReal)
        d.real = v.real;
    return d == v;
}

// An operand or subexpression while an expression is being rebuilt.
struct Item {
    std::string text;
    int precedence = 9; // 9 primary, 8 postfix, 7 unary minus, 6 product, 5 sum, 4 comparison, 3 not, 2 and, 1 or
    // Marks literals and value(...) forms, which refuse a unary minus in front.
    bool constant = false;
    bool variable = false; // takes subscripts
    // A variable's head and tail are kept apart so later subscript codes can place [i, j] between
    // the name and any member.
    std::string head, tail; // a variable reference around its subscripts
    std::vector<std::string> subscripts;
};

// Example: head "pts", subscripts {"1", "2"} and tail ".x" give "pts[1, 2].x".
std::string Render(const Item& item) {
    if (!item.variable)
        return item.text;
    std::string s = item.head;
    if (!item.subscripts.empty()) {
        s += "[";
        for (size_t i = 0; i < item.subscripts.size(); ++i)
            s += (i > 0 ? ", " : "") + item.subscripts[i];
        s += "]";
    }
    return s + item.tail;
}

// Holds the state of one print job. Collect or CollectVariables and then Name must run before
// anything is printed. Output builds up in m_Out until Take.
class Printer {
public:
    explicit Printer(const Names* names) : m_Names(names) {}

    // ---- naming ----
    void CollectVariables(const std::vector<Variable>& variables) {
        // A later declaration with the same id overwrites the stored type.
        for (const Variable& v : variables)
            m_DeclaredVariables[v.id] = v.type;
    }
    // Recurses into each procedure's own scope and its script's scope, so locals and parameters
    // are named too; procedure ids map to their parameter counts.
    void Collect(const Scope& scope) {
        CollectVariables(scope.variables);
        for (const Procedure& p : scope.procedures) {
            m_DeclaredProcedures[p.id] = p.parameters;
            if (p.scope)
                Collect(*p.scope);
            if (p.script.scope)
                Collect(*p.script.scope);
        }
    }
    // choose gives the Names entry for an id, or "v12"/"p3" when there is none, it is empty or it
    // is a keyword. The first pass counts how many ids, variables and procedures together, choose
    // each name. The second pass keeps a name only when exactly one id chose it. Example:
    // variables 5 and 9 both named "count" print as v5 and v9.
    void Name() {
        std::map<std::string, int> uses;
        const auto choose = [&](int16_t id, bool variable) {
            std::string name;
            if (m_Names != nullptr) {
                if (variable) {
                    if (auto f = m_Names->variables.find(id); f != m_Names->variables.end())
                        name = f->second.name;
                } else if (auto f = m_Names->procedures.find(id); f != m_Names->procedures.end()) {
                    name = f->second.name;
                }
            }
            if (name.empty() || Keywords().count(name) != 0)
                name = (variable ? "v" : "p") + std::to_string(id);
            return name;
        };
        for (const auto& [id, type] : m_DeclaredVariables)
            ++uses[choose(id, true)];
        for (const auto& [id, count] : m_DeclaredProcedures)
            ++uses[choose(id, false)];
        for (const auto& [id, type] : m_DeclaredVariables) {
            const std::string name = choose(id, true);
            m_VariableNames[id] = uses[name] == 1 ? name : "v" + std::to_string(id);
        }
        for (const auto& [id, count] : m_DeclaredProcedures) {
            const std::string name = choose(id, false);
            m_ProcedureNames[id] = uses[name] == 1 ? name : "p" + std::to_string(id);
        }
    }

    // ---- values ----
    static std::string Qualifier(const Value& v) {
        // -1 means unset. Page 2 with panel -1 gives "@2", page -1 with panel 1 gives "@:1", and
        // both give "@2:1".
        if (v.page == -1 && v.panel == -1)
            return "";
        std::string q = "@";
        if (v.page != -1)
            q += std::to_string(v.page);
        if (v.panel != -1)
            q += ":" + std::to_string(v.panel);
        return q;
    }

    static std::string Full(const Value& v) {
        // Every field in a fixed order: page, panel, object, binding, type, member, logical,
        // number, the point's and rect's parts, the text, and the real as bits. This is the form
        // used when no shorter text yields the same record.
        std::string s = "value(" + std::to_string(v.page);
        for (int16_t f : {v.panel, v.object, v.binding, v.type, v.member, v.logical})
            s += ", " + std::to_string(f);
        s += ", " + std::to_string(v.number);
        for (int16_t f : v.point)
            s += ", " + std::to_string(f);
        for (int16_t f : v.rect)
            s += ", " + std::to_string(f);
        return s + ", " + Quote(v.text) + ", " + Bits(v.real) + ")";
    }

    // The member's text and the type the assembler gives a value with it.
    static std::optional<std::pair<std::string, int16_t>> MemberText(int16_t member, int16_t baseType) {
        // Member 0 means no member: empty text and an unchanged type. Object members come from
        // PropertyNames with their own types. Point and rect members come from SelectorNames,
        // filtered by forPoints or forRects, and are always numbers. An id unknown for the base
        // type gives nothing.
        if (member == 0)
            return std::make_pair(std::string(), baseType);
        if (baseType == kObject) {
            for (const PropertyName& p : PropertyNames())
                if (p.id == member)
                    return std::make_pair("." + std::string(p.name), p.type);
        } else if (baseType == kPoint || baseType == kRect) {
            for (const SelectorName& s : SelectorNames())
                if (s.selector == member && (baseType == kPoint ? s.forPoints : s.forRects))
                    return std::make_pair("." + std::string(s.name), static_cast<int16_t>(kNumber));
        }
        return std::nullopt;
    }

    // A value as one operand: its readable form when that assembles to the
    // same record, else value(...).
    Item Operand(const Value& v) const {
        // Literals are printed only when the value has no page, panel, object or member and its
        // type's payload is its only non-default field. A negative number or a sign-bit real gets
        // precedence 7, so it is wrapped like a unary minus. A logical prints as true or false
        // only for 0 and 1.
        Item item;
        if (v.binding == kConstant && v.page == -1 && v.panel == -1 && v.object == -1 && v.member == 0) {
            item.constant = true;
            if (v.type == kNumber && DefaultPayload(v, kNumber)) {
                item.text = std::to_string(v.number);
                if (v.number < 0)
                    item.precedence = 7;
                return item;
            }
            if (v.type == kReal && DefaultPayload(v, kReal))
                if (const auto literal = RealLiteral(v.real)) {
                    item.text = *literal;
                    if (std::signbit(v.real))
                        item.precedence = 7;
                    return item;
                }
            if (v.type == kString && DefaultPayload(v, kString)) {
                item.text = Quote(v.text);
                return item;
            }
            if (v.type == kLogical && DefaultPayload(v, kLogical) && (v.logical == 0 || v.logical == 1)) {
                item.text = v.logical ? "true" : "false";
                return item;
            }
            if (v.type == kPoint && DefaultPayload(v, kPoint)) {
                item.text = "point(" + std::to_string(v.point[0]) + ", " + std::to_string(v.point[1]) + ")";
                return item;
            }
            if (v.type == kRect && DefaultPayload(v, kRect)) {
                item.text = "rect(" + std::to_string(v.rect[0]) + ", " + std::to_string(v.rect[1]) + ", " +
                            std::to_string(v.rect[2]) + ", " + std::to_string(v.rect[3]) + ")";
                return item;
            }
        }
        // References carry no payload, so every payload field must be at its default for the short
        // form.
        if ((v.binding == kVariable || v.binding == kObjectRef) && DefaultPayload(v, 0)) {
            std::string head;
            int16_t baseType = kObject;
            if (v.binding == kObjectRef) {
                // An object reference with object -1 reads as self.
                head = v.object == -1 ? "self" : "object(" + std::to_string(v.object) + ")";
            } else if (auto named = m_VariableNames.find(v.object); named != m_VariableNames.end()) {
                head = named->second;
                baseType = m_DeclaredVariables.at(v.object);
            } else {
                // For an undeclared id, the base is the stored type when there is no member, else
                // whichever base makes the member yield the stored type. When none does, the value
                // prints as value(...).
                baseType = v.member == 0 ? v.type : BaseTypeOfMember(v);
                if (baseType == 0)
                    return Fallback(v);
                head = "var(" + std::to_string(v.object) + ", " + TypeName(baseType) + ")";
            }
            const auto member = MemberText(v.member, baseType);
            // The form is used only if the member's type equals the stored type, since the
            // assembler would otherwise give the value a different type.
            if (member && member->second == v.type) {
                // Only variable-bound items accept subscripts; object references print the same
                // way but act as plain primaries.
                item.variable = v.binding == kVariable;
                item.head = head + Qualifier(v);
                item.tail = member->first;
                item.text = item.head + item.tail;
                return item;
            }
        }
        return Fallback(v);
    }

    // The base type that a var(id, type) reference needs for its member to give the stored type.
    static int16_t BaseTypeOfMember(const Value& v) {
        // Tries point, rect and object in that order and returns the first match; 0 means none
        // fits.
        for (int16_t base : {kPoint, kRect, kObject})
            if (const auto m = MemberText(v.member, base); m && m->second == v.type)
                return base;
        return 0;
    }

    static Item Fallback(const Value& v) {
        Item item;
        item.text = Full(v);
        // Marked constant so a unary minus is never put in front of a value(...) form.
        item.constant = true;
        return item;
    }

    // ---- expressions ----
    std::optional<std::string> Infix(const Expression& e) const {
        // Runs the postfix codes on a stack of Items. Code 18 pushes the next operand, 25 adds the
        // top item as a subscript of the variable below it, and 23 calls the next procedure id,
        // popping as many items as it has parameters. Code 14 is not, 15 is negate, and the table
        // covers two-operand codes. Any code or count that does not fit gives nothing, and Expr
        // then prints postfix(...).
        static const std::map<int16_t, std::pair<const char*, int>> binary = {
            {1, {"==", 4}}, {2, {"<", 4}},  {3, {">", 4}},  {4, {"!=", 4}},  {5, {"<=", 4}}, {6, {">=", 4}},
            {7, {"+", 5}},  {8, {"-", 5}},  {9, {"or", 1}}, {10, {"*", 6}},  {11, {"/", 6}}, {12, {"%", 6}},
            {13, {"and", 2}}, {16, {"in", 4}}, {17, {"within", 4}},
        };
        std::vector<Item> stack;
        size_t operand = 0, procedure = 0;
        const auto wrap = [](const Item& item, bool parens) { return parens ? "(" + Render(item) + ")" : Render(item); };
        for (const int16_t code : e.codes) {
            if (code == 18) {
                if (operand >= e.operands.size())
                    return std::nullopt;
                stack.push_back(Operand(e.operands[operand++]));
            } else if (code == 25) {
                // Pushing grid, then 1, then code 25 gives grid[1]; a second index with another 25
                // joins the same list, giving grid[1, 2].
                if (stack.size() < 2 || !stack[stack.size() - 2].variable)
                    return std::nullopt;
                const Item index = stack.back();
                stack.pop_back();
                stack.back().subscripts.push_back(Render(index));
                // The text is refreshed so the item shows its new subscript wherever it is used
                // next.
                stack.back().text = Render(stack.back());
            } else if (code == 23) {
                if (procedure >= e.procedures.size())
                    return std::nullopt;
                const int16_t id = e.procedures[procedure++];
                std::string name;
                int count = 0;
                // Declared procedures print with their chosen name. Procedures known only from
                // Names keep an empty name and print as call(id, args), using the parameter count
                // from Names. For an unknown id, how many items to pop cannot be known.
                if (auto declared = m_DeclaredProcedures.find(id); declared != m_DeclaredProcedures.end()) {
                    name = m_ProcedureNames.at(id);
                    count = declared->second;
                } else if (m_Names != nullptr && m_Names->procedures.count(id) != 0) {
                    count = m_Names->procedures.at(id).parameters;
                } else {
                    return std::nullopt;
                }
                if (count < 0 || stack.size() < static_cast<size_t>(count))
                    return std::nullopt;
                std::string args;
                // The arguments are the top count items taken bottom first, so they keep the order
                // in which they were pushed.
                for (size_t i = stack.size() - static_cast<size_t>(count); i < stack.size(); ++i)
                    args += (args.empty() ? "" : ", ") + Render(stack[i]);
                stack.resize(stack.size() - static_cast<size_t>(count));
                Item call;
                call.text = name.empty() ? "call(" + std::to_string(id) + (args.empty() ? "" : ", " + args) + ")"
                                         : name + "(" + args + ")";
                stack.push_back(call);
            } else if (code == 14 || code == 15) {
                if (stack.empty())
                    return std::nullopt;
                Item& top = stack.back();
                // A minus before a literal would fold into the literal.
                if (code == 15 && top.constant)
                    return std::nullopt;
                Item result;
                // not binds at 3 and negate at 7; an operand of lower precedence is wrapped, so
                // not applied to "a and b" prints "not (a and b)".
                result.precedence = code == 14 ? 3 : 7;
                result.text = (code == 14 ? "not " : "-") + wrap(top, top.precedence < result.precedence);
                top = result;
            } else if (auto op = binary.find(code); op != binary.end()) {
                if (stack.size() < 2)
                    return std::nullopt;
                const Item right = stack.back();
                stack.pop_back();
                const Item left = stack.back();
                const int p = op->second.second;
                Item result;
                result.precedence = p;
                result.text = wrap(left, left.precedence < p) + " " + op->second.first + " " +
                              wrap(right, right.precedence <= p);
                stack.back() = result;
            } else {
                return std::nullopt;
            }
        }
        // Every operand and procedure id must be used, and at most one item may remain; empty
        // codes print as an empty string.
        if (operand != e.operands.size() || procedure != e.procedures.size() || stack.size() > 1)
            return std::nullopt;
        return stack.empty() ? std::string() : Render(stack.back());
    }

    std::string Expr(const Expression& e) const {
        // When the infix form does not fit, the codes, the operands in their operand form and the
        // procedure ids are listed, so any expression record still prints.
        if (const auto infix = Infix(e))
            return *infix;
        std::string s = "postfix(";
        for (size_t i = 0; i < e.codes.size(); ++i)
            s += (i > 0 ? ", " : "") + std::to_string(e.codes[i]);
        s += "; ";
        for (size_t i = 0; i < e.operands.size(); ++i)
            s += (i > 0 ? ", " : "") + Operand(e.operands[i]).text;
        s += "; ";
        for (size_t i = 0; i < e.procedures.size(); ++i)
            s += (i > 0 ? ", " : "") + std::to_string(e.procedures[i]);
        return s + ")";
    }

    // ---- declarations ----
    void Line(int indent, const std::string& text) { m_Out += std::string(static_cast<size_t>(indent) * 4, ' ') + text + "\n"; }

    // Prints type, name, dimensions and always an explicit id, so the declaration reads back with
    // the same id. Elements come from the array that matches the type: logicals other than 0 and 1
    // print as numbers, and reals without an exact literal print as bits(...). One element and no
    // dimensions gives "= x", more or dimensioned gives "= {a, b}", and none gives no initializer.
    std::string Declaration(const Variable& v) const {
        std::string s = std::string(TypeName(v.type)) + " " + m_VariableNames.at(v.id);
        s += Dimensions(v.dimensions);
        s += " id " + std::to_string(v.id);
        std::vector<std::string> elements;
        switch (v.type) {
        case kNumber:
            for (int32_t n : v.numbers)
                elements.push_back(std::to_string(n));
            break;
        case kLogical:
            for (int16_t l : v.logicals)
                elements.push_back(l == 0 ? "false" : l == 1 ? "true" : std::to_string(l));
            break;
        case kString:
            for (const std::string& t : v.strings)
                elements.push_back(Quote(t));
            break;
        case kPoint:
            for (const auto& p : v.points)
                elements.push_back("point(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ")");
            break;
        case kRect:
            for (const auto& r : v.rects)
                elements.push_back("rect(" + std::to_string(r[0]) + ", " + std::to_string(r[1]) + ", " +
                                   std::to_string(r[2]) + ", " + std::to_string(r[3]) + ")");
            break;
        case kReal:
            for (double r : v.reals) {
                const auto literal = RealLiteral(r);
                elements.push_back(literal ? *literal : Bits(r));
            }
            break;
        default:
            // Object variables and any other type take their elements as object references built
            // from the object cells, with page and panel cells where present and -1 where those
            // arrays are shorter.
            for (size_t i = 0; i < v.objectCells.size(); ++i) {
                Value ref;
                ref.binding = kObjectRef;
                ref.type = kObject;
                ref.object = v.objectCells[i];
                ref.panel = i < v.panelCells.size() ? v.panelCells[i] : -1;
                ref.page = i < v.pageCells.size() ? v.pageCells[i] : -1;
                elements.push_back(Operand(ref).text);
            }
            break;
        }
        if (elements.size() == 1 && v.dimensions.empty()) {
            s += " = " + elements[0];
        } else if (!elements.empty()) {
            s += " = {";
            for (size_t i = 0; i < elements.size(); ++i)
                s += (i > 0 ? ", " : "") + elements[i];
            s += "}";
        }
        return s + ";";
    }

    // The same head as Declaration, without elements, joined by commas.
    std::string Parameters(const std::vector<Variable>& parameters) const {
        std::string s;
        for (const Variable& v : parameters) {
            if (!s.empty())
                s += ", ";
            s += std::string(TypeName(v.type)) + " " + m_VariableNames.at(v.id);
            s += Dimensions(v.dimensions);
            s += " id " + std::to_string(v.id);
        }
        return s;
    }

    // Variables first, then procedures; builtins is passed only for the title's shared scope.
    void PrintScopeItems(const Scope& scope, int indent, const std::vector<std::pair<int16_t, int16_t>>* builtins) {
        for (const Variable& v : scope.variables)
            Line(indent, Declaration(v));
        for (const Procedure& p : scope.procedures)
            PrintProcedure(p, indent, builtins);
    }

    void PrintProcedure(const Procedure& p, int indent, const std::vector<std::pair<int16_t, int16_t>>* builtins) {
        // The scope's last p.parameters variables are parameters and the rest are locals. Example:
        // five variables and two parameters split at 3, giving three locals and two parameters. A
        // negative count counts as 0, and a count larger than the list makes every variable a
        // parameter.
        std::vector<Variable> locals, parameters;
        if (p.scope) {
            const auto& all = p.scope->variables;
            const size_t split = all.size() >= static_cast<size_t>(std::max<int16_t>(p.parameters, 0))
                                     ? all.size() - static_cast<size_t>(std::max<int16_t>(p.parameters, 0))
                                     : 0;
            locals.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(split));
            parameters.assign(all.begin() + static_cast<std::ptrdiff_t>(split), all.end());
        }
        const std::string name = m_ProcedureNames.at(p.id);
        // The builtin form needs an empty script, no locals, no nested procedures, and either no
        // scope or a scope that holds variables. Inserting into m_PrintedBuiltins prints each
        // table id at most once; a second procedure with that id prints in procedure form.
        if (builtins != nullptr && p.script == EventScript{} && locals.empty() &&
            (!p.scope || p.scope->procedures.empty()) && !(p.scope && p.scope->variables.empty()))
            for (const auto& [id, kind] : *builtins)
                if (id == p.id && m_PrintedBuiltins.insert(id).second) {
                    Line(indent, "builtin " + name + "(" + Parameters(parameters) + ") kind " + std::to_string(kind) +
                                     " id " + std::to_string(p.id) + ";");
                    return;
                }
        // The note marks fields the procedure text cannot express: unused, nested procedures, the
        // script's header fields or its own scope. The body is printed anyway.
        if (p.unused != 0 || (p.scope && !p.scope->procedures.empty()) || p.script.kind != 0 || !p.script.name.empty() ||
            p.script.zone != std::array<int16_t, 4>{} || p.script.value != 0 || p.script.flags != 0 || p.script.scope)
            Line(indent, "# this procedure holds data the text form does not carry");
        Line(indent, "procedure " + name + "(" + Parameters(parameters) + ") id " + std::to_string(p.id) + " {");
        for (const Variable& v : locals)
            Line(indent + 1, Declaration(v));
        PrintCode(p.script, indent + 1);
        Line(indent, "}");
    }

    void PrintEventScript(const EventScript& s, int indent) {
        // Header fields appear only when they are not at their defaults: an all-zero zone, a value
        // of 0 and flags of 0 are omitted, and flags print as edges.
        std::string head = "script";
        if (!s.name.empty())
            head += " " + Quote(s.name);
        head += " on " + std::to_string(s.kind);
        if (s.zone != std::array<int16_t, 4>{})
            head += " zone (" + std::to_string(s.zone[0]) + ", " + std::to_string(s.zone[1]) + ", " +
                    std::to_string(s.zone[2]) + ", " + std::to_string(s.zone[3]) + ")";
        if (s.value != 0)
            head += " value " + std::to_string(s.value);
        if (s.flags != 0)
            head += " edges " + std::to_string(s.flags);
        if (s.scope && !s.scope->procedures.empty())
            Line(indent, "# this script's scope holds procedures the text form does not carry");
        Line(indent, head + " {");
        // The scope's variables print as declarations ahead of the code; its procedures cannot be
        // expressed, which the note above says.
        if (s.scope)
            for (const Variable& v : s.scope->variables)
                Line(indent + 1, Declaration(v));
        PrintCode(s, indent + 1);
        Line(indent, "}");
    }

    // ---- code arrays ----
    struct Walk {
        // Cursors into the script's conditions, assignments, statements and actions. Structured
        // printing requires each code to use the next entry in turn, the order in which the
        // assembler lays them out.
        const EventScript& s;
        size_t condition = 0, assignment = 0, statement = 0, action = 0;
    };

    std::string ActionText(const titlekit::Action& a) const {
        // Decodes params as big-endian fields of the widths listed for the type id. Two-byte
        // fields are sign-extended, so bytes FF FE give -2. A type with no entry prints as a note.
        for (const ActionName& name : ActionNames()) {
            if (name.typeId != a.typeId)
                continue;
            std::string args;
            size_t at = 0;
            for (int width : name.widths) {
                int32_t v = 0;
                for (int i = 0; i < width; ++i)
                    v = static_cast<int32_t>(static_cast<uint32_t>(v) << 8 | static_cast<uint8_t>(a.params[at++]));
                if (width == 2)
                    v = static_cast<int16_t>(v);
                args += (args.empty() ? "" : ", ") + std::to_string(v);
            }
            return "action " + std::string(name.name) + "(" + args + ");";
        }
        return "# an action of type " + std::to_string(a.typeId);
    }

    std::string ReturnText(const Condition& c) const {
        const std::string e = Expr(c.expression);
        const std::string tail = e.empty() ? ";" : " " + e + ";";
        // Kind 2 is a plain return, kind 1 is return test, and any other kind prints with "kind
        // n". An empty expression gives "return;".
        if (c.kind == 2)
            return "return" + tail;
        if (c.kind == 1)
            return "return test" + tail;
        return "return kind " + std::to_string(c.kind) + tail;
    }

    // Prints [begin, end) as structured statements into lines; false when
    // the codes are not in the assembler's layout.
    bool Structured(Walk& w, int begin, int end, int indent, std::vector<int>& loops, std::vector<std::string>& lines) {
        // The layout this expects: "2 n t" is an if whose condition n jumps to t when false. "9 n
        // t" is a while whose body ends with "11 p", jumping back to the 9 at p. An if body ending
        // in "3 after" has an else running from t to after. "10 p" breaks out of the loop starting
        // at p. Any deviation fails, so PrintCode falls back to plain codes.
        const std::vector<int16_t>& c = w.s.codes;
        const auto pad = std::string(static_cast<size_t>(indent) * 4, ' ');
        int p = begin;
        while (p < end) {
            const int code = c[static_cast<size_t>(p)];
            // Every code here has at least one operand, so a lone final code breaks the layout.
            if (p + 1 >= end)
                return false;
            const int n = c[static_cast<size_t>(p) + 1];
            switch (code) {
            case 2:
            case 9: {
                // Conditions must be used in order and be of kind 1; other kinds appear only in
                // plain form.
                if (p + 2 >= end || n != static_cast<int>(w.condition) || n >= static_cast<int>(w.s.conditions.size()) ||
                    w.s.conditions[static_cast<size_t>(n)].kind != 1)
                    return false;
                ++w.condition;
                const int target = c[static_cast<size_t>(p) + 2];
                const std::string test = "(" + Expr(w.s.conditions[static_cast<size_t>(n)].expression) + ")";
                // The false-jump target must lie after the triple and inside the range.
                if (target < p + 3 || target > end)
                    return false;
                if (code == 9) {
                    // Example: codes "9 0 7, 4 0, 11 0" at p 0 have target 7, c[5] is 11 and c[6]
                    // is 0, so the body is the assignment at [3, 5).
                    if (target - 2 < p + 3 || c[static_cast<size_t>(target) - 2] != 11 || c[static_cast<size_t>(target) - 1] != p)
                        return false;
                    lines.push_back(pad + "while " + test + " {");
                    // The loop's start position is pushed so a "10 p" inside can name it.
                    loops.push_back(p);
                    if (!Structured(w, p + 3, target - 2, indent + 1, loops, lines))
                        return false;
                    loops.pop_back();
                    lines.push_back(pad + "}");
                    p = target;
                    break;
                }
                // Example: "2 0 7, 4 0, 3 9, 4 1" with end 9 has c[5] 3 and c[6] 9, so the then
                // part is assignment 0 at [3, 5) and the else part is assignment 1 at [7, 9).
                const bool hasElse = target - 2 >= p + 3 && c[static_cast<size_t>(target) - 2] == 3 &&
                                     c[static_cast<size_t>(target) - 1] >= target && c[static_cast<size_t>(target) - 1] <= end;
                lines.push_back(pad + "if " + test + " {");
                if (!Structured(w, p + 3, hasElse ? target - 2 : target, indent + 1, loops, lines))
                    return false;
                if (!hasElse) {
                    lines.push_back(pad + "}");
                    p = target;
                    break;
                }
                const int after = c[static_cast<size_t>(target) - 1];
                std::vector<std::string> elseLines;
                if (!Structured(w, target, after, indent + 1, loops, elseLines))
                    return false;
                // "else if" when the else part is one if of its own.
                const std::string inner = std::string(static_cast<size_t>(indent + 1) * 4, ' ');
                // The else part reads as "else if" when its lines open with an if and close with
                // the matching brace, its first code is 2 and OneStatement finds exactly one if in
                // the range. Its nested lines are then shifted out by one level.
                const bool chain = !elseLines.empty() && elseLines.front().rfind(inner + "if ", 0) == 0 &&
                                   elseLines.back() == inner + "}" && c[static_cast<size_t>(target)] == 2 &&
                                   OneStatement(c, target, after);
                if (chain) {
                    lines.push_back(pad + "} else " + elseLines.front().substr(inner.size()));
                    for (size_t i = 1; i < elseLines.size(); ++i)
                        lines.push_back(elseLines[i].substr(4));
                } else {
                    lines.push_back(pad + "} else {");
                    lines.insert(lines.end(), elseLines.begin(), elseLines.end());
                    lines.push_back(pad + "}");
                }
                p = after;
                break;
            }
            case 4:
                // Assignments, like statements and actions, must be used in order.
                if (n != static_cast<int>(w.assignment) || n >= static_cast<int>(w.s.assignments.size()))
                    return false;
                ++w.assignment;
                lines.push_back(pad + Expr(w.s.assignments[static_cast<size_t>(n)].target) + " = " +
                                Expr(w.s.assignments[static_cast<size_t>(n)].value) + ";");
                p += 2;
                break;
            case 7:
                if (n != static_cast<int>(w.statement) || n >= static_cast<int>(w.s.statements.size()))
                    return false;
                ++w.statement;
                {
                    const std::string e = Expr(w.s.statements[static_cast<size_t>(n)]);
                    // An empty expression cannot stand alone as a statement, so structured
                    // printing is abandoned.
                    if (e.empty())
                        return false;
                    lines.push_back(pad + e + ";");
                }
                p += 2;
                break;
            case 6:
                // An action type whose parameter size is unknown cannot be decoded, so it leaves
                // the structured form.
                if (n != static_cast<int>(w.action) || n >= static_cast<int>(w.s.actions.size()) ||
                    ActionParameterBytes(w.s.actions[static_cast<size_t>(n)].typeId) < 0)
                    return false;
                ++w.action;
                lines.push_back(pad + ActionText(w.s.actions[static_cast<size_t>(n)]));
                p += 2;
                break;
            case 8:
                if (n != static_cast<int>(w.condition) || n >= static_cast<int>(w.s.conditions.size()))
                    return false;
                ++w.condition;
                lines.push_back(pad + ReturnText(w.s.conditions[static_cast<size_t>(n)]));
                p += 2;
                break;
            case 10:
                // A break must name the innermost enclosing while's start.
                if (loops.empty() || n != loops.back())
                    return false;
                lines.push_back(pad + "break;");
                p += 2;
                break;
            default:
                return false;
            }
        }
        // p must land exactly on end; a step past it means the range did not split into whole
        // codes.
        return p == end;
    }

    // Whether [begin, end) is one if statement (with or without its else).
    static bool OneStatement(const std::vector<int16_t>& c, int begin, int end) {
        // True when the if's false target is end, or when its body ends with "3 end", an else
        // reaching to end.
        if (begin + 2 >= end)
            return false;
        const int target = c[static_cast<size_t>(begin) + 2];
        if (target == end)
            return true;
        return target - 2 > begin && c[static_cast<size_t>(target) - 2] == 3 && c[static_cast<size_t>(target) - 1] == end;
    }

    void PrintCode(const EventScript& s, int indent) {
        Walk w{s};
        std::vector<int> loops;
        std::vector<std::string> lines;
        // The structured lines are used only when the walk succeeds and has used every condition,
        // assignment, statement and action; otherwise everything prints in plain form.
        if (Structured(w, 0, static_cast<int>(s.codes.size()), indent, loops, lines) &&
            w.condition == s.conditions.size() && w.assignment == s.assignments.size() &&
            w.statement == s.statements.size() && w.action == s.actions.size()) {
            for (const std::string& l : lines)
                m_Out += l + "\n";
            return;
        }
        PrintPlain(s, indent);
    }

    // The codes one by one, with labels at the positions jumps name.
    void PrintPlain(const EventScript& s, int indent) {
        // The first pass collects jump targets: the third field of 2 and 9, and the second of 3,
        // 11 and 10. A "Lp:" line is printed before the code at each such position, and a target
        // equal to the size is printed after the last code. The second pass prints each code in
        // turn.
        const std::vector<int16_t>& c = s.codes;
        const int size = static_cast<int>(c.size());
        std::set<int> targets;
        // Codes 2 and 9 take three values, all others two.
        const auto width = [&](int code) { return code == 2 || code == 9 ? 3 : 2; };
        for (int p = 0; p < size;) {
            const int code = c[static_cast<size_t>(p)];
            const int w = width(code);
            if (p + w > size)
                break;
            if (code == 2 || code == 9)
                targets.insert(c[static_cast<size_t>(p) + 2]);
            else if (code == 3 || code == 11 || code == 10)
                targets.insert(c[static_cast<size_t>(p) + 1]);
            p += w;
        }
        size_t condition = 0, assignment = 0, statement = 0, action = 0;
        // Turns false once any entry is used out of sequence, which leads to the closing note.
        bool inOrder = true;
        const auto label = [&](int target) { return "L" + std::to_string(target); };
        const auto labelled = [&](int target) { return target >= 0 && target <= size; };
        for (int p = 0; p < size;) {
            if (targets.count(p) != 0)
                Line(indent, label(p) + ":");
            const int code = c[static_cast<size_t>(p)];
            const int w = width(code);
            const bool complete = p + w <= size;
            const int n = complete ? c[static_cast<size_t>(p) + 1] : 0;
            const int t = complete && w == 3 ? c[static_cast<size_t>(p) + 2] : 0;
            std::string text;
            // A code cut short by the end of the array takes the default branch and so prints as
            // raw.
            switch (complete ? code : 0) {
            case 2:
            case 9:
                // The condition index must be in range and the target within 0..size; otherwise
                // the code prints as raw.
                if (n >= 0 && static_cast<size_t>(n) < s.conditions.size() && labelled(t)) {
                    inOrder = inOrder && static_cast<size_t>(n) == condition++;
                    const Condition& cond = s.conditions[static_cast<size_t>(n)];
                    text = std::string(code == 2 ? "test " : "loop ") +
                           (cond.kind == 1 ? "" : "kind " + std::to_string(cond.kind) + " ") + "(" +
                           Expr(cond.expression) + ") else " + label(t) + ";";
                }
                break;
            case 3:
            case 11:
            case 10:
                if (labelled(n))
                    text = std::string(code == 3 ? "goto " : code == 11 ? "back " : "leave ") + label(n) + ";";
                break;
            case 4:
                if (n >= 0 && static_cast<size_t>(n) < s.assignments.size()) {
                    inOrder = inOrder && static_cast<size_t>(n) == assignment++;
                    text = Expr(s.assignments[static_cast<size_t>(n)].target) + " = " +
                           Expr(s.assignments[static_cast<size_t>(n)].value) + ";";
                }
                break;
            case 7:
                if (n >= 0 && static_cast<size_t>(n) < s.statements.size()) {
                    const std::string e = Expr(s.statements[static_cast<size_t>(n)]);
                    if (!e.empty()) {
                        inOrder = inOrder && static_cast<size_t>(n) == statement++;
                        text = e + ";";
                    }
                }
                break;
            case 6:
                if (n >= 0 && static_cast<size_t>(n) < s.actions.size()) {
                    inOrder = inOrder && static_cast<size_t>(n) == action++;
                    text = ActionText(s.actions[static_cast<size_t>(n)]);
                }
                break;
            case 8:
                if (n >= 0 && static_cast<size_t>(n) < s.conditions.size()) {
                    inOrder = inOrder && static_cast<size_t>(n) == condition++;
                    text = ReturnText(s.conditions[static_cast<size_t>(n)]);
                }
                break;
            default:
                break;
            }
            if (text.empty()) {
                // What no statement says: the one code as it stands.
                Line(indent, "raw " + std::to_string(code) + ";");
                // Only one position is skipped, so the codes that follow are still printed.
                ++p;
                continue;
            }
            Line(indent, text);
            p += w;
        }
        if (targets.count(size) != 0)
            Line(indent, label(size) + ":");
        if (!inOrder)
            Line(indent, "# the statements are not in the order the codes use them");
    }

    // Moves the collected text out to the caller.
    std::string Take() { return std::move(m_Out); }

    // May be null, and then every name is v or p plus the id.
    const Names* m_Names;
    std::map<int16_t, int16_t> m_DeclaredVariables;  // id, type
    std::map<int16_t, int16_t> m_DeclaredProcedures; // id, parameters
    std::map<int16_t, std::string> m_VariableNames, m_ProcedureNames;
    // Ids printed in builtin form; PrintTitle reads this afterwards to note table entries that
    // matched no procedure.
    std::set<int16_t> m_PrintedBuiltins;
    std::string m_Out;
};

} // namespace

std::string PrintExpression(const script::Expression& expression, const Names* names) {
    // Nothing is collected, so variables print as var(id, type), procedures known from names print
    // as call(id, ...), and ids absent from names make the whole expression print as postfix(...).
    Printer p(names);
    return p.Expr(expression);
}

std::string PrintScope(const script::Scope& scope, const Names* names) {
    Printer p(names);
    p.Collect(scope);
    p.Name();
    p.PrintScopeItems(scope, 0, nullptr);
    return p.Take();
}

std::string PrintScript(const EventScript& script, const Names* names) {
    Printer p(names);
    // Only the script's own scope is collected, so other variables print as var(...) forms.
    if (script.scope)
        p.Collect(*script.scope);
    p.Name();
    p.PrintEventScript(script, 0);
    return p.Take();
}

std::string PrintTitle(const TitleScripts& scripts, const Names* names) {
    // The globals and the shared scope are named together, so names stay distinct across scope 0
    // and scope 1.
    Printer p(names);
    p.CollectVariables(scripts.globals);
    p.Collect(scripts.shared);
    p.Name();
    p.Line(0, "scope 0 {");
    for (const Variable& v : scripts.globals)
        p.Line(1, p.Declaration(v));
    p.Line(0, "}");
    p.Line(0, "scope 1 {");
    p.PrintScopeItems(scripts.shared, 1, &scripts.builtins);
    // Table entries whose id matched no procedure in builtin form are listed as notes so their
    // kinds are still shown.
    for (const auto& [id, kind] : scripts.builtins)
        if (p.m_PrintedBuiltins.count(id) == 0)
            p.Line(1, "# the built-in table also gives procedure " + std::to_string(id) + " kind " +
                          std::to_string(kind));
    p.Line(0, "}");
    return p.Take();
}

namespace {
template <class Model, class Read, class Print>
bool Disassemble(std::string_view bytes, std::string& text, Read read, Print print) {
    RecordReader reader(bytes);
    Model model;
    text.clear();
    if (!read(reader, model) || !reader.AtEnd())
        return false;
    text = print(model);
    return true;
}
} // namespace

bool DisassembleScope(std::string_view bytes, std::string& text, const Names* names) {
    return Disassemble<script::Scope>(
        bytes, text, [](RecordReader& r, script::Scope& m) { return r.Scope(m); },
        [&](const script::Scope& m) { return PrintScope(m, names); });
}

bool DisassembleScript(std::string_view bytes, std::string& text, const Names* names) {
    return Disassemble<EventScript>(
        bytes, text, [](RecordReader& r, EventScript& m) { return r.EventScript(m); },
        [&](const EventScript& m) { return PrintScript(m, names); });
}

bool DisassembleTitle(std::string_view bytes, std::string& text, const Names* names) {
    return Disassemble<TitleScripts>(
        bytes, text, [](RecordReader& r, TitleScripts& m) { return r.TitleScripts(m); },
        [&](const TitleScripts& m) { return PrintTitle(m, names); });
}

// Skips to the title scripts and reads them without names. Unlike DisassembleTitle, bytes left
// after the record are allowed.
bool DisassembleTitleFile(std::string_view file, std::string& text) {
    text.clear();
    // The version record's seven strings, the header's three values, the
    // string pool, then the template set: 15 bytes of header before the scripts.
    size_t at = 0;
    // Two bytes as a big-endian value.
    const auto u16 = [&](size_t where) {
        return static_cast<size_t>(static_cast<uint8_t>(file[where]) << 8 | static_cast<uint8_t>(file[where + 1]));
    };
    for (int i = 0; i < 7; ++i) {
        // at never passes the file size here, so the subtraction cannot wrap.
        if (file.size() - at < 2)
            return false;
        const size_t length = u16(at);
        // A length of 0x8000 or more skips no text. Example: bytes 00 05 skip seven bytes, while
        // 80 00 skip only the two length bytes.
        at += 2 + (length < 0x8000 ? length : 0);
        if (at > file.size())
            return false;
    }
    if (file.size() - at < 12)
        return false;
    // Bytes 4 to 7 of the twelve hold the pool size as two big-endian halves: 00 01 00 20 gives
    // 0x10020.
    const size_t pool = u16(at + 4) << 16 | u16(at + 6);
    at += 12;
    // Checks the pool first so the second subtraction cannot underflow.
    if (pool > file.size() - at || file.size() - at - pool < 15)
        return false;
    at += pool + 15;
    RecordReader reader(file.substr(at));
    TitleScripts scripts;
    if (!reader.TitleScripts(scripts))
        return false;
    text = PrintTitle(scripts, nullptr);
    return true;
}

} // namespace titlekit::script
