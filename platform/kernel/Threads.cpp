// Thread and process ids.
#include "platform/kernel.h"

#include <atomic>
#include <unistd.h>

namespace {
std::atomic<DWORD> g_nextThreadId{1};
} // namespace

DWORD GetCurrentThreadId() {
    // Numbered in the order threads first ask: stable for a thread's life, never 0.
    thread_local const DWORD id = g_nextThreadId.fetch_add(1);
    return id;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }
