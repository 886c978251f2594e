/*
 * Turns the registry store into text and back: a header line, then lines "[HIVE\path]" naming
 * keys, each followed by its value lines. Keys are held in a map under a hive prefix and the
 * case-folded path, so lookups ignore case as the code page folds it. Names and data are kept as
 * code page bytes and written as UTF-8; bytes that cannot stand for themselves are escaped as %XX
 * in key names and \xXX in quoted text. Parse empties the store on any failure and reports the
 * line number and a reason.
 */
#include "platform/kernel/RegistryStore.h"

#include "platform/text/Cp1253.h"

#include <cstdio>
#include <cstring>

namespace platform::registry {
namespace {

// The first line of a file must be exactly this text, with no blank line or comment before it.
constexpr std::string_view kHeader = "ORVIK REGISTRY 1";
// Value types with a textual form: 1 is written as sz: and 4 as dword:; every other type is
// written as hex(n):.
constexpr uint32_t kSz = 1;
constexpr uint32_t kDword = 4;

const char* HiveName(Hive hive) { return hive == Hive::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE"; }

// Lowers each byte through the code page; used only to build map keys.
std::string Fold(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(Cp1253ToLower(static_cast<uint8_t>(c)));
    return out;
}

bool NamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Cp1253ToLower(static_cast<uint8_t>(a[i])) != Cp1253ToLower(static_cast<uint8_t>(b[i])))
            return false;
    return true;
}

// The "u:" or "m:" prefix keeps the two hives apart in one map, and folding makes "Software\X" and
// "SOFTWARE\x" the same entry, while Key::path keeps the spelling it was created with.
std::string MapKey(Hive hive, std::string_view path) {
    return std::string(hive == Hive::CurrentUser ? "u:" : "m:") + Fold(path);
}

// Whether the byte stands for itself in the file: printable and known to the code page.
bool Plain(uint8_t byte) { return byte >= 0x20 && byte != 0x7F && Cp1253ToUnicode(byte) != 0xFFFD; }

// Writes the lead character and two upper-case hex digits, e.g. '%' with 0x5D gives "%5D".
void AppendHex(std::string& out, char lead, uint8_t byte) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%c%02X", lead, byte);
    out += buffer;
}

std::string EncodeKeyName(std::string_view path) {
    std::string out;
    for (char c : path) {
        const auto byte = static_cast<uint8_t>(c);
        // '%' is escaped so the reader does not take it for an escape, and ']' so a key line's
        // only closing bracket is its last character; backslashes stay plain because they separate
        // components.
        if (!Plain(byte) || c == '%' || c == ']')
            AppendHex(out, '%', byte);
        else
            out += Cp1253ToUtf8(std::string_view(&c, 1));
    }
    return out;
}

// Escapes backslash, quote and the three control characters by name, and any other byte that is
// not Plain as \xXX, e.g. 0x01 becomes \x01.
std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<uint8_t>(c);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (Plain(byte)) {
                out += Cp1253ToUtf8(std::string_view(&c, 1));
            } else {
                out += '\\';
                AppendHex(out, 'x', byte);
            }
        }
    }
    out += '"';
    return out;
}

std::string ValueText(const Value& v) {
    std::string out = v.name.empty() ? std::string("@") : Quote(v.name);
    out += '=';
    // The sz form is used only when the data ends in a zero; that zero is left out of the text and
    // ParseData adds it back, while an sz value without it is written as hex(1).
    const bool endsOnce = !v.data.empty() && v.data.back() == 0;
    if (v.type == kSz && endsOnce) {
        out += "sz:";
        out += Quote(std::string_view(v.data).substr(0, v.data.size() - 1));
    } else if (v.type == kDword && v.data.size() == 4) {
        uint32_t n = 0;
        std::memcpy(&n, v.data.data(), 4);
        char buffer[16];
        // The four bytes are read as a host-order number and written as eight lower-case digits,
        // e.g. dword:0000002a.
        std::snprintf(buffer, sizeof buffer, "dword:%08x", n);
        out += buffer;
    } else {
        out += "hex(";
        out += std::to_string(v.type);
        out += "):";
        for (size_t i = 0; i < v.data.size(); ++i) {
            char buffer[4];
            // Bytes are comma separated, as in hex(3):01,ff; empty data gives just hex(3):.
            std::snprintf(buffer, sizeof buffer, i == 0 ? "%02x" : ",%02x", static_cast<uint8_t>(v.data[i]));
            out += buffer;
        }
    }
    return out;
}

