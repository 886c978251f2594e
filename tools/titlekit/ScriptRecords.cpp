/*
 * Reads and writes the binary script records (values, expressions, variables, scopes, procedures,
 * event scripts and title script sets), gives them equality for round-trip checks, and holds the
 * property, selector, action and type name tables. The Write functions and the RecordReader
 * methods walk the same fields in the same order, so a change to one side must be matched on the
 * other. The reader takes integers big-endian in 16-bit halves, and doubles as two 32-bit halves,
 * high first. Scopes, procedures and event scripts nest through the optional scope part, and the
 * reader limits that nesting with a depth counter. Every reader method returns false at the first
 * short or malformed field, and its outputs may then hold partly read data.
 */
#include "tools/titlekit/ScriptRecords.h"

#include <bit>
#include <cstring>

namespace titlekit::script {

namespace {

// Deepest chain of nested Scope reads the reader accepts. Each Scope call counts one level, so
// procedures inside procedure scopes can only nest this far before the record is rejected, and
// malformed input cannot recurse without limit.
constexpr int kMaxNesting = 32;

// The size is cut to 16 bits, and the reader takes these counts as signed, so only lists of 0 to
// 32767 items read back.
template <class T>
void WriteCount16(ByteWriter& out, const std::vector<T>& items) {
    out.U16(static_cast<uint16_t>(items.size()));
}

// Stores the IEEE bit pattern as two 32-bit words, high word first, which RecordReader::Double
// joins in the same order, so NaN payloads and the sign of zero survive.
void WriteDouble(ByteWriter& out, double value) {
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    out.U32(static_cast<uint32_t>(bits >> 32)).U32(static_cast<uint32_t>(bits));
}

// Layout is a 16-bit count, then each code as a signed 16-bit value. It serves expression codes
// and procedure ids, script codes, and variable dimensions and logicals.
void WriteCodes(ByteWriter& out, const std::vector<int16_t>& codes) {
    WriteCount16(out, codes);
    for (int16_t code : codes)
        out.S16(code);
}

} // namespace

bool Value::operator==(const Value& o) const {
    return page == o.page && panel == o.panel && object == o.object && binding == o.binding && type == o.type &&
           member == o.member && logical == o.logical && number == o.number && point == o.point && rect == o.rect &&
           text == o.text && std::bit_cast<uint64_t>(real) == std::bit_cast<uint64_t>(o.real);
}

bool Scope::operator==(const Scope& o) const { return variables == o.variables && procedures == o.procedures; }

// Actions are compared only on typeId and their raw params bytes. Sizes are checked first so the
// index loop stays in range for both lists.
bool EventScript::operator==(const EventScript& o) const {
    if (actions.size() != o.actions.size())
        return false;
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions[i].typeId != o.actions[i].typeId || actions[i].params != o.actions[i].params)
            return false;
    return kind == o.kind && name == o.name && zone == o.zone && value == o.value && flags == o.flags &&
           codes == o.codes && conditions == o.conditions && assignments == o.assignments &&
           statements == o.statements && scope == o.scope;
}

bool Procedure::operator==(const Procedure& o) const {
    return id == o.id && unused == o.unused && parameters == o.parameters && scope == o.scope && script == o.script;
}

// ---- writers ----------------------------------------------------------------------

void WriteValue(ByteWriter& out, const Value& v) {
    // Field order must match RecordReader::Value. 4 + 6*2 + 4 + 4 + 8 bytes of fixed fields, plus
    // a 2-byte string length and an 8-byte double, make 42, the least size the reader allows per
    // operand.
    out.S32(v.page).S16(v.panel).S16(v.object).S16(v.binding).S16(v.type).S16(v.member).S16(v.logical);
    out.S32(v.number).S16(v.point[0]).S16(v.point[1]);
    for (int16_t edge : v.rect)
        out.S16(edge);
    out.String(v.text);
    WriteDouble(out, v.real);
}

