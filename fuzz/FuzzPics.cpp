// PICS animations through the player, as a "WINPICS" resource's bytes are
// read: the header, the sound format, the pre-roll, and every frame record
// decoded and drawn (in overlay mode for inputs of odd size), paced by the
// headless wave-out device. A step that fails stops the animation, as the
// clip does; the run ends with the animation.
#include "FuzzSetup.h"
#include "graphics/VZCOffscreenCanvas.h"
#include "media/VZCBuffer.h"
#include "media/VZCPicsAnimation.h"

#include <memory>

namespace {

VZCPicsAnimation* g_Animation = nullptr;
VZCOffscreenCanvas* g_Canvas = nullptr;
HWND g_Window = nullptr;

LRESULT CALLBACK AnimationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MM_WOM_DONE && g_Animation != nullptr && GetPicsState(g_Animation) == kPicsPlaying) {
        if (AdvancePicsAnimation(g_Animation, g_Canvas, 7, 5) != kPicsOk)
            StopPicsAnimation(g_Animation);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsetup::Start();
    WNDCLASSA wc{};
    wc.lpfnWndProc = AnimationProc;
    wc.lpszClassName = "FuzzPics";
    RegisterClassA(&wc);
    g_Window = CreateWindowExA(0, "FuzzPics", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    g_Canvas = VZCOffscreenCanvas::Create(160, 120, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int32_t status = 0;
    g_Animation = OpenPicsAnimationFrom(VZCBuffer::OverBytes(data, size), g_Window, GetCurrentPalette(), status,
                                        (size & 2) != 0 ? 1 : 0, 7, 5);
    if (g_Animation == nullptr)
        return 0;
    const int16_t overlay = (size & 1) != 0 ? 1 : 0;
    if (StartPicsAnimation(g_Animation, g_Canvas, nullptr, 0, overlay, 0, 7, 5) == kPicsOk) {
        MSG msg{};
        for (int round = 0; round < 20000 && GetPicsState(g_Animation) == kPicsPlaying; ++round) {
            if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
            else
                Sleep(20);
        }
    }
    ClosePicsAnimation(g_Animation);
    g_Animation = nullptr;
    // Nothing of this input is left in the queue for the next.
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ;
    return 0;
}
