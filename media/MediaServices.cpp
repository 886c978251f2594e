#include "media/MediaServices.h"

#include "platform/win.h"
#include "shell/LowMemory.h"

#include <new>

namespace {

constexpr size_t kReserveSize = 20480;
char* g_Reserve = nullptr;

void OnNewFailure() {
    if (!OnAllocationFailure(0))
        throw std::bad_alloc(); // ends the allocation: new (std::nothrow) answers null
}

} // namespace

void ReserveEmergencyMemory() {
    if (g_Reserve == nullptr)
        g_Reserve = new (std::nothrow) char[kReserveSize];
    std::set_new_handler(OnNewFailure);
}

void FreeEmergencyMemory() {
    delete[] g_Reserve;
    g_Reserve = nullptr;
}

VZCBool HasEmergencyMemory() { return g_Reserve != nullptr; }

// FIXME: the probe of the wave-out device comes with the wave sound; the
// platform's device accepts the probed format, so start-up goes on.
VZCBool ProbeWaveDevice() { return 1; }

void PumpWaveDoneMessages() {
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, MM_WOM_DONE, MM_WOM_DONE, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The quit comes whatever the filter; it stays for the program's own loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}