// Three counted lists in order: codes, operands, procedure ids. An empty expression is six bytes
// of zero counts, which is the least the reader allows per statement.
void WriteExpression(ByteWriter& out, const Expression& e) {
    WriteCodes(out, e.codes);
    WriteCount16(out, e.operands);
    for (const Value& v : e.operands)
        WriteValue(out, v);
    WriteCodes(out, e.procedures);
}

// The strings and the three cell lists take 32-bit counts, and the rest take 16-bit ones. With
// every list empty a variable is 32 bytes, the per-variable minimum the reader checks.
void WriteVariable(ByteWriter& out, const Variable& v) {
    out.S16(v.id).S16(v.type);
    WriteCodes(out, v.dimensions);
    WriteCodes(out, v.logicals);
    WriteCount16(out, v.numbers);
    for (int32_t n : v.numbers)
        out.S32(n);
    WriteCount16(out, v.points);
    for (const auto& p : v.points)
        out.S16(p[0]).S16(p[1]);
    WriteCount16(out, v.rects);
    for (const auto& r : v.rects)
        out.S16(r[0]).S16(r[1]).S16(r[2]).S16(r[3]);
    out.U32(static_cast<uint32_t>(v.strings.size()));
    for (const std::string& s : v.strings)
        out.String(s);
    WriteCount16(out, v.reals);
    for (double r : v.reals)
        WriteDouble(out, r);
    out.U32(static_cast<uint32_t>(v.objectCells.size()));
    for (int16_t c : v.objectCells)
        out.S16(c);
    out.U32(static_cast<uint32_t>(v.panelCells.size()));
    for (int16_t c : v.panelCells)
        out.S16(c);
    out.U32(static_cast<uint32_t>(v.pageCells.size()));
    for (int32_t c : v.pageCells)
        out.S32(c);
}

void WriteVariables(ByteWriter& out, const std::vector<Variable>& variables) {
    WriteCount16(out, variables);
    for (const Variable& v : variables)
        WriteVariable(out, v);
}

// Same layout as the shared part of WriteTitleScripts: variables, then counted procedures.
// WriteProcedure comes back here through its scope part, so the recursion depth follows the data.
void WriteScope(ByteWriter& out, const Scope& scope) {
    WriteVariables(out, scope.variables);
    WriteCount16(out, scope.procedures);
    for (const Procedure& p : scope.procedures)
        WriteProcedure(out, p);
}

// A 16-bit flag of 1 or 0 comes before the scope; RecordReader::ScopePart treats any nonzero flag
// as present.
void WriteScopePart(ByteWriter& out, const std::optional<Scope>& scope) {
    out.S16(scope ? 1 : 0);
    if (scope)
        WriteScope(out, *scope);
}

// Procedure records embed this layout after their six-byte header, so adding a field here changes
// procedures as well and needs the same change in RecordReader::EventScript.
void WriteEventScript(ByteWriter& out, const EventScript& s) {
    out.S16(s.kind).String(s.name);
    for (int16_t edge : s.zone)
        out.S16(edge);
    out.S16(s.value).S16(s.flags);
    WriteCodes(out, s.codes);
    WriteCount16(out, s.conditions);
    for (const Condition& c : s.conditions) {
        out.S16(c.kind);
        WriteExpression(out, c.expression);
    }
    WriteCount16(out, s.assignments);
    for (const Assignment& a : s.assignments) {
        WriteExpression(out, a.target);
        WriteExpression(out, a.value);
    }
    WriteCount16(out, s.statements);
    for (const Expression& e : s.statements)
        WriteExpression(out, e);
    WriteScopePart(out, s.scope);
    // Actions come last. The reader sizes each one by ActionParameterBytes of its typeId, since no
    // length is stored.
    WriteActionList(out, s.actions);
}

void WriteProcedure(ByteWriter& out, const Procedure& p) {
    out.S16(p.id).S16(p.unused).S16(p.parameters);
    WriteScopePart(out, p.scope);
    WriteEventScript(out, p.script);
}

