// The compiled script records of page data as plain structures: values,
// expressions, statements, variables, scopes, procedures and event scripts,
// with their writers and a reader that checks every count and length. The
// assembler makes them from text, the disassembler prints them back.
#pragma once

#include "tools/titlekit/ByteWriter.h"
#include "tools/titlekit/TitleWriter.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace titlekit::script {

// Value types and bindings, as the records store them.
enum : int16_t { kNumber = 1, kLogical = 2, kString = 3, kPoint = 4, kRect = 5, kObject = 6, kReal = 7 };
enum : int16_t { kUnresolved = 0, kVariable = 1, kConstant = 2, kObjectRef = 3 };

struct Value {
    int32_t page = -1;
    int16_t panel = -1;
    int16_t object = -1; // the variable id of a variable value
    int16_t binding = kConstant;
    int16_t type = 0;
    int16_t member = 0;
    int16_t logical = 0;
    int32_t number = 0;
    std::array<int16_t, 2> point{};
    std::array<int16_t, 4> rect{};
    std::string text;
    double real = 0;
    bool operator==(const Value& other) const;
};

struct Expression {
    std::vector<int16_t> codes;
    std::vector<Value> operands;
    std::vector<int16_t> procedures;
    bool operator==(const Expression&) const = default;
};

struct Condition {
    int16_t kind = 1;
    Expression expression;
    bool operator==(const Condition&) const = default;
};

struct Assignment {
    Expression target;
    Expression value;
    bool operator==(const Assignment&) const = default;
};

struct Variable {
    int16_t id = 0;
    int16_t type = kNumber;
    std::vector<int16_t> dimensions;
    std::vector<int16_t> logicals;
    std::vector<int32_t> numbers;
    std::vector<std::array<int16_t, 2>> points;
    std::vector<std::array<int16_t, 4>> rects;
    std::vector<std::string> strings;
    std::vector<double> reals;
    std::vector<int16_t> objectCells, panelCells;
    std::vector<int32_t> pageCells;
    bool operator==(const Variable&) const = default;
};

struct Procedure;

struct Scope {
    std::vector<Variable> variables;
    std::vector<Procedure> procedures;
    bool operator==(const Scope&) const;
};

struct EventScript {
    int16_t kind = 0;
    std::string name;
    std::array<int16_t, 4> zone{};
    int16_t value = 0;
    int16_t flags = 0;
    std::vector<int16_t> codes;
    std::vector<Condition> conditions;
    std::vector<Assignment> assignments;
    std::vector<Expression> statements;
    std::optional<Scope> scope;
    std::vector<Action> actions;
    bool operator==(const EventScript& other) const;
};

struct Procedure {
    int16_t id = 0;
    int16_t unused = 0;
    int16_t parameters = 0;
    std::optional<Scope> scope;
    EventScript script;
    bool operator==(const Procedure& other) const;
};

// The title's script data: the variables of global scope 0, the variables
// and procedures of global scope 1 and the built-in procedure table.
struct TitleScripts {
    std::vector<Variable> globals;
    Scope shared;
    std::vector<std::pair<int16_t, int16_t>> builtins; // procedure id, kind
};

void WriteValue(ByteWriter& out, const Value& value);
void WriteExpression(ByteWriter& out, const Expression& expression);
void WriteVariable(ByteWriter& out, const Variable& variable);
void WriteVariables(ByteWriter& out, const std::vector<Variable>& variables);
void WriteScope(ByteWriter& out, const Scope& scope);
// The 16-bit flag and, when there is a scope, its record.
void WriteScopePart(ByteWriter& out, const std::optional<Scope>& scope);
void WriteEventScript(ByteWriter& out, const EventScript& script);
void WriteProcedure(ByteWriter& out, const Procedure& procedure);
void WriteTitleScripts(ByteWriter& out, const TitleScripts& scripts);

// The record of a scope, as a component's script part carries it after its flag.
std::string ScopeBytes(const Scope& scope);
std::string EventScriptBytes(const EventScript& script);
std::string ExpressionBytes(const Expression& expression);
std::string TitleScriptBytes(const TitleScripts& scripts);

// A reader of the records; every read checks what remains. The actions of
// event scripts are understood for the action types that titlekit writes
// (their parameters have known sizes); any other type fails the read.
class RecordReader {
public:
    explicit RecordReader(std::string_view bytes) : m_Bytes(bytes) {}
    bool Value(script::Value& out);
    bool Expression(script::Expression& out);
    bool Variable(script::Variable& out);
    bool Variables(std::vector<script::Variable>& out);
    bool Scope(script::Scope& out);
    bool ScopePart(std::optional<script::Scope>& out);
    bool EventScript(script::EventScript& out);
    bool Procedure(script::Procedure& out);
    bool TitleScripts(script::TitleScripts& out);
    bool AtEnd() const { return m_At == m_Bytes.size(); }
    size_t Offset() const { return m_At; }

private:
    bool Bytes(size_t n, std::string& out);
    bool U16(uint16_t& v);
    bool S16(int16_t& v);
    bool S32(int32_t& v);
    bool Double(double& v);
    bool String(std::string& v);
    // A count of items of at least `least` bytes each that fits in what remains.
    bool Count(bool wide, size_t least, size_t& n);
    bool Action(titlekit::Action& out);

    std::string_view m_Bytes;
    size_t m_At = 0;
    int m_Depth = 0;
};

// The parameter bytes of each action type titlekit writes, by type id; -1 for others.
int ActionParameterBytes(int16_t typeId);

// Display-object properties by name, with the value type scripts see.
struct PropertyName {
    const char* name;
    int16_t id;
    int16_t type;
};
const std::vector<PropertyName>& PropertyNames();
// Member selectors of point and rect variables by name.
struct SelectorName {
    const char* name;
    int16_t selector;
    bool forPoints; // the name the disassembler prints for a point's member
    bool forRects;
};
const std::vector<SelectorName>& SelectorNames();
// The actions that scripts name, with the widths (2 or 4 bytes) of their parameters.
struct ActionName {
    const char* name;
    int16_t typeId;
    std::vector<int> widths;
};
const std::vector<ActionName>& ActionNames();
// The value type names: "number", "logical", ... ("" for others).
const char* TypeName(int16_t type);

} // namespace titlekit::script
