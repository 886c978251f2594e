// The registry calls over the store of RegistryStore.h, kept in the user's
// configuration folder.
#include "platform/registry.h"

#include "platform/kernel.h"
#include "platform/kernel/Drives.h"
#include "platform/kernel/Registry.h"
#include "platform/kernel/RegistryStore.h"
#include "platform/kernel/SafeWrite.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

namespace {

namespace registry = platform::registry;
using registry::Hive;

constexpr const char* kFileName = "registry.txt";

struct OpenKey {
    Hive hive;
    std::string path;
};

struct State {
    bool loaded = false;
    std::string file; // the host file the store was read from; "" without a configuration folder
    registry::Store store;
    std::map<uintptr_t, OpenKey> handles;
    uintptr_t nextHandle = 0x1000;
};

State& S() {
    static State state;
    return state;
}

std::string FileOf(const std::string& folder) { return folder.empty() ? std::string() : folder + "/" + kFileName; }

// Reads the file when the configuration folder is not the one read last,
// after removing what writers killed meanwhile left. A file that is not a
// registry is set aside and replaced by an empty one.
void EnsureLoaded() {
    State& s = S();
    const std::string file = FileOf(platform::drives::ConfigFolder());
    if (s.loaded && file == s.file)
        return;
    s.loaded = true;
    s.file = file;
    s.store = registry::Store();
    if (file.empty())
        return;
    platform::RemoveStaleTemporaries(file);
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int line = 0;
    std::string why;
    if (s.store.Parse(text, line, why))
        return;
    const std::string aside = file + ".bad";
    std::rename(file.c_str(), aside.c_str());
    std::fprintf(stderr, "orvik: the registry file %s cannot be read (line %d: %s); it is kept as %s and the registry "
                         "starts empty\n",
                 file.c_str(), line, why.c_str(), aside.c_str());
    if (platform::WriteFileSafely(file, s.store.Serialize()) != 0)
        std::fprintf(stderr, "orvik: the registry file %s cannot be written\n", file.c_str());
}

// Writes the store; on failure it is put back as it was before the change.
LSTATUS Commit(const registry::Store& before) {
    State& s = S();
    int error = ENOENT;
    if (!s.file.empty() && platform::drives::EnsureConfigFolder())
        error = platform::WriteFileSafely(s.file, s.store.Serialize());
    if (error == 0)
        return ERROR_SUCCESS;
    s.store = before;
    return static_cast<LSTATUS>(platform::drives::ErrorFromErrno(error));
}

std::optional<OpenKey> Resolve(HKEY key) {
    if (key == HKEY_CURRENT_USER)
        return OpenKey{Hive::CurrentUser, ""};
    if (key == HKEY_LOCAL_MACHINE)
        return OpenKey{Hive::LocalMachine, ""};
    auto it = S().handles.find(reinterpret_cast<uintptr_t>(key));
    if (it == S().handles.end())
        return std::nullopt;
    return it->second;
}

// The full path of a sub key below an open key, without a trailing backslash;
// false for an empty component or a key deeper than the file may hold.
bool Join(const OpenKey& base, LPCSTR subKey, std::string& out) {
    std::vector<std::string> parts;
    if (!registry::SplitKeyPath(subKey != nullptr ? subKey : "", parts))
        return false;
    out = base.path;
    size_t depth = out.empty() ? 0 : static_cast<size_t>(std::count(out.begin(), out.end(), '\\')) + 1;
    for (const std::string& part : parts) {
        if (!out.empty())
            out += '\\';
        out += part;
        ++depth;
    }
    return depth <= registry::kMaxKeyDepth;
}

HKEY NewHandle(Hive hive, const std::string& path) {
    State& s = S();
    const uintptr_t value = s.nextHandle++;
    s.handles[value] = OpenKey{hive, path};
    return reinterpret_cast<HKEY>(value);
}

// The key an open handle names; null once it is gone (a replaced file).
registry::Key* KeyOf(HKEY handle, LSTATUS& error) {
    EnsureLoaded();
    const auto open = Resolve(handle);
    if (!open) {
        error = ERROR_INVALID_HANDLE;
        return nullptr;
    }
    registry::Key* key = S().store.Find(open->hive, open->path);
    error = key != nullptr ? ERROR_SUCCESS : 1018; // the key was deleted
    return key;
}

// The hive and full path of a sub key below an open key, for a call that
// answers a new handle in *result (cleared here).
LSTATUS Locate(HKEY key, LPCSTR subKey, PHKEY result, std::optional<OpenKey>& base, std::string& path) {
    if (result == nullptr)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    EnsureLoaded();
    base = Resolve(key);
    if (!base)
        return ERROR_INVALID_HANDLE;
    if (!Join(*base, subKey, path))
        return ERROR_BAD_PATHNAME;
    return ERROR_SUCCESS;
}

} // namespace