// Globals, then the shared scope's variables and procedures with no presence flag, then the
// builtin (id, kind) pairs at four bytes each.
void WriteTitleScripts(ByteWriter& out, const TitleScripts& s) {
    WriteVariables(out, s.globals);
    WriteVariables(out, s.shared.variables);
    WriteCount16(out, s.shared.procedures);
    for (const Procedure& p : s.shared.procedures)
        WriteProcedure(out, p);
    WriteCount16(out, s.builtins);
    for (const auto& [id, kind] : s.builtins)
        out.S16(id).S16(kind);
}

// Each of these byte helpers runs one writer into a fresh ByteWriter and returns the finished
// bytes.
std::string ScopeBytes(const Scope& scope) {
    ByteWriter out;
    WriteScope(out, scope);
    return out.Take();
}

std::string EventScriptBytes(const EventScript& script) {
    ByteWriter out;
    WriteEventScript(out, script);
    return out.Take();
}

std::string ExpressionBytes(const Expression& expression) {
    ByteWriter out;
    WriteExpression(out, expression);
    return out.Take();
}

std::string TitleScriptBytes(const TitleScripts& scripts) {
    ByteWriter out;
    WriteTitleScripts(out, scripts);
    return out.Take();
}

// ---- reader -----------------------------------------------------------------------

int ActionParameterBytes(int16_t typeId) {
    // Linear search of the action table. It returns the sum of the widths, e.g. CHANGESCROLLPAGE
    // (15) gives 4+2+2 = 8 and BACKPAGE (14) gives 0, or -1 for an unknown type id so the reader
    // rejects the action.
    for (const ActionName& action : ActionNames())
        if (action.typeId == typeId) {
            int bytes = 0;
            for (int width : action.widths)
                bytes += width;
            return bytes;
        }
    return -1;
}

const std::vector<PropertyName>& PropertyNames() {
    // Each entry pairs a name with its id and value type. Ids are sparse (25, 32 and 34 are
    // absent), so the table is searched, not indexed by id.
    static const std::vector<PropertyName> names = {
        {"Left", 1, kNumber},         {"Top", 2, kNumber},            {"Width", 3, kNumber},
        {"Height", 4, kNumber},       {"Highlight", 5, kNumber},      {"ScrollWidth", 6, kNumber},
        {"ScrollHeight", 7, kNumber}, {"Disabled", 8, kLogical},      {"OverButton", 9, kLogical},
        {"Selected", 10, kLogical},   {"AlwaysActive", 11, kLogical}, {"OwnCapture", 12, kLogical},
        {"ResetResources", 13, kLogical}, {"Preload", 14, kLogical},  {"LoadOnDemand", 15, kLogical},
        {"AutoPlay", 16, kLogical},   {"AutoRewind", 17, kLogical},   {"PlayInChild", 18, kLogical},
        {"NoRectScrunge", 19, kLogical}, {"FixedPosition", 20, kLogical}, {"NoRefresh", 21, kLogical},
        {"PageCloseIfClicked", 22, kLogical}, {"Name", 23, kString},  {"File", 24, kString},
        {"Transparent", 26, kLogical}, {"PolyRegion", 27, kLogical},  {"Value", 28, kNumber},
        {"ZOrder", 29, kNumber},      {"Visible", 30, kLogical},      {"Text", 31, kString},
        {"Cursor", 33, kString},      {"StartFrame", 35, kNumber},    {"FrameCount", 36, kNumber},
        {"FramesPerSecond", 37, kNumber}, {"Right", 43, kNumber},     {"VelocityX", 44, kNumber},
        {"VelocityY", 45, kNumber},   {"Position", 57, kPoint},       {"PreloadRange", 58, kPoint},
        {"Frame", 61, kNumber},       {"Bounds", 62, kRect},          {"ClipArea", 63, kRect},
        {"LoadFrames", 96, kPoint},   {"ReleaseFrames", 97, kPoint},  {"StartPosition", 98, kPoint},
        {"Bottom", 101, kNumber},     {"HotPoint", 105, kPoint},
    };
    return names;
}

