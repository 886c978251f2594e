// Modules: the program itself, and "kernel32.dll" as a built-in module whose
// entry points the engine looks up by name.
#include "platform/kernel.h"
#include "platform/kernel/Modules.h"

#include <cstring>
#include <set>
#include <string>
#include <strings.h>

namespace {
// The program's own module handle; any non-null value serves.
HMODULE const kProgramModule = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x400000));
HMODULE const kKernelModule = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x7C800000));

std::set<std::string>& Hidden() {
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

} // namespace

HMODULE GetModuleHandleA(LPCSTR name) {
    if (name == nullptr)
        return kProgramModule;
    if (strcasecmp(name, "kernel32.dll") == 0 || strcasecmp(name, "kernel32") == 0)
        return kKernelModule;
    SetLastError(126); // the module was not found
    return nullptr;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    if (module == kKernelModule && name != nullptr && !IS_INTRESOURCE(name) && Hidden().count(name) == 0) {
        for (const Export& e : kKernelExports)
            if (std::strcmp(e.name, name) == 0)
                return e.proc;
    }
    SetLastError(127); // the procedure was not found
    return nullptr;
}

namespace platform::modules {

void HideExportForTesting(const char* name) { Hidden().insert(name); }
void ResetForTesting() { Hidden().clear(); }

} // namespace platform::modules