// ---- reading ----

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads the two hex digits at text[at]; false when fewer than two characters remain.
bool HexByte(std::string_view text, size_t at, uint8_t& out) {
    if (at + 2 > text.size())
        return false;
    const int hi = HexDigit(text[at]), lo = HexDigit(text[at + 1]);
    if (hi < 0 || lo < 0)
        return false;
    out = static_cast<uint8_t>(hi * 16 + lo);
    return true;
}

// One UTF-8 character at text[at] as its code page byte; false for one the
// code page lacks, or malformed text.
bool Utf8Byte(std::string_view text, size_t& at, char& out) {
    const auto lead = static_cast<uint8_t>(text[at]);
    // The lead byte gives a length of 1 to 3; four-byte sequences and stray continuation bytes
    // give 0 and fail.
    const size_t n = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
    if (n == 0 || at + n > text.size())
        return false;
    const std::string piece = Utf8ToCp1253(text.substr(at, n), 0);
    // Exactly one nonzero Plain byte must come out, so raw control characters or characters
    // outside the code page are rejected, mirroring what the writers escape.
    if (piece.size() != 1 || piece[0] == 0 || !Plain(static_cast<uint8_t>(piece[0])))
        return false;
    out = piece[0];
    at += n;
    return true;
}

// A quoted text starting at text[at]; at moves past the closing quote.
bool Unquote(std::string_view text, size_t& at, std::string& out) {
    // A missing closing quote, a lone trailing backslash, an unknown escape or \x without two hex
    // digits all fail.
    out.clear();
    if (at >= text.size() || text[at] != '"')
        return false;
    ++at;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"') {
            ++at;
            return true;
        }
        if (c != '\\') {
            char byte = 0;
            if (!Utf8Byte(text, at, byte))
                return false;
            out += byte;
            continue;
        }
        if (++at >= text.size())
            return false;
        uint8_t hex = 0;
        switch (text[at]) {
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'x':
            if (!HexByte(text, at + 1, hex))
                return false;
            out += static_cast<char>(hex);
            // at steps over the two digits here and over the 'x' below.
            at += 2;
            break;
        default: return false;
        }
        ++at;
    }
    return false;
}

// The inverse of EncodeKeyName: %XX gives one raw byte, so "%5C" decodes to a backslash that later
// splits the path like a plain one.
bool DecodeKeyName(std::string_view text, std::string& out) {
    out.clear();
    for (size_t at = 0; at < text.size();) {
        if (text[at] == '%') {
            uint8_t byte = 0;
            if (!HexByte(text, at + 1, byte))
                return false;
            out += static_cast<char>(byte);
            at += 3;
            continue;
        }
        char byte = 0;
        if (!Utf8Byte(text, at, byte))
            return false;
        out += byte;
    }
    return true;
}