const std::vector<SelectorName>& SelectorNames() {
    // The ids are those of PropertyNames (Left 1, Top 2, Width 3, Right 43, Bottom 101). Ids 1, 2
    // and 3 each appear twice with opposite flag pairs, so a search by id alone stops at the first
    // of the two.
    static const std::vector<SelectorName> names = {
        {"x", 1, true, false},      {"left", 1, false, true},   {"y", 2, true, false},
        {"top", 2, false, true},    {"range", 3, true, false},  {"width", 3, false, true},
        {"height", 4, true, true},  {"right", 43, true, true},  {"bottom", 101, true, true},
    };
    return names;
}

const std::vector<ActionName>& ActionNames() {
    // Widths give the byte size of each parameter in order. Their sum is what ActionParameterBytes
    // reports and what the reader copies as the raw params.
    static const std::vector<ActionName> names = {
        {"OPENPAGE", 1, {4, 2}},       {"CHANGEPAGE", 2, {4, 2}}, {"BACKPAGE", 14, {}},
        {"CHANGESCROLLPAGE", 15, {4, 2, 2}}, {"CLOSEPAGE", 16, {4}}, {"DISABLE", 19, {2}},
        {"OpenNonTilePage", 28, {4, 2}},
    };
    return names;
}

const char* TypeName(int16_t type) {
    // Index 0 and any type outside 0..kReal give the empty string; the others follow the table
    // order.
    static const char* const names[] = {"", "number", "logical", "string", "point", "rect", "object", "real"};
    return type >= 0 && type <= kReal ? names[type] : "";
}

bool RecordReader::Bytes(size_t n, std::string& out) {
    // Written as n > size - m_At so that m_At + n cannot overflow. This relies on m_At never
    // passing the end, which holds because every read checks before it advances.
    if (n > m_Bytes.size() - m_At)
        return false;
    out.assign(m_Bytes.substr(m_At, n));
    m_At += n;
    return true;
}

bool RecordReader::U16(uint16_t& v) {
    if (m_Bytes.size() - m_At < 2)
        return false;
    // The first byte is high. Each byte goes through uint8_t first, so with a signed char a byte
    // such as 0x80 does not sign-extend into the high bits.
    v = static_cast<uint16_t>(static_cast<uint8_t>(m_Bytes[m_At]) << 8 | static_cast<uint8_t>(m_Bytes[m_At + 1]));
    m_At += 2;
    return true;
}

bool RecordReader::S16(int16_t& v) {
    uint16_t u = 0;
    if (!U16(u))
        return false;
    v = static_cast<int16_t>(u);
    return true;
}

bool RecordReader::S32(int32_t& v) {
    uint16_t high = 0, low = 0;
    if (!U16(high) || !U16(low))
        return false;
    // Two big-endian halves, high first: bytes 00 01 00 02 give 0x00010002 = 65538.
    v = static_cast<int32_t>(static_cast<uint32_t>(high) << 16 | low);
    return true;
}

bool RecordReader::Double(double& v) {
    int32_t high = 0, low = 0;
    if (!S32(high) || !S32(low))
        return false;
    // Each half goes back to uint32_t before widening, so a negative low half does not sign-extend
    // and set the high word's bits.
    v = std::bit_cast<double>(static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32 | static_cast<uint32_t>(low));
    return true;
}

bool RecordReader::String(std::string& v) {
    int16_t length = 0;
    if (!S16(length))
        return false;
    // The length is signed 16-bit: zero and negative lengths both give an empty string, and only
    // the two length bytes are used.
    if (length <= 0) {
        v.clear();
        return true;
    }
    return Bytes(static_cast<size_t>(length), v);
}

