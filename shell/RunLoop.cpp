#include "shell/RunLoop.h"

#include "platform/win.h"
#include "shell/VZCApp.h"

namespace {

MSG g_Message{};
int16_t g_IdleFlag = 1;
int32_t g_IdleCount = 0;
int16_t g_MainStarted = 0;
HANDLE g_Semaphore = nullptr;

// While the idle handler keeps asking with nothing queued, wait this long for
// a message between passes, so that an idle client that always wants more
// does not spin the processor.
constexpr DWORD kIdleWaitMs = 10;

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int) {
    g_MainStarted = 1;
    g_Semaphore = nullptr;
    if (CheckSingleInstance())
        return 0;
    const VZCStartupArgs args{instance, previousInstance, commandLine};
    const VZCBool started = GetApp()->Init(args);
    if (started) {
        while (GetApp()->Run()) {
        }
    }
    GetApp()->Exit();
    if (g_Semaphore != nullptr) {
        ReleaseSemaphore(g_Semaphore, 1, nullptr);
        CloseHandle(g_Semaphore);
        g_Semaphore = nullptr;
    }
    // A start that failed has told the user why; the status says it too.
    return started ? static_cast<int>(g_Message.wParam) : kStartFailedStatus;
}

VZCBool CheckSingleInstance() {
    g_Semaphore = CreateSemaphoreA(nullptr, 0, 1, "Orvik32AppSemaphore");
    if (g_Semaphore == nullptr || GetLastError() != ERROR_ALREADY_EXISTS)
        return 0;
    CloseHandle(g_Semaphore);
    g_Semaphore = nullptr; // closed: nothing is left to release
    HWND other = FindWindowA("VZOrvik", nullptr);
    if (IsIconic(other))
        ShowWindow(other, SW_RESTORE);
    SetForegroundWindow(other);
    return 1;
}

VZCBool PumpOneMessage() {
    g_Message.message = 0;
    if (g_IdleFlag) {
        MSG peeked{};
        bool waiting = PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE) != 0;
        while (!waiting) {
            const VZCBool more = GetApp()->Idle(g_IdleCount);
            ++g_IdleCount;
            if (!more)
                break;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, kIdleWaitMs, QS_ALLINPUT);
            waiting = PeekMessageA(&peeked, nullptr, 0, 0, PM_NOREMOVE) != 0;
        }
        // A wave-out completion does not restart the count; anything else does.
        if (!waiting || peeked.message != MM_WOM_DONE)
            g_IdleCount = 0;
    }
    if (!GetMessageA(&g_Message, nullptr, 0, 0))
        return 0;
    GetApp()->Translate(g_Message);
    GetApp()->Dispatch(g_Message);
    return 1;
}

void SetIdleFlag(int16_t value) { g_IdleFlag = value; }
int16_t GetIdleFlag() { return g_IdleFlag; }
int32_t GetIdleCount() { return g_IdleCount; }
VZCBool HasMainStarted() { return g_MainStarted; }
MSG& GetRunMessage() { return g_Message; }

void ResetRunLoopForTesting() {
    g_Message = MSG{};
    g_IdleFlag = 1;
    g_IdleCount = 0;
    g_MainStarted = 0;
    if (g_Semaphore != nullptr)
        CloseHandle(g_Semaphore);
    g_Semaphore = nullptr;
}

void SetMainStartedForTesting(VZCBool started) { g_MainStarted = started; }
