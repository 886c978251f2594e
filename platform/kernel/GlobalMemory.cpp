// Global memory blocks. Blocks never move, so a handle is simply the block's
// address whatever the flags; the table knows which addresses are blocks.
#include "platform/kernel.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

// Bookkeeping for one live block: the size asked for, the flags it was made with, and the number
// of unmatched GlobalLock calls on a moveable block. A size of 0 stays 0 here even though one byte
// is allocated.
struct Block {
    size_t size = 0;
    UINT flags = 0;
    int locks = 0;
};

struct Blocks {
    std::mutex mutex;
    // Keyed by the address that malloc or calloc returned, which is also the handle and the locked
    // pointer.
    std::unordered_map<const void*, Block> live;
};

Blocks& B() {
    static Blocks* blocks = new Blocks; // outlives every static destructor that may free a block
    return *blocks;
}

constexpr size_t kLargest = 0x7FFFFFFF;

} // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t bytes) {
    if (bytes > kLargest) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // A moveable block of size 0 exists but cannot be locked; it still takes an address.
    void* p = (flags & GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
    if (p == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    Blocks& b = B();
    std::lock_guard<std::mutex> lock(b.mutex);
    // Recorded only after the allocation succeeds, so a failed call leaves the table unchanged.
    // The size is stored as requested, so GlobalSize of a 0-byte block reports 0.
    b.live[p] = Block{bytes, flags, 0};
    return p;
}

LPVOID GlobalLock(HGLOBAL memory) {
    Blocks& b = B();
    std::lock_guard<std::mutex> lock(b.mutex);
    const auto it = b.live.find(memory);
    if (it == b.live.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if ((it->second.flags & GMEM_MOVEABLE) && it->second.size == 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY); // discarded
        return nullptr;
    }
    // Fixed blocks keep no count, so GlobalUnlock on one always finds 0 and returns FALSE.
    if (it->second.flags & GMEM_MOVEABLE)
        ++it->second.locks;
    return memory;
}

BOOL GlobalUnlock(HGLOBAL memory) {
    Blocks& b = B();
    std::lock_guard<std::mutex> lock(b.mutex);
    const auto it = b.live.find(memory);
    if (it == b.live.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (it->second.locks > 0)
        --it->second.locks;
    // Set to success so a caller can tell a FALSE that means "now unlocked" from a FALSE that
    // means "unknown handle". Example: after two locks, the first unlock returns TRUE with 1 left,
    // and the second returns FALSE with 0.
    SetLastError(ERROR_SUCCESS);
    return it->second.locks > 0;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
    {
        Blocks& b = B();
        std::lock_guard<std::mutex> lock(b.mutex);
        // Erased under the lock and freed after it, so once free runs no other thread can find the
        // address. A handle that is not in the table is returned unchanged, which signals failure.
        if (b.live.erase(memory) != 1) {
            SetLastError(ERROR_INVALID_HANDLE);
            return memory;
        }
    }
    std::free(memory);
    return nullptr;
}

HGLOBAL GlobalHandle(LPCVOID memory) {
    Blocks& b = B();
    std::lock_guard<std::mutex> lock(b.mutex);
    if (b.live.find(memory) == b.live.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return const_cast<void*>(memory);
}

size_t GlobalSize(HGLOBAL memory) {
    Blocks& b = B();
    std::lock_guard<std::mutex> lock(b.mutex);
    const auto it = b.live.find(memory);
    // An unknown handle reports 0 without setting an error.
    return it == b.live.end() ? 0 : it->second.size;
}
