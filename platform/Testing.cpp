#include "platform/testing.h"

#include "platform/Screen.h"
#include "platform/gdi/Hooks.h"
#include "platform/user/Queue.h"
#include "platform/user/Window.h"
#include "platform/winmm/Mmio.h"
#include "platform/winmm/WaveOut.h"

namespace platform {

void ResetFocusForTesting();

HeadlessBackend& ResetForTesting() {
    auto backend = std::make_unique<HeadlessBackend>();
    HeadlessBackend& ref = *backend;
    SetBackend(std::move(backend));
    windows::ResetForTesting();
    queue::ResetForTesting();
    ResetFocusForTesting();
    screen::ResetForTesting();
    gdi::ResetForTesting();
    wave::ResetForTesting();
    mmio::ResetForTesting();
    return ref;
}

} // namespace platform
