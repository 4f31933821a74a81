// SPDX-License-Identifier: GPL-3.0-or-later
// The run-time library's DOS file calls.
#include <cerrno>
#include <climits>

#include "platform/dos.h"
#include "platform/dos/dir_table.h"
#include "platform/dos/gathered_writes.h"
#include "platform/dos/handles.h"
#include "platform/dos/image_drive.h"
#include "platform/dos/resolve.h"

namespace dos {

int open(const char* name, int flags, int permission) {
    DosOpen how;
    switch (flags & 3) {
    case O_RDONLY:
        how.access = hostfs::Access::read;
        break;
    case O_WRONLY:
        how.access = hostfs::Access::write;
        break;
    case O_RDWR:
        how.access = hostfs::Access::read_write;
        break;
    default:
        errno = EINVAL;
        return -1;
    }
    how.create = (flags & O_CREAT) != 0;
    how.exclusive = how.create && (flags & O_EXCL) != 0;
    how.truncate = (flags & O_TRUNC) != 0;
    how.append = (flags & O_APPEND) != 0;
    // A permission without S_IWRITE makes a read-only file, as on DOS; 0 means none was given.
    how.read_only_file = permission != 0 && (permission & S_IWRITE) == 0;
    // O_TEXT would translate line ends on DOS; here every file is binary.
    return dos_open_file(name, how);
}

int write(int handle, const void* buffer, unsigned count) {
    DosHandle* open = handle_get(handle);
    if (open == nullptr)
        return -1;
    if (buffer == nullptr && count > 0) {
        errno = EINVAL;
        return -1;
    }
    const unsigned capped = count > INT_MAX ? INT_MAX : count;
    return static_cast<int>(handle_write(*open, buffer, capped));
}

int eof(int handle) {
    DosHandle* open = handle_get(handle);
    if (open == nullptr)
        return -1;
    // Below the length last seen the file has more to read, unless another program cut it
    // short since; the read that then comes back short asks the host for the length again.
    if (open->position < open->length)
        return 0;
    const int64_t length = handle_length(*open);
    if (length < 0)
        return -1;
    return open->position == length ? 1 : 0;
}

int32_t filelength(int handle) {
    DosHandle* open = handle_get(handle);
    if (open == nullptr)
        return -1;
    const int64_t length = handle_length(*open);
    if (length > dos_file_limit) {
        errno = EFBIG;
        return -1;
    }
    return static_cast<int32_t>(length);
}

int remove(const char* name) {
    std::string path, host_dir, host;
    bool directory = false;
    // Nothing gathered for a file outlives its name.
    gather_flush_all();
    if (!dos_existing(name, &path, &host_dir, &host, &directory))
        return -1;
    if (directory) {
        errno = EISDIR;
        return -1;
    }
    // DOS keeps a read-only file from being deleted.
    hostfs::Status st;
    if (hostfs::status(path, &st) && !st.owner_writable) {
        errno = EACCES;
        return -1;
    }
    if (!image_drive_removing(path) || hostfs::remove_file(path) != 0)
        return -1;
    dir_table_removed(host_dir, host);
    return 0;
}

} // namespace dos
