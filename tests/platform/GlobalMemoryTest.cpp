/*
 * Checks the global memory calls of the platform layer. Blocks of each allocation kind must lock
 * at one fixed address, map back from pointer to handle, report their size and free only once.
 * Pointers that are not handles, zero-byte blocks and a huge request fail in the expected ways,
 * and the result of an unlock follows the lock count.
 */
#include "platform/testing.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(GlobalMemoryTest, BlocksLockInPlaceAndFreeOnce) {
    for (UINT flags : {UINT(GMEM_FIXED), UINT(GMEM_MOVEABLE), UINT(GHND), UINT(GMEM_MOVEABLE | GMEM_DDESHARE)}) {
        SCOPED_TRACE(flags);
        const HGLOBAL h = GlobalAlloc(flags, 100);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(GlobalSize(h), 100u);
        auto* p = static_cast<uint8_t*>(GlobalLock(h));
        ASSERT_NE(p, nullptr);
        // GHND includes GMEM_ZEROINIT, so it is the only case in the list whose fresh bytes are
        // checked for zero.
        if (flags & GMEM_ZEROINIT) {
            EXPECT_EQ(p[0] | p[99], 0);
        }
        std::memset(p, 7, 100);
        EXPECT_EQ(GlobalLock(h), p); // blocks never move
        EXPECT_EQ(GlobalHandle(p), h);
        // Two unlocks match the two locks above, bringing the lock count back to zero before the
        // block is freed.
        GlobalUnlock(h);
        GlobalUnlock(h);
        EXPECT_EQ(GlobalFree(h), nullptr);
        EXPECT_EQ(GlobalFree(h), h); // the second free fails
    }
}

TEST(GlobalMemoryTest, BadHandlesAndEmptyMoveableBlocks) {
    int local = 0;
    EXPECT_EQ(GlobalLock(&local), nullptr);
    EXPECT_EQ(GlobalHandle(&local), nullptr);
    EXPECT_EQ(GlobalSize(&local), 0u);
    EXPECT_EQ(GlobalLock(nullptr), nullptr);
    // A zero-byte moveable block still gets a handle, but there is nothing to lock; a zero-byte
    // fixed block does yield a pointer.
    const HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GlobalLock(empty), nullptr);
    EXPECT_EQ(GlobalFree(empty), nullptr);
    const HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 0);
    EXPECT_NE(GlobalLock(fixed), nullptr);
    GlobalFree(fixed);
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, size_t(1) << 40), nullptr);
}

TEST(GlobalMemoryTest, UnlockSaysWhetherTheBlockStaysLocked) {
    const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 8);
    GlobalLock(h);
    GlobalLock(h);
    EXPECT_TRUE(GlobalUnlock(h));
    EXPECT_FALSE(GlobalUnlock(h));
    EXPECT_FALSE(GlobalUnlock(h));
    GlobalFree(h);
}

} // namespace