bool ParseData(std::string_view text, Value& v, std::string& why) {
    size_t at = 0;
    if (text.rfind("sz:", 0) == 0) {
        at = 3;
        // Nothing may follow the closing quote.
        if (!Unquote(text, at, v.data) || at != text.size()) {
            why = "a text that is not quoted right";
            return false;
        }
        v.type = kSz;
        v.data += '\0';
        return true;
    }
    if (text.rfind("dword:", 0) == 0) {
        const std::string_view digits = text.substr(6);
        uint32_t n = 0;
        // Exactly eight digits are required, so "dword:1" fails.
        if (digits.size() != 8) {
            why = "a number that is not 8 hexadecimal digits";
            return false;
        }
        for (char c : digits) {
            const int d = HexDigit(c);
            if (d < 0) {
                why = "a number that is not 8 hexadecimal digits";
                return false;
            }
            n = n * 16 + static_cast<uint32_t>(d);
        }
        v.type = kDword;
        // The bytes are stored in host order, as ValueText reads them back.
        v.data.assign(reinterpret_cast<const char*>(&n), 4);
        return true;
    }
    if (text.rfind("hex(", 0) == 0) {
        const size_t close = text.find("):");
        // close == 4 is an empty type, "hex():"; limiting the type to ten digits keeps the
        // uint64_t from overflowing before it is checked against UINT32_MAX.
        if (close == std::string_view::npos || close == 4 || close > 14) {
            why = "a value type that is not a number";
            return false;
        }
        uint64_t type = 0;
        for (size_t i = 4; i < close; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                why = "a value type that is not a number";
                return false;
            }
            type = type * 10 + static_cast<uint64_t>(text[i] - '0');
        }
        if (type > UINT32_MAX) {
            why = "a value type that is not a number";
            return false;
        }
        v.type = static_cast<uint32_t>(type);
        v.data.clear();
        // Each byte must be followed by a comma or the end of the text: "01,,02" fails as not
        // hexadecimal, and "01,02," fails at its trailing comma.
        for (at = close + 2; at < text.size();) {
            uint8_t byte = 0;
            if (!HexByte(text, at, byte)) {
                why = "bytes that are not hexadecimal";
                return false;
            }
            v.data += static_cast<char>(byte);
            at += 2;
            if (at < text.size() && text[at++] != ',') {
                why = "bytes that are not separated by commas";
                return false;
            }
            if (at == text.size() && text.back() == ',') {
                why = "bytes that are not separated by commas";
                return false;
            }
        }
        return true;
    }
    why = "a value of no known kind";
    return false;
}

} // namespace

// A linear search that ignores case through the code page and returns the first match.
Value* Key::FindValue(std::string_view name) {
    for (Value& v : values)
        if (NamesEqual(v.name, name))
            return &v;
    return nullptr;
}

const Value* Key::FindValue(std::string_view name) const { return const_cast<Key*>(this)->FindValue(name); }

// One trailing backslash is dropped and an empty path gives no parts; an empty component fails, so
// "A\B\" gives {"A","B"} while "\A", "A\\B" and "A\\" fail.
bool SplitKeyPath(std::string_view path, std::vector<std::string>& out) {
    out.clear();
    if (!path.empty() && path.back() == '\\')
        path.remove_suffix(1);
    if (path.empty())
        return true;
    size_t start = 0;
    for (;;) {
        const size_t end = path.find('\\', start);
        const std::string_view part = path.substr(start, end == std::string_view::npos ? end : end - start);
        if (part.empty())
            return false;
        out.emplace_back(part);
        if (end == std::string_view::npos)
            return true;
        start = end + 1;
    }
}

Key* Store::Find(Hive hive, std::string_view path) {
    auto it = m_Keys.find(MapKey(hive, path));
    if (it != m_Keys.end())
        return &it->second;
    // A missing hive root is made on demand, so Find never returns null for an empty path;
    // Serialize skips such roots while they have no values.
    if (path.empty()) {
        Key& root = m_Keys[MapKey(hive, "")];
        root.hive = hive;
        return &root;
    }
    return nullptr;
}

// Makes every missing component along the path; created is true when at least one was made, and an
// existing key keeps its first spelling.
Key& Store::Create(Hive hive, std::string_view path, bool& created) {
    created = false;
    std::vector<std::string> parts;
    SplitKeyPath(path, parts);
    std::string sofar;
    Key* key = Find(hive, "");
    for (const std::string& part : parts) {
        if (!sofar.empty())
            sofar += '\\';
        sofar += part;
        key = Find(hive, sofar);
        if (key == nullptr) {
            Key& made = m_Keys[MapKey(hive, sofar)];
            made.hive = hive;
            made.path = sofar;
            key = &made;
            created = true;
        }
    }
    return *key;
}

