// Modules: the program itself, "kernel32.dll" and "VERSION.DLL" as built-in
// modules whose entry points the engine looks up by name, and resource
// libraries: files of our own resource-module format loaded from the program's
// folder.
#include "platform/kernel.h"
#include "platform/kernel/Drives.h"
#include "platform/kernel/Modules.h"
#include "platform/version.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <strings.h>
#include <vector>

namespace {
// The program's own module handle; any non-null value serves.
HMODULE const kProgramModule = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x400000));
HMODULE const kKernelModule = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x7C800000));
HMODULE const kVersionModule = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x77C00000));

std::set<std::string>& Hidden() {
    static std::set<std::string> hidden;
    return hidden;
}

std::set<std::string>& HiddenModules() {
    static std::set<std::string> hidden;
    return hidden;
}

struct Export {
    const char* name;
    FARPROC proc;
};

const Export kKernelExports[] = {
    {"GetDiskFreeSpaceA", reinterpret_cast<FARPROC>(&GetDiskFreeSpaceA)},
    {"GetDiskFreeSpaceExA", reinterpret_cast<FARPROC>(&GetDiskFreeSpaceExA)},
};

const Export kVersionExports[] = {
    {"GetFileVersionInfoSizeA", reinterpret_cast<FARPROC>(&GetFileVersionInfoSizeA)},
    {"GetFileVersionInfoA", reinterpret_cast<FARPROC>(&GetFileVersionInfoA)},
    {"VerQueryValueA", reinterpret_cast<FARPROC>(&VerQueryValueA)},
};

bool Named(LPCSTR name, const char* module) {
    const size_t n = std::strlen(module);
    return strcasecmp(name, module) == 0 || (strncasecmp(name, module, n) == 0 && strcasecmp(name + n, ".dll") == 0);
}

HMODULE BuiltIn(LPCSTR name) {
    if (name == nullptr)
        return nullptr;
    if (Named(name, "kernel32"))
        return kKernelModule;
    if (Named(name, "version") && HiddenModules().count("version") == 0)
        return kVersionModule;
    return nullptr;
}

template <size_t N>
FARPROC Find(const Export (&exports)[N], LPCSTR name) {
    for (const Export& e : exports)
        if (std::strcmp(e.name, name) == 0)
            return e.proc;
    return nullptr;
}

} // namespace

namespace platform::modules {

// One resource of a library: its type, its number or name and its bytes.
struct Resource {
    uint32_t type = 0;
    uint32_t id = 0;  // 0 for a named one
    std::string name; // code page 1253
    std::vector<uint8_t> bytes;
};

struct Library {
    std::string file; // the Windows path it was loaded from
    int references = 0;
    std::vector<Resource> resources;
};

} // namespace platform::modules

