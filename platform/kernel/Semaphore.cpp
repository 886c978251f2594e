// Named semaphores across processes, as far as the single-instance check
// needs them: the name is a lock file held by the first process; a second one
// gets a handle and ERROR_ALREADY_EXISTS, and can ask the first to come forward.
#include "platform/kernel.h"
#include "platform/kernel/Drives.h"
#include "platform/kernel/Instance.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

struct Semaphore {
    int fd = -1;
    bool owner = false;
};

std::atomic<bool> g_raiseRequested{false};
pid_t g_remotePid = 0;
bool g_foundAnother = false;
// A remote window handle is never a real window: real ones start at 0x10000 and step by 4.
const HWND kRemoteWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x3));

void OnRaiseSignal(int) { g_raiseRequested.store(true); }

// Whether the folder is the user's alone (made when missing): a lock in a
// folder that anyone may write could be held, or put in the way, by anyone.
bool OwnFolder(const std::string& dir) {
    ::mkdir(dir.c_str(), 0700);
    struct stat st {};
    return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// The user's runtime folder; without one, a folder of the user's own in the
// temporary folder, so that one user's lock never stands in another's way.
// When that one is not safely the user's, a runtime folder in the user's
// configuration folder; empty only when there is none either.
std::string LockDirectory() {
    for (const char* var : {"ORVIK_RUNTIME_DIR", "XDG_RUNTIME_DIR"}) {
        const char* dir = std::getenv(var);
        if (dir != nullptr && *dir != 0)
            return dir;
    }
    const char* tmp = std::getenv("TMPDIR");
    if (tmp == nullptr || *tmp == 0)
        tmp = "/tmp";
    const std::string dir = std::string(tmp) + "/orvik-" + std::to_string(::getuid());
    if (OwnFolder(dir))
        return dir;
    if (!drives::EnsureConfigFolder())
        return {};
    const std::string own = drives::ConfigFolder() + "/runtime";
    return OwnFolder(own) ? own : std::string();
}

std::string LockPath(const std::string& dir, LPCSTR name) {
    std::string safe;
    for (const char* p = name; *p; ++p)
        safe += (std::isalnum(static_cast<unsigned char>(*p)) || *p == '-' || *p == '_') ? *p : '_';
    return dir + "/orvik-" + safe + ".lock";
}

} // namespace

namespace instance {

bool IsRemoteWindow(HWND hwnd) { return hwnd == kRemoteWindow && g_remotePid > 0; }

HWND FindRemoteWindow(LPCSTR) { return g_remotePid > 0 ? kRemoteWindow : nullptr; }

bool FoundAnother() { return g_foundAnother; }

void RaiseRemote(HWND hwnd) {
    if (IsRemoteWindow(hwnd))
        ::kill(g_remotePid, SIGUSR1);
}

bool TakeRaiseRequest() { return g_raiseRequested.exchange(false); }

void ResetForTesting() {
    g_remotePid = 0;
    g_foundAnother = false;
    g_raiseRequested.store(false);
}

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
    const std::string dir = platform::LockDirectory();
    if (!dir.empty())
        sem->fd = ::open(platform::LockPath(dir, name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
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
    platform::g_foundAnother = true;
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