// Keys are written in the map's order, each after a blank line, and roots with no values are left
// out.
std::string Store::Serialize() const {
    std::string out(kHeader);
    out += '\n';
    for (const auto& [id, key] : m_Keys) {
        if (key.path.empty() && key.values.empty())
            continue;
        out += "\n[";
        out += HiveName(key.hive);
        if (!key.path.empty()) {
            out += '\\';
            out += EncodeKeyName(key.path);
        }
        out += "]\n";
        for (const Value& v : key.values) {
            out += ValueText(v);
            out += '\n';
        }
    }
    return out;
}

bool Store::Parse(std::string_view text, int& line, std::string& why) {
    m_Keys.clear();
    line = 0;
    Key* key = nullptr;
    bool headerSeen = false;
    auto fail = [&](const char* reason) {
        why = reason;
        m_Keys.clear();
        return false;
    };
    while (!text.empty()) {
        ++line;
        const size_t end = text.find('\n');
        std::string_view l = text.substr(0, end);
        // The last line is read even without a final newline, and a trailing carriage return is
        // dropped below.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!l.empty() && l.back() == '\r')
            l.remove_suffix(1);
        if (!headerSeen) {
            if (l != kHeader)
                return fail("the file does not start as a registry file");
            headerSeen = true;
            continue;
        }
        // Blank lines and lines starting with ';' are skipped only after the header.
        if (l.empty() || l.front() == ';')
            continue;
        if (l.front() == '[') {
            if (l.back() != ']' || l.size() < 2)
                return fail("a key line without its closing bracket");
            const std::string_view inside = l.substr(1, l.size() - 2);
            const size_t slash = inside.find('\\');
            const std::string_view hiveName = inside.substr(0, slash);
            Hive hive;
            if (hiveName == "HKEY_CURRENT_USER")
                hive = Hive::CurrentUser;
            else if (hiveName == "HKEY_LOCAL_MACHINE")
                hive = Hive::LocalMachine;
            else
                return fail("a key outside the two hives");
            std::string path;
            // A line without a backslash names the hive root itself.
            if (slash != std::string_view::npos && !DecodeKeyName(inside.substr(slash + 1), path))
                return fail("a key name that is not written right");
            std::vector<std::string> parts;
            // A trailing backslash, which SplitKeyPath alone would accept, is rejected here, so
            // "[HKEY_CURRENT_USER\A\]" fails.
            if (!SplitKeyPath(path, parts) || (!path.empty() && path.back() == '\\'))
                return fail("a key name with an empty part");
            if (parts.size() > kMaxKeyDepth) {
                why = "a key nested deeper than " + std::to_string(kMaxKeyDepth) + " levels";
                m_Keys.clear();
                return false;
            }
            bool created = false;
            // A key line repeated later reopens the same key, and its values join the earlier
            // ones.
            key = &Create(hive, path, created);
            continue;
        }
        if (key == nullptr)
            return fail("a value before the first key");
        Value v;
        size_t at = 0;
        // '@' stands for the unnamed value; a quoted empty name is rejected so that value has only
        // the one spelling.
        if (l.front() == '@') {
            at = 1;
        } else if (!Unquote(l, at, v.name) || v.name.empty()) {
            return fail("a value name that is not quoted right");
        }
        if (at >= l.size() || l[at] != '=')
            return fail("a value without '='");
        // ParseData has already set the reason.
        if (!ParseData(l.substr(at + 1), v, why)) {
            m_Keys.clear();
            return false;
        }
        // Names are compared without case, so "A" and "a" in one key fail.
        if (key->FindValue(v.name) != nullptr)
            return fail("a value named twice in one key");
        key->values.push_back(std::move(v));
    }
    // Empty text never reaches the header line and fails here.
    if (!headerSeen)
        return fail("the file is empty");
    return true;
}

// Two stores are equal when they would write the same file, so valueless roots make no difference.
bool Store::operator==(const Store& other) const { return Serialize() == other.Serialize(); }

} // namespace platform::registry