namespace {

using platform::modules::Library;
using platform::modules::Resource;

std::map<HMODULE, std::unique_ptr<Library>>& Libraries() {
    static std::map<HMODULE, std::unique_ptr<Library>> libraries;
    return libraries;
}

// Reads a resource-module file (see ParseResourceModule); false when it is not one.
bool Parse(const std::vector<uint8_t>& data, std::vector<Resource>& out) {
    size_t at = 0;
    const auto take = [&](size_t n) { return at + n <= data.size() ? (at += n, true) : false; };
    const auto u32 = [&](uint32_t& v) {
        if (!take(4))
            return false;
        v = uint32_t(data[at - 4]) | uint32_t(data[at - 3]) << 8 | uint32_t(data[at - 2]) << 16 |
            uint32_t(data[at - 1]) << 24;
        return true;
    };
    static const char kMagic[8] = {'O', 'R', 'V', 'I', 'K', 'R', 'E', 'S'};
    uint32_t count = 0;
    if (!take(8) || std::memcmp(data.data(), kMagic, 8) != 0 || !u32(count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        Resource r;
        uint32_t nameLength = 0, size = 0;
        if (!u32(r.type) || !u32(r.id) || !u32(nameLength) || nameLength > 255 || !take(nameLength))
            return false;
        r.name.assign(reinterpret_cast<const char*>(data.data() + at - nameLength), nameLength);
        if ((r.id == 0) == r.name.empty() || !u32(size) || !take(size))
            return false;
        r.bytes.assign(data.begin() + static_cast<std::ptrdiff_t>(at - size), data.begin() + static_cast<std::ptrdiff_t>(at));
        out.push_back(std::move(r));
    }
    return at == data.size();
}

HMODULE LoadResourceLibrary(LPCSTR name) {
    std::string path = name;
    if (path.find_first_of("\\/:") == std::string::npos)
        path = "C:\\" + path; // the program's folder
    const platform::drives::HostPath host = platform::drives::Resolve(path);
    if (host.error != 0 || !host.exists || host.isFolder) {
        SetLastError(126);
        return nullptr;
    }
    for (auto& [handle, library] : Libraries()) {
        if (platform::drives::NamesEqual(library->file, host.windows)) {
            ++library->references;
            return handle;
        }
    }
    std::ifstream in(host.path, std::ios::binary);
    const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto library = std::make_unique<Library>();
    if (!in.good() && !in.eof()) {
        SetLastError(126);
        return nullptr;
    }
    if (!Parse(data, library->resources)) {
        SetLastError(193); // not a module of this system
        return nullptr;
    }
    library->file = host.windows;
    library->references = 1;
    HMODULE handle = reinterpret_cast<HMODULE>(library.get());
    Libraries()[handle] = std::move(library);
    return handle;
}

Library* FindLibrary(HMODULE module) {
    auto it = Libraries().find(module);
    return it != Libraries().end() ? it->second.get() : nullptr;
}

} // namespace

HMODULE GetModuleHandleA(LPCSTR name) {
    if (name == nullptr)
        return kProgramModule;
    if (HMODULE module = BuiltIn(name))
        return module;
    SetLastError(126); // the module was not found
    return nullptr;
}

HMODULE LoadLibraryA(LPCSTR name) {
    if (HMODULE module = BuiltIn(name))
        return module;
    if (name == nullptr || name[0] == 0) {
        SetLastError(126);
        return nullptr;
    }
    return LoadResourceLibrary(name);
}

BOOL FreeLibrary(HMODULE module) {
    if (module == kKernelModule || module == kVersionModule)
        return TRUE;
    if (Library* library = FindLibrary(module)) {
        if (--library->references == 0)
            Libraries().erase(module);
        return TRUE;
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    Library* library = FindLibrary(module);
    if (library == nullptr || name == nullptr || type == nullptr) {
        SetLastError(library == nullptr ? 1812u : 1814u); // no resource section; no such name
        return nullptr;
    }
    // Types are numbers here (RT_BITMAP and the like).
    const uint32_t wanted = IS_INTRESOURCE(type) ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(type)) : 0;
    bool typeSeen = false;
    for (Resource& r : library->resources) {
        if (r.type != wanted)
            continue;
        typeSeen = true;
        const bool match = IS_INTRESOURCE(name) ? r.id == static_cast<uint32_t>(reinterpret_cast<uintptr_t>(name))
                                                : r.id == 0 && platform::drives::NamesEqual(r.name, name);
        if (match)
            return reinterpret_cast<HRSRC>(&r);
    }
    SetLastError(typeSeen ? 1814u : 1813u);
    return nullptr;
}

namespace {

// The resource behind a handle of the module, or null.
Resource* FindResourceEntry(HMODULE module, HRSRC resource) {
    Library* library = FindLibrary(module);
    if (library == nullptr || resource == nullptr)
        return nullptr;
    for (Resource& r : library->resources)
        if (reinterpret_cast<HRSRC>(&r) == resource)
            return &r;
    return nullptr;
}

} // namespace

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
    Resource* r = FindResourceEntry(module, resource);
    if (r == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // The handle of a loaded resource is the address of its bytes.
    return reinterpret_cast<HGLOBAL>(r->bytes.data());
}

LPVOID LockResource(HGLOBAL resource) { return reinterpret_cast<LPVOID>(resource); }

DWORD SizeofResource(HMODULE module, HRSRC resource) {
    Resource* r = FindResourceEntry(module, resource);
    return r != nullptr ? static_cast<DWORD>(r->bytes.size()) : 0;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    if (name != nullptr && !IS_INTRESOURCE(name) && Hidden().count(name) == 0) {
        FARPROC proc = nullptr;
        if (module == kKernelModule)
            proc = Find(kKernelExports, name);
        else if (module == kVersionModule)
            proc = Find(kVersionExports, name);
        if (proc != nullptr)
            return proc;
    }
    SetLastError(127); // the procedure was not found
    return nullptr;
}

namespace platform::modules {

void HideExportForTesting(const char* name) { Hidden().insert(name); }
void HideVersionModuleForTesting() { HiddenModules().insert("version"); }
void ResetForTesting() {
    Hidden().clear();
    HiddenModules().clear();
    Libraries().clear();
}

int LoadedLibraryCount() { return static_cast<int>(Libraries().size()); }

} // namespace platform::modules
