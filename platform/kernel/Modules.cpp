// Modules: the program itself is the only one so far.
#include "platform/kernel.h"

#include <strings.h>

namespace {
// The program's own module handle; any non-null value serves.
HMODULE const kProgramModule = reinterpret_cast<HMODULE>(static_cast<uintptr_t>(0x400000));
} // namespace

HMODULE GetModuleHandleA(LPCSTR name) {
    if (name == nullptr)
        return kProgramModule;
    return nullptr;
}
