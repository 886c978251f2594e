/*
 * Loads the input method library only for the length of one call, fills a shareable movable block
 * with two 32-bit values and calls the entry point with the window and the low 16 bits of the
 * block's handle. The block is freed and the library unloaded whatever the call did; the answer is
 * FreeLibrary's.
 */
#include "media/InputMethodSwitch.h"

#include "platform/win.h"

#include <cstring>

namespace {

// The entry point of the input method library: the window and the low 16
// bits of a shareable block.
using SendImeMessageEx = LRESULT (*)(HWND window, LPARAM block);

constexpr size_t kBlockBytes = 32;
constexpr uint32_t kFirstValue = 65, kSecondValue = 3;

} // namespace

int32_t SendImeMessage(HWND window) {
    HMODULE library = LoadLibraryA("WINNLS32.DLL");
    if (library == nullptr)
        return 0;
    if (FARPROC entry = GetProcAddress(library, "IME32SendIMEMessageEx")) {
        if (HGLOBAL block = GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, kBlockBytes)) {
            if (auto* fields = static_cast<uint8_t*>(GlobalLock(block))) {
                // Native byte order: bytes 0 to 3 hold kFirstValue and bytes 4 to 7 kSecondValue;
                // the other 24 bytes keep whatever GlobalAlloc left there.
                std::memcpy(fields, &kFirstValue, sizeof kFirstValue);
                std::memcpy(fields + sizeof kFirstValue, &kSecondValue, sizeof kSecondValue);
                // Unlocked before the call, so the library gets the block only through its handle.
                GlobalUnlock(block);
                reinterpret_cast<SendImeMessageEx>(entry)(window,
                                                          static_cast<LPARAM>(reinterpret_cast<uintptr_t>(block) & 0xFFFF));
            }
            GlobalFree(block);
        }
    }
    return FreeLibrary(library);
}
