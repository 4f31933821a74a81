// SPDX-License-Identifier: GPL-3.0-or-later
// The KERNEL's file calls by DOS handle.
#include <algorithm>
#include <cerrno>

#include "platform/dos.h"
#include "platform/dos/gathered_writes.h"
#include "platform/dos/handles.h"
#include "platform/dos/host_faults.h"

static hostfs::Access access_of(int mode) {
    switch (mode & 3) {
    case OF_WRITE:
        return hostfs::Access::write;
    case OF_READWRITE:
        return hostfs::Access::read_write;
    default:
        return hostfs::Access::read;
    }
}

HFILE _lopen(LPCSTR name, int mode) {
    if ((mode & 3) == 3) {
        errno = EINVAL;
        return HFILE_ERROR;
    }
    DosOpen how;
    how.access = access_of(mode);
    return static_cast<HFILE>(dos_open_file(name, how));
}

HFILE _lcreat(LPCSTR name, int attribute) {
    DosOpen how;
    how.access = hostfs::Access::read_write;
    how.create = true;
    how.truncate = true;
    how.read_only_file = (attribute & 1) != 0;
    return static_cast<HFILE>(dos_open_file(name, how));
}

UINT _lread(HFILE file, void* buffer, UINT count) {
    DosHandle* handle = handle_get(file);
    if (handle == nullptr)
        return 0xFFFF;
    if (!handle->readable || (buffer == nullptr && count > 0)) {
        errno = handle->readable ? EINVAL : EBADF;
        return 0xFFFF;
    }
    // A file read while it is written reads what was written.
    gather_flush(*handle);
    // DOS gives the whole count unless the file ends; a host read may stop short of it (a
    // network or FUSE file system, a signal), so the read goes on until the count or the end.
    auto* bytes = static_cast<unsigned char*>(buffer);
    uint64_t done = 0;
    bool at_end = false;
    while (done < count) {
        const int64_t got = hostfs::read(handle->fd, bytes + done, fault_read_limit(count - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            handle->position += static_cast<int64_t>(done);
            return 0xFFFF;
        }
        if (got == 0) {
            at_end = true;
            break;
        }
        done += static_cast<uint64_t>(got);
    }
    handle->position += static_cast<int64_t>(done);
    // A short read found the end where it is now; the next end test must see it.
    if (at_end)
        handle_length(*handle);
    handle->length = std::max(handle->length, handle->position);
    return static_cast<UINT>(done);
}

UINT _lwrite(HFILE file, const void* buffer, UINT count) {
    DosHandle* handle = handle_get(file);
    if (handle == nullptr)
        return 0xFFFF;
    if (buffer == nullptr && count > 0) {
        errno = EINVAL;
        return 0xFFFF;
    }
    const int64_t wrote = handle_write(*handle, buffer, count);
    return wrote < 0 ? 0xFFFF : static_cast<UINT>(wrote);
}

LONG _llseek(HFILE file, LONG offset, int origin) {
    DosHandle* handle = handle_get(file);
    if (handle == nullptr)
        return -1;
    int64_t base = 0;
    if (origin == 1)
        base = handle->position;
    else if (origin == 2)
        base = handle_length(*handle);
    else if (origin != 0)
        base = -1;
    const int64_t target = base + offset;
    if (base < 0 || target < 0 || target > dos_file_limit) {
        errno = EINVAL;
        return -1;
    }
    // Gathered bytes go out where the descriptor stands before it moves.
    gather_flush(*handle);
    if (hostfs::seek(handle->fd, target, 0) < 0)
        return -1;
    handle->position = target;
    return static_cast<LONG>(target);
}

HFILE _lclose(HFILE file) {
    return handle_close(file) ? 0 : HFILE_ERROR;
}
