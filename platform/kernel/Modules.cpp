// Modules: the program itself, and "kernel32.dll" and "VERSION.DLL" as
// built-in modules whose entry points the engine looks up by name.
#include "platform/kernel.h"
#include "platform/kernel/Modules.h"
#include "platform/version.h"

#include <cstring>
#include <set>
#include <string>
#include <strings.h>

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
    SetLastError(126);
    return nullptr;
}

BOOL FreeLibrary(HMODULE module) {
    if (module == kKernelModule || module == kVersionModule)
        return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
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
}

} // namespace platform::modules
