// SPDX-License-Identifier: GPL-3.0-or-later
// KERNEL global memory: allocation limits, locking, freeing, and the two faults a test can ask
// for (failing allocations, a smaller largest free block).
#include <cstring>

#include <gtest/gtest.h>

#include "platform/seams.h"
#include "platform/win16.h"

namespace {

class GlobalMemory : public ::testing::Test {
  protected:
    void TearDown() override {
        fault_alloc(0);
        fault_compact(0xFFFF0);
    }
};

TEST_F(GlobalMemory, FixedBlockIsUsableToItsLastByteAndFreedOnce) {
    const HGLOBAL block = GlobalAlloc(GMEM_FIXED, 65000);
    ASSERT_NE(block, 0);
    auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    std::memset(bytes, 0xA5, 65000);
    EXPECT_EQ(GlobalLock(block), bytes); // fixed: the address never changes
    // The conversions free their buffer without unlocking it first.
    EXPECT_EQ(GlobalFree(block), 0);
    EXPECT_EQ(GlobalFree(block), block);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalUnlock(block), FALSE);
}

TEST_F(GlobalMemory, BlocksOfOneByteUpTo16MiBLessOne) {
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 0), 0);
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 0x1000000), 0);
    const HGLOBAL largest = GlobalAlloc(GMEM_FIXED, 0xFFFFFF);
    ASSERT_NE(largest, 0);
    static_cast<uint8_t*>(GlobalLock(largest))[0xFFFFFE] = 1;
    EXPECT_EQ(GlobalFree(largest), 0);
}

TEST_F(GlobalMemory, ZeroInitClearsTheBlock) {
    const HGLOBAL block = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, 4096);
    ASSERT_NE(block, 0);
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
    for (int i = 0; i < 4096; ++i) {
        ASSERT_EQ(bytes[i], 0) << i;
    }
    GlobalFree(block);
}

TEST_F(GlobalMemory, BlocksAreDistinctAndHandlesAreNotReusedAtOnce) {
    const HGLOBAL first = GlobalAlloc(GMEM_FIXED, 16);
    const HGLOBAL second = GlobalAlloc(GMEM_FIXED, 16);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_NE(GlobalLock(first), GlobalLock(second));
    EXPECT_EQ(GlobalFree(first), 0);
    const HGLOBAL third = GlobalAlloc(GMEM_FIXED, 16);
    EXPECT_NE(third, first); // a stale handle must not reach the newer block
    EXPECT_EQ(GlobalFree(first), first);
    GlobalFree(second);
    GlobalFree(third);
}

TEST_F(GlobalMemory, MoveableBlockCountsLocksAndIsNotFreedWhileLocked) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 100);
    ASSERT_NE(block, 0);
    void* address = GlobalLock(block);
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(GlobalLock(block), address);
    EXPECT_EQ(GlobalFree(block), block);
    EXPECT_EQ(GlobalUnlock(block), TRUE);  // still locked once
    EXPECT_EQ(GlobalUnlock(block), FALSE); // now unlocked
    EXPECT_EQ(GlobalUnlock(block), FALSE);
    EXPECT_EQ(GlobalFree(block), 0);
}

TEST_F(GlobalMemory, BadHandlesFailSoftly) {
    EXPECT_EQ(GlobalLock(0), nullptr);
    EXPECT_EQ(GlobalLock(0x1234), nullptr);
    EXPECT_EQ(GlobalUnlock(0x1234), FALSE);
    EXPECT_EQ(GlobalFree(0x1234), 0x1234);
}

TEST_F(GlobalMemory, FaultAllocFailsTheNextCallsOnly) {
    fault_alloc(2);
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 16), 0);
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 16), 0);
    const HGLOBAL third = GlobalAlloc(GMEM_FIXED, 16);
    EXPECT_NE(third, 0);
    GlobalFree(third);

    fault_alloc(3);
    fault_alloc(0); // a new count replaces the old one
    const HGLOBAL after_reset = GlobalAlloc(GMEM_FIXED, 16);
    EXPECT_NE(after_reset, 0);
    GlobalFree(after_reset);
}

TEST_F(GlobalMemory, CompactReportsTheLargestFreeBlock) {
    EXPECT_EQ(GlobalCompact(0), 0xFFFF0u);
    fault_compact(30000);
    EXPECT_EQ(GlobalCompact(0), 30000u);
    EXPECT_EQ(GlobalCompact(0), 30000u); // it stays until set again
    fault_compact(0xFFFF0);
    EXPECT_EQ(GlobalCompact(0), 0xFFFF0u);
}

// A transfer buffer: the first allocation fails, the retry takes the low 16 bits of what
// GlobalCompact reports.
TEST_F(GlobalMemory, RetryAfterCompact) {
    const struct {
        DWORD reported;
        bool retry_succeeds;
    } cases[] = {{0xFFFF0, true}, {30000, true}, {0x10000, false}, {0, false}};
    for (const auto& c : cases) {
        fault_alloc(1);
        fault_compact(c.reported);
        EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 65000), 0);
        const HGLOBAL retry = GlobalAlloc(GMEM_FIXED, LOWORD(GlobalCompact(0)));
        EXPECT_EQ(retry != 0, c.retry_succeeds) << c.reported;
        GlobalFree(retry);
    }
}

} // namespace
