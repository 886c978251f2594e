/*
 * Loads WINNLS32.DLL on each call and looks up its IME32SendIMEMessageEx function. When the
 * function is found, it passes a 32-byte global block whose first two fields are set, then frees
 * the block and the library.
 */
#include "objects/InputMethodSwitch.h"

#include "platform/win.h"

#include <cstdint>

namespace {

using SendImeMessageEx = LRESULT (*)(HWND window, LPARAM block);

// The block's first two 32-bit fields: the function and its argument.
constexpr uint32_t kImeFunction = 65;
constexpr uint32_t kImeArgument = 3;
constexpr size_t kBlockBytes = 32;

} // namespace

VZCBool SendImeMessage(HWND window) {
    HMODULE library = LoadLibraryA("WINNLS32.DLL");
    if (library == nullptr)
        return 0;
    if (auto send = reinterpret_cast<SendImeMessageEx>(GetProcAddress(library, "IME32SendIMEMessageEx"))) {
        HGLOBAL block = GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, kBlockBytes);
        if (auto* fields = static_cast<uint32_t*>(block != nullptr ? GlobalLock(block) : nullptr)) {
            fields[0] = kImeFunction;
            fields[1] = kImeArgument;
            GlobalUnlock(block);
            // The block handle's low 16 bits are passed as the argument.
            send(window, static_cast<LPARAM>(reinterpret_cast<uintptr_t>(block) & 0xFFFF));
        }
        if (block != nullptr)
            GlobalFree(block);
    }
    // The answer is FreeLibrary's, whether or not the function was found and called.
    return FreeLibrary(library) ? 1 : 0;
}
