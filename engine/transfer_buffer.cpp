// SPDX-License-Identifier: GPL-3.0-or-later
// The one block of fixed global memory through which an operation moves its data.
#include "engine/transfer_buffer.h"

#include <algorithm>

namespace {

// One below 0xFFFF, the count by which _lread reports a failure.
constexpr UINT LARGEST_READ = 0xFFFE;

// A fixed block of size bytes, locked; false when either step fails.
bool allocate_locked(Frame& frame, UINT size) {
    frame.memory = GlobalAlloc(GMEM_FIXED, size);
    if (frame.memory == 0) {
        return false;
    }
    frame.buffer = static_cast<BYTE*>(GlobalLock(frame.memory));
    if (frame.buffer == nullptr) {
        GlobalFree(frame.memory);
        frame.memory = 0;
        return false;
    }
    return true;
}

} // namespace

bool obtain_transfer_buffer(Frame& frame, const TransferBufferRule& rule, uint32_t total) {
    UINT size = rule.requested;
    // A total of 0 still gets a byte, so that the source's own failure is the one reported.
    if (rule.small_total == SmallTotal::ReduceAllocation && total < size) {
        size = static_cast<UINT>(std::max<uint32_t>(total, 1));
    }
    bool allocated = allocate_locked(frame, size);
    if (!allocated && rule.compact_retry) {
        // The low 16 bits of the largest free block size the buffer and the reads, but a
        // count of 0xFFFF is what a failed read returns, so a read asks 0xFFFE at most. A
        // block of 0 bytes would move nothing, so it counts as no memory at all.
        size = std::min<UINT>(LOWORD(GlobalCompact(0)), LARGEST_READ);
        allocated = size != 0 && allocate_locked(frame, size);
    }
    if (!allocated) {
        MessageBox(frame.dialog, rule.message, rule.caption, MB_ICONEXCLAMATION);
        return false;
    }
    frame.buffer_size = size;
    frame.read_size = size;
    if (rule.small_total == SmallTotal::ReduceReadSize && total < size) {
        frame.read_size = static_cast<UINT>(total);
    }
    return true;
}