LSTATUS RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM, const SECURITY_ATTRIBUTES*, PHKEY result,
                        LPDWORD disposition) {
    std::optional<OpenKey> base;
    std::string path;
    if (const LSTATUS error = Locate(key, subKey, result, base, path); error != ERROR_SUCCESS)
        return error;
    const registry::Store before = S().store;
    bool created = false;
    registry::Key& made = S().store.Create(base->hive, path, created);
    if (created)
        if (const LSTATUS error = Commit(before); error != ERROR_SUCCESS)
            return error;
    if (disposition != nullptr)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = NewHandle(base->hive, made.path);
    return ERROR_SUCCESS;
}

LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result) {
    std::optional<OpenKey> base;
    std::string path;
    if (const LSTATUS error = Locate(key, subKey, result, base, path); error != ERROR_SUCCESS)
        return error;
    registry::Key* found = S().store.Find(base->hive, path);
    if (found == nullptr)
        return ERROR_FILE_NOT_FOUND;
    *result = NewHandle(base->hive, found->path);
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
    LSTATUS error = ERROR_SUCCESS;
    const registry::Key* k = KeyOf(key, error);
    if (k == nullptr)
        return error;
    if (data != nullptr && size == nullptr)
        return ERROR_INVALID_PARAMETER;
    const registry::Value* v = k->FindValue(name != nullptr ? name : "");
    if (v == nullptr)
        return ERROR_FILE_NOT_FOUND;
    if (type != nullptr)
        *type = v->type;
    const auto needed = static_cast<DWORD>(v->data.size());
    if (data != nullptr) {
        if (*size < needed) {
            *size = needed;
            return ERROR_MORE_DATA;
        }
        std::memcpy(data, v->data.data(), needed);
    }
    if (size != nullptr)
        *size = needed;
    return ERROR_SUCCESS;
}

LSTATUS RegSetValueExA(HKEY key, LPCSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    LSTATUS error = ERROR_SUCCESS;
    registry::Key* k = KeyOf(key, error);
    if (k == nullptr)
        return error;
    if (data == nullptr && size != 0)
        return ERROR_INVALID_PARAMETER;
    const registry::Store before = S().store;
    const std::string valueName = name != nullptr ? name : "";
    registry::Value* v = k->FindValue(valueName);
    if (v == nullptr) {
        k->values.push_back(registry::Value{valueName, type, {}});
        v = &k->values.back();
    }
    v->type = type;
    v->data.assign(reinterpret_cast<const char*>(data), data != nullptr ? size : 0);
    return Commit(before);
}

LSTATUS RegDeleteValueA(HKEY key, LPCSTR name) {
    LSTATUS error = ERROR_SUCCESS;
    registry::Key* k = KeyOf(key, error);
    if (k == nullptr)
        return error;
    const registry::Value* v = k->FindValue(name != nullptr ? name : "");
    if (v == nullptr)
        return ERROR_FILE_NOT_FOUND;
    const registry::Store before = S().store;
    k->values.erase(k->values.begin() + (v - k->values.data()));
    return Commit(before);
}

LSTATUS RegCloseKey(HKEY key) {
    if (key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE)
        return ERROR_SUCCESS;
    return S().handles.erase(reinterpret_cast<uintptr_t>(key)) != 0 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

namespace platform::registry {

void ResetForTesting() { S() = State(); }

} // namespace platform::registry
