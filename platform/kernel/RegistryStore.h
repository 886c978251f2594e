// The registry's contents: two hives of keys with named, typed values, and
// the text form in which they are kept in the configuration folder. Key and
// value names match without regard to case. Internal to platform/.
//
// The file:
//
//   ORVIK REGISTRY 1
//   [HKEY_CURRENT_USER\Software\Orvik\VZ Vovurodudu\Internet]
//   "Browser"=sz:"C:\\Program Files\\browser.exe"
//   "Count"=dword:0000000a
//   @=hex(3):01,02,ff
//
// Key names are UTF-8; a byte the code page lacks, a control character, '%'
// or ']' is written %HH. Value names and texts are quoted with the escapes
// \\ \" \n \r \t \xHH. @ is the key's default (unnamed) value. sz: is a REG_SZ
// value ended by one zero byte; dword: a 4-byte REG_DWORD; hex(TYPE): any
// other value, byte by byte. Blank lines and lines starting with ';' are
// skipped.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

enum class Hive { CurrentUser, LocalMachine };

struct Value {
    std::string name; // code page 1253; empty for the default value
    uint32_t type = 0;
    std::string data;
};

struct Key {
    Hive hive = Hive::CurrentUser;
    std::string path; // components joined by '\', as first created; empty for the hive's root
    std::vector<Value> values;

    Value* FindValue(std::string_view name);
    const Value* FindValue(std::string_view name) const;
};

class Store {
public:
    // The key, or null; the hive's root always exists.
    Key* Find(Hive hive, std::string_view path);
    // The key, made with every key above it when missing; created tells
    // whether any key was made.
    Key& Create(Hive hive, std::string_view path, bool& created);

    std::string Serialize() const;
    // Reads the text form; false with the line and the reason when the text
    // is not a registry file (out is then empty).
    bool Parse(std::string_view text, int& line, std::string& why);

    bool operator==(const Store& other) const;

private:
    std::map<std::string, Key> m_Keys; // by hive and path folded to one case
};

// Keys nest at most this deep below their hive. The program's own keys lie
// four or five deep, and the bound keeps the cost of reading a file (which
// grows with the depth of each key times its length) from running away on a
// damaged one.
constexpr size_t kMaxKeyDepth = 64;

// The path split into its components; false when one is empty (a leading,
// doubled or lone backslash; one trailing backslash is allowed).
bool SplitKeyPath(std::string_view path, std::vector<std::string>& out);

} // namespace platform::registry
