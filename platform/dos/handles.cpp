// SPDX-License-Identifier: GPL-3.0-or-later
// The table of open DOS handles and their closing.
#include "platform/dos/handles.h"

#include "platform/dos/image_drive.h"

#include <cerrno>
#include <vector>

#include "platform/dos/gathered_writes.h"
#include "platform/dos/held_files.h"
#include "platform/dos/host_faults.h"

namespace {

// 0 to 4 are the standard devices on DOS; files start after them.
constexpr int first_handle = 5;
constexpr int handle_count = 250;

std::vector<DosHandle>& handles() {
    static std::vector<DosHandle> table(handle_count);
    return table;
}

} // namespace

// True when the two handles lead to one host file.
static bool same_host_file(const DosHandle& a, const DosHandle& b) {
    return a.inode != 0 && a.inode == b.inode && a.device == b.device;
}

int handle_add(const DosHandle& handle) {
    auto& table = handles();
    for (int i = 0; i < handle_count; ++i) {
        if (table[i].fd < 0) {
            table[i] = handle;
            // What one handle writes, the other reads or writes over at once.
            for (DosHandle& other : table) {
                if (&other != &table[i] && other.fd >= 0 && same_host_file(other, table[i])) {
                    gather_flush(other);
                    other.gather = false;
                    table[i].gather = false;
                }
            }
            return first_handle + i;
        }
    }
    hostfs::close(handle.fd);
    errno = EMFILE;
    return -1;
}

DosHandle* handle_get(int handle) {
    const int i = handle - first_handle;
    if (i < 0 || i >= handle_count || handles()[i].fd < 0) {
        errno = EBADF;
        return nullptr;
    }
    return &handles()[i];
}

bool handle_close(int handle) {
    DosHandle* open = handle_get(handle);
    if (open == nullptr)
        return false;
    const DosHandle closing = *open;
    *open = DosHandle{};
    // What is gathered goes out first; a write of it that failed fails the close, as the
    // program was told it was written.
    gather_flush(closing);
    int error = gather_failure(closing);
    gather_forget(closing);
    bool stored = error == 0;
    // A medium that can be taken out gets the data before the file counts as written. A
    // network or USB medium may report a failed write only now, so the close tells it too.
    if (stored && closing.writable && closing.sync_on_close && hostfs::sync(closing.fd) != 0) {
        stored = false;
        error = errno;
    }
    // A descriptor that only read may be kept for the program's next open of the file.
    const bool closed =
        (!closing.writable && held_keep(closing.fd)) || hostfs::close(closing.fd) == 0;
    if (closed && stored) {
        // A file of an image drive is in the image once closed.
        stored = image_drive_closed(closing.fd);
        error = errno;
    }
    if (!closed)
        return false;
    if (!stored) {
        errno = error;
        return false;
    }
    return !(closing.writable && fault_close_now());
}

int64_t handle_length(DosHandle& handle) {
    gather_flush(handle);
    const int64_t length = hostfs::length(handle.fd);
    if (length >= 0)
        handle.length = length;
    return length;
}

int handle_close_all() {
    int closed = 0;
    for (DosHandle& open : handles()) {
        if (open.fd >= 0) {
            gather_flush(open);
            gather_forget(open);
            hostfs::close(open.fd);
            image_drive_closed(open.fd);
            open = DosHandle{};
            ++closed;
        }
    }
    return closed;
}