bool RecordReader::Count(bool wide, size_t least, size_t& n) {
    int64_t count = 0;
    if (wide) {
        int32_t c = 0;
        if (!S32(c))
            return false;
        count = c;
    } else {
        int16_t c = 0;
        if (!S16(c))
            return false;
        count = c;
    }
    // least is the smallest encoded size of one item, so a count that cannot fit in the bytes left
    // fails before any resize; e.g. 1000 operands at 42 bytes need 42000 bytes. The product cannot
    // overflow, since count is below 2^31 and least is at most 42 here.
    if (count < 0 || static_cast<uint64_t>(count) * least > m_Bytes.size() - m_At)
        return false;
    n = static_cast<size_t>(count);
    return true;
}

bool RecordReader::Value(script::Value& v) {
    return S32(v.page) && S16(v.panel) && S16(v.object) && S16(v.binding) && S16(v.type) && S16(v.member) &&
           S16(v.logical) && S32(v.number) && S16(v.point[0]) && S16(v.point[1]) && S16(v.rect[0]) && S16(v.rect[1]) &&
           S16(v.rect[2]) && S16(v.rect[3]) && String(v.text) && Double(v.real);
}

// Each list is resized to its count and then filled, so on false e can hold default entries after
// the last good read.
bool RecordReader::Expression(script::Expression& e) {
    size_t n = 0;
    if (!Count(false, 2, n))
        return false;
    e.codes.resize(n);
    for (int16_t& code : e.codes)
        if (!S16(code))
            return false;
    // 42 is the size of a Value whose string is empty, as written by WriteValue.
    if (!Count(false, 42, n))
        return false;
    e.operands.resize(n);
    for (script::Value& v : e.operands)
        if (!Value(v))
            return false;
    if (!Count(false, 2, n))
        return false;
    e.procedures.resize(n);
    for (int16_t& id : e.procedures)
        if (!S16(id))
            return false;
    return true;
}

// Minimum sizes given to Count mirror WriteVariable: 2 per dimension, logical, string length or
// 16-bit cell; 4 per number, point or page cell; 8 per rect or real. Strings and cells read 32-bit
// counts.
bool RecordReader::Variable(script::Variable& v) {
    size_t n = 0;
    if (!S16(v.id) || !S16(v.type) || !Count(false, 2, n))
        return false;
    v.dimensions.resize(n);
    for (int16_t& d : v.dimensions)
        if (!S16(d))
            return false;
    if (!Count(false, 2, n))
        return false;
    v.logicals.resize(n);
    for (int16_t& x : v.logicals)
        if (!S16(x))
            return false;
    if (!Count(false, 4, n))
        return false;
    v.numbers.resize(n);
    for (int32_t& x : v.numbers)
        if (!S32(x))
            return false;
    if (!Count(false, 4, n))
        return false;
    v.points.resize(n);
    for (auto& p : v.points)
        if (!S16(p[0]) || !S16(p[1]))
            return false;
    if (!Count(false, 8, n))
        return false;
    v.rects.resize(n);
    for (auto& r : v.rects)
        if (!S16(r[0]) || !S16(r[1]) || !S16(r[2]) || !S16(r[3]))
            return false;
    if (!Count(true, 2, n))
        return false;
    v.strings.resize(n);
    for (std::string& s : v.strings)
        if (!String(s))
            return false;
    if (!Count(false, 8, n))
        return false;
    v.reals.resize(n);
    for (double& r : v.reals)
        if (!Double(r))
            return false;
    if (!Count(true, 2, n))
        return false;
    v.objectCells.resize(n);
    for (int16_t& c : v.objectCells)
        if (!S16(c))
            return false;
    if (!Count(true, 2, n))
        return false;
    v.panelCells.resize(n);
    for (int16_t& c : v.panelCells)
        if (!S16(c))
            return false;
    if (!Count(true, 4, n))
        return false;
    v.pageCells.resize(n);
    for (int32_t& c : v.pageCells)
        if (!S32(c))
            return false;
    return true;
}

bool RecordReader::Variables(std::vector<script::Variable>& out) {
    size_t n = 0;
    // 32 is a variable with every list empty.
    if (!Count(false, 32, n))
        return false;
    out.resize(n);
    for (script::Variable& v : out)
        if (!Variable(v))
            return false;
    return true;
}

