// SPDX-License-Identifier: GPL-3.0-or-later
// The host's pages for the layer's own buffers.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "platform/dos/host_fs.h"

namespace hostfs {

void fault_in_writable(void* bytes, size_t count) {
#ifdef MADV_POPULATE_WRITE
    const long page_size = ::sysconf(_SC_PAGESIZE);
    if (page_size <= 0)
        return;
    const auto page = static_cast<uintptr_t>(page_size);
    const auto begin = reinterpret_cast<uintptr_t>(bytes);
    const uintptr_t first = (begin + page - 1) & ~(page - 1);
    const uintptr_t end = (begin + count) & ~(page - 1);
    // The pages are touched by the first writes anyway; a kernel without the call leaves that
    // to them, so its failure is of no consequence.
    if (end > first)
        (void)::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)bytes;
    (void)count;
#endif
}

} // namespace hostfs
