// SPDX-License-Identifier: GPL-3.0-or-later
// The gathered bytes of each written file, and their writing out.
#include "platform/dos/gathered_writes.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/dos/handles.h"
#include "platform/dos/host_fs.h"
#include "platform/seams.h"

namespace {

// Host writes end on multiples of this, past where the file's gathering began.
constexpr int64_t gather_bytes = 256 << 10;
// What the disk must have free beyond every gathered byte before a write is gathered: room
// for the file system's own blocks (extents, journal), so that the host never runs out while
// writing out bytes that the program was told were written.
constexpr int64_t free_reserve = 4 << 20;
// Buffers kept for files still to come.
constexpr size_t spare_buffer_limit = 4;

struct Gathered {
    int fd = -1;
    int64_t start = 0; // the file offset of bytes[0]
    std::unique_ptr<unsigned char[]> bytes;
    int64_t size = 0;
    int failure = 0;
    bool reserve_first = false;   // its file system sets blocks aside faster than it books them
    bool reserve_refused = false; // the host will not set blocks aside for this file
};

// The test seam fault_reserve_everywhere.
bool& reserve_everywhere() {
    static bool on = false;
    return on;
}

// Few files are written at once; a short list is searched faster than a map.
std::vector<Gathered>& gathered() {
    static std::vector<Gathered> files;
    return files;
}

// The buffers of closed files, for the next: a fresh one costs the process new pages that the
// kernel must clear. They live as long as the process: giving them back at exit would only
// unmap, one call more, what the end of the process unmaps anyway.
std::vector<std::unique_ptr<unsigned char[]>>& spare_buffers() {
    static auto* spare = new std::vector<std::unique_ptr<unsigned char[]>>;
    return *spare;
}

std::unique_ptr<unsigned char[]> new_buffer() {
    auto& spare = spare_buffers();
    if (spare.empty()) {
        auto fresh =
            std::make_unique_for_overwrite<unsigned char[]>(static_cast<size_t>(gather_bytes));
        // All its pages at once: the first block written into it would fault them in one by one.
        hostfs::fault_in_writable(fresh.get(), static_cast<size_t>(gather_bytes));
        return fresh;
    }
    std::unique_ptr<unsigned char[]> buffer = std::move(spare.back());
    spare.pop_back();
    return buffer;
}

int64_t& gathered_total() {
    static int64_t total = 0;
    return total;
}

Gathered* find(int fd) {
    for (Gathered& file : gathered())
        if (file.fd == fd)
            return &file;
    return nullptr;
}

// The aligned end of the block that a gathering from start fills.
int64_t block_end(int64_t start) {
    return (start / gather_bytes + 1) * gather_bytes;
}

bool write_out(Gathered& file) {
    // One reservation of the whole block costs ext4 less than booking each of its 4 KiB blocks
    // as the write fills them, and the write then finds them ready. Only bytes that the disk
    // has clear room for are gathered, so the reservation asks nothing the write would not.
    const bool reserved = file.reserve_first && file.size > 0;
    if (reserved) {
        const int error = errno;
        if (!hostfs::reserve_blocks(file.fd, file.start, file.size) && errno == EOPNOTSUPP)
            file.reserve_refused = true;
        errno = error;
    }
    int64_t done = 0;
    while (done < file.size) {
        const int64_t wrote = hostfs::write(file.fd, file.bytes.get() + done,
                                            static_cast<uint64_t>(file.size - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            file.failure = wrote < 0 ? errno : ENOSPC;
            break;
        }
        done += wrote;
    }
    gathered_total() -= file.size;
    const int64_t end = file.start + file.size;
    file.start = end;
    file.size = 0;
    if (file.failure == 0)
        return true;
    // What the host did not take leaves no blocks set aside past the end of the file.
    if (reserved)
        hostfs::release_blocks_past_end(file.fd);
    // The descriptor stands where the program's writes ended, as the handle does, whatever
    // the host took of them.
    hostfs::seek(file.fd, end, 0);
    errno = file.failure;
    return false;
}

// Whether the disk has room for count more bytes besides everything gathered, with room to
// spare for the file system's own. A host that cannot say gives no room. reserve_first: whether
// the blocks are best set aside before they are written.
bool room_for(int fd, uint64_t count, bool* reserve_first) {
    const int64_t free = hostfs::free_bytes(fd, reserve_first);
    *reserve_first = *reserve_first || reserve_everywhere();
    return free >= 0 && static_cast<uint64_t>(free - std::min(free, free_reserve)) >=
                            count + static_cast<uint64_t>(gathered_total());
}

} // namespace

bool gather_take(const DosHandle& handle, int64_t at, const void* bytes, uint64_t count) {
    Gathered* file = find(handle.fd);
    if (file != nullptr && file->failure != 0)
        return false;
    if (file != nullptr && file->size > 0 && at != file->start + file->size)
        return false;
    if (count == 0 || count > static_cast<uint64_t>(gather_bytes))
        return false;
    // The disk is asked once a block: a block begun has room for all it can hold.
    const bool begins_block = file == nullptr || file->size == 0 ||
                              at + static_cast<int64_t>(count) > block_end(file->start);
    const int64_t last_end = block_end(at + static_cast<int64_t>(count) - 1);
    bool reserve_first = false;
    if (begins_block && !room_for(handle.fd, static_cast<uint64_t>(last_end - at), &reserve_first))
        return false;
    // A program that ends with a file still open loses nothing of it.
    static const bool written_at_exit = std::atexit(gather_flush_all) == 0;
    (void)written_at_exit;
    if (file == nullptr) {
        gathered().push_back(Gathered{handle.fd, at, nullptr, 0, 0});
        file = &gathered().back();
    }
    if (begins_block)
        file->reserve_first = reserve_first && !file->reserve_refused;
    if (file->bytes == nullptr)
        file->bytes = new_buffer();
    if (file->size == 0)
        file->start = at;
    const auto* from = static_cast<const unsigned char*>(bytes);
    uint64_t taken = 0;
    while (taken < count) {
        const int64_t end = block_end(file->start);
        const uint64_t part = std::min<uint64_t>(
            count - taken, static_cast<uint64_t>(end - file->start - file->size));
        std::memcpy(file->bytes.get() + file->size, from + taken, part);
        file->size += static_cast<int64_t>(part);
        gathered_total() += static_cast<int64_t>(part);
        taken += part;
        // A full block goes out now; a failure there is this write's (gather_failure).
        if (file->start + file->size == end && !write_out(*file))
            return true;
    }
    return true;
}

bool gather_flush(const DosHandle& handle) {
    Gathered* file = find(handle.fd);
    if (file == nullptr || file->size == 0)
        return true;
    return write_out(*file);
}

void gather_flush_all() {
    if (gathered_total() == 0)
        return;
    const int error = errno;
    for (Gathered& file : gathered())
        if (file.size > 0)
            write_out(file);
    errno = error;
}

int gather_failure(const DosHandle& handle) {
    Gathered* file = find(handle.fd);
    if (file == nullptr)
        return 0;
    const int failure = file->failure;
    file->failure = 0;
    return failure;
}

void gather_forget(const DosHandle& handle) {
    auto& files = gathered();
    const auto found = std::find_if(files.begin(), files.end(),
                                    [&](const Gathered& file) { return file.fd == handle.fd; });
    if (found == files.end())
        return;
    gathered_total() -= found->size;
    if (found->bytes != nullptr && spare_buffers().size() < spare_buffer_limit)
        spare_buffers().push_back(std::move(found->bytes));
    files.erase(found);
}

void fault_reserve_everywhere(bool on) {
    reserve_everywhere() = on;
}
