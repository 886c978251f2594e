// Named semaphores across processes, as far as the single-instance check
// needs them: the name is a lock file held by the first process; a second one
// gets a handle and ERROR_ALREADY_EXISTS, and can ask the first to come forward.
#include "platform/kernel.h"
#include "platform/kernel/Instance.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace platform {
namespace {

struct Semaphore {
    int fd = -1;
    bool owner = false;
};

std::atomic<bool> g_raiseRequested{false};
pid_t g_remotePid = 0;
// A remote window handle is never a real window: real ones start at 0x10000 and step by 4.
const HWND kRemoteWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x3));

void OnRaiseSignal(int) { g_raiseRequested.store(true); }

std::string LockPath(LPCSTR name) {
    const char* dir = std::getenv("ORVIK_RUNTIME_DIR");
    if (dir == nullptr || *dir == 0)
        dir = std::getenv("XDG_RUNTIME_DIR");
    if (dir == nullptr || *dir == 0)
        dir = "/tmp";
    std::string safe;
    for (const char* p = name; *p; ++p)
        safe += (std::isalnum(static_cast<unsigned char>(*p)) || *p == '-' || *p == '_') ? *p : '_';
    return std::string(dir) + "/orvik-" + safe + ".lock";
}

} // namespace

namespace instance {

bool IsRemoteWindow(HWND hwnd) { return hwnd == kRemoteWindow && g_remotePid > 0; }

HWND FindRemoteWindow(LPCSTR) { return g_remotePid > 0 ? kRemoteWindow : nullptr; }

void RaiseRemote(HWND hwnd) {
    if (IsRemoteWindow(hwnd))
        ::kill(g_remotePid, SIGUSR1);
}

bool TakeRaiseRequest() { return g_raiseRequested.exchange(false); }

} // namespace instance
} // namespace platform

HANDLE CreateSemaphoreA(LPSECURITY_ATTRIBUTES, LONG initialCount, LONG maximumCount, LPCSTR name) {
    if (initialCount < 0 || maximumCount <= 0 || initialCount > maximumCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto* sem = new platform::Semaphore;
    if (name == nullptr) {
        sem->owner = true;
        SetLastError(ERROR_SUCCESS);
        return sem;
    }
    sem->fd = ::open(platform::LockPath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (sem->fd < 0) {
        delete sem;
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    if (::flock(sem->fd, LOCK_EX | LOCK_NB) == 0) {
        sem->owner = true;
        char pid[32];
        const int n = std::snprintf(pid, sizeof pid, "%d\n", static_cast<int>(::getpid()));
        if (::ftruncate(sem->fd, 0) == 0 && ::pwrite(sem->fd, pid, static_cast<size_t>(n), 0) == n) {
            struct sigaction sa {};
            sa.sa_handler = platform::OnRaiseSignal;
            sigemptyset(&sa.sa_mask);
            sa.sa_flags = SA_RESTART;
            ::sigaction(SIGUSR1, &sa, nullptr);
        }
        SetLastError(ERROR_SUCCESS);
        return sem;
    }
    char buf[32] = {};
    const ssize_t got = ::pread(sem->fd, buf, sizeof buf - 1, 0);
    platform::g_remotePid = got > 0 ? static_cast<pid_t>(std::atoi(buf)) : 0;
    SetLastError(ERROR_ALREADY_EXISTS);
    return sem;
}

BOOL ReleaseSemaphore(HANDLE semaphore, LONG releaseCount, LPLONG previousCount) {
    if (semaphore == nullptr || releaseCount <= 0)
        return FALSE;
    if (previousCount != nullptr)
        *previousCount = 0;
    return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
    auto* sem = static_cast<platform::Semaphore*>(handle);
    if (sem == nullptr)
        return FALSE;
    if (sem->fd >= 0)
        ::close(sem->fd); // releases the lock when this process held it
    delete sem;
    return TRUE;
}
