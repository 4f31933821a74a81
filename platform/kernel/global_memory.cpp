// SPDX-License-Identifier: GPL-3.0-or-later
// KERNEL global memory over the C++ heap. Handles are 0x8000 to 0xBFFF. A fixed block has no
// lock count (locking it just gives its address, and it may be freed while "locked"); a
// moveable block counts its locks and cannot be freed while it is locked.
#include <cstring>
#include <map>
#include <memory>
#include <new>

#include "platform/kernel/global_memory.h"
#include "platform/kernel/handle_space.h"
#include "platform/seams.h"
#include "platform/win16.h"

namespace {

constexpr DWORD largest_block_size = 0xFFFFFF;
constexpr DWORD default_largest_free = 0xFFFF0;
// Blocks asked for without GMEM_ZEROINIT start with this byte, so code that forgets to clear
// its buffer misbehaves the same way on every run.
constexpr uint8_t fresh_block_fill = 0xCC;

struct GlobalBlock {
    std::unique_ptr<uint8_t[]> bytes;
    DWORD size = 0;
    bool moveable = false;
    int locks = 0;
};

struct GlobalHeap {
    std::map<HGLOBAL, GlobalBlock> blocks;
    HandleSpace handles{0x8000, 0xBFFF};
    int failures_pending = 0;
    DWORD largest_free = default_largest_free;
};

GlobalHeap& heap() {
    static GlobalHeap instance;
    return instance;
}

GlobalBlock* find_block(HGLOBAL memory) {
    auto found = heap().blocks.find(memory);
    return found == heap().blocks.end() ? nullptr : &found->second;
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
    GlobalHeap& h = heap();
    if (h.failures_pending > 0) {
        --h.failures_pending;
        return 0;
    }
    if (bytes == 0 || bytes > largest_block_size) {
        return 0;
    }
    const HGLOBAL handle = h.handles.take([&](uint16_t c) { return h.blocks.count(c) != 0; });
    if (handle == 0) {
        return 0;
    }
    GlobalBlock block;
    block.bytes.reset(new (std::nothrow) uint8_t[bytes]);
    if (!block.bytes) {
        return 0;
    }
    std::memset(block.bytes.get(), (flags & GMEM_ZEROINIT) != 0 ? 0 : fresh_block_fill, bytes);
    block.size = bytes;
    block.moveable = (flags & GMEM_MOVEABLE) != 0;
    h.blocks.emplace(handle, std::move(block));
    return handle;
}

void* GlobalLock(HGLOBAL memory) {
    GlobalBlock* block = find_block(memory);
    if (block == nullptr) {
        return nullptr;
    }
    if (block->moveable) {
        ++block->locks;
    }
    return block->bytes.get();
}

// Non-zero while the block stays locked, zero once it is unlocked (or was never locked).
BOOL GlobalUnlock(HGLOBAL memory) {
    GlobalBlock* block = find_block(memory);
    if (block == nullptr || block->locks == 0) {
        return FALSE;
    }
    --block->locks;
    return block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
    GlobalBlock* block = find_block(memory);
    if (block == nullptr || block->locks > 0) {
        return memory;
    }
    heap().blocks.erase(memory);
    return 0;
}

DWORD GlobalCompact(DWORD) {
    return heap().largest_free;
}

int global_memory_clear() {
    GlobalHeap& h = heap();
    const int left = static_cast<int>(h.blocks.size());
    h.blocks.clear();
    h.failures_pending = 0;
    h.largest_free = default_largest_free;
    return left;
}

void fault_alloc(int count) {
    heap().failures_pending = count > 0 ? count : 0;
}

void fault_compact(DWORD largest) {
    heap().largest_free = largest;
}