bool RecordReader::Scope(script::Scope& out) {
    // Depth is lowered on every path below, since failures set ok instead of returning, so a
    // failed nested read does not leave the counter raised.
    if (++m_Depth > kMaxNesting)
        return false;
    size_t n = 0;
    // 36 bytes is the least procedure: a 6-byte header, a 2-byte scope flag and a 28-byte event
    // script with an empty name and all lists empty.
    bool ok = Variables(out.variables) && Count(false, 36, n);
    if (ok) {
        out.procedures.resize(n);
        for (script::Procedure& p : out.procedures)
            if (!(ok = Procedure(p)))
                break;
    }
    --m_Depth;
    return ok;
}

bool RecordReader::ScopePart(std::optional<script::Scope>& out) {
    int16_t flag = 0;
    if (!S16(flag))
        return false;
    // Resetting first means a zero flag leaves no scope from an earlier read in out.
    out.reset();
    if (flag == 0)
        return true;
    out.emplace();
    return Scope(*out);
}

bool RecordReader::Action(titlekit::Action& out) {
    if (!S16(out.typeId))
        return false;
    // An unknown typeId gives -1 and fails the read, because the parameter length cannot be known
    // and every later field would be misread.
    const int bytes = ActionParameterBytes(out.typeId);
    return bytes >= 0 && Bytes(static_cast<size_t>(bytes), out.params);
}

bool RecordReader::EventScript(script::EventScript& s) {
    size_t n = 0;
    if (!S16(s.kind) || !String(s.name) || !S16(s.zone[0]) || !S16(s.zone[1]) || !S16(s.zone[2]) ||
        !S16(s.zone[3]) || !S16(s.value) || !S16(s.flags) || !Count(false, 2, n))
        return false;
    s.codes.resize(n);
    for (int16_t& code : s.codes)
        if (!S16(code))
            return false;
    // 8 is a 2-byte kind plus an empty expression; assignments below need 12 for two empty
    // expressions, and statements need 6 for one.
    if (!Count(false, 8, n))
        return false;
    s.conditions.resize(n);
    for (Condition& c : s.conditions)
        if (!S16(c.kind) || !Expression(c.expression))
            return false;
    if (!Count(false, 12, n))
        return false;
    s.assignments.resize(n);
    for (Assignment& a : s.assignments)
        if (!Expression(a.target) || !Expression(a.value))
            return false;
    if (!Count(false, 6, n))
        return false;
    s.statements.resize(n);
    for (script::Expression& e : s.statements)
        if (!Expression(e))
            return false;
    // Each action needs at least its 2-byte typeId.
    if (!ScopePart(s.scope) || !Count(false, 2, n))
        return false;
    s.actions.resize(n);
    for (titlekit::Action& a : s.actions)
        if (!Action(a))
            return false;
    return true;
}

bool RecordReader::Procedure(script::Procedure& p) {
    // Same field order as WriteProcedure. Both ScopePart and EventScript can reach Scope, which is
    // where the nesting limit is applied.
    return S16(p.id) && S16(p.unused) && S16(p.parameters) && ScopePart(p.scope) && EventScript(p.script);
}

// Shared procedures are read directly rather than through Scope, so this top level does not count
// toward the nesting limit; scopes inside those procedures do.
bool RecordReader::TitleScripts(script::TitleScripts& out) {
    size_t n = 0;
    if (!Variables(out.globals) || !Variables(out.shared.variables) || !Count(false, 36, n))
        return false;
    out.shared.procedures.resize(n);
    for (script::Procedure& p : out.shared.procedures)
        if (!Procedure(p))
            return false;
    // Builtins are pairs of a 16-bit id and kind, 4 bytes each.
    if (!Count(false, 4, n))
        return false;
    out.builtins.resize(n);
    for (auto& [id, kind] : out.builtins)
        if (!S16(id) || !S16(kind))
            return false;
    return true;
}

} // namespace titlekit::script
