// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and creating files by DOS name, the one path under _lopen, _lcreat, OpenFile and open.
#include <cerrno>

#include "platform/dos/dir_table.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/gathered_writes.h"
#include "platform/dos/handles.h"
#include "platform/dos/held_files.h"
#include "platform/dos/host_faults.h"
#include "platform/dos/image_drive.h"
#include "platform/dos/resolve.h"

static std::string full_dos_path(const DosPlace& place, const std::string& host_dir,
                                 const std::string& host) {
    std::string text = dos_dir_text(place.drive, place.dirs);
    if (text.back() != '\\')
        text += '\\';
    const std::string dos = dos_name_in(host_dir, host);
    return text + (dos.empty() ? dos_upper(host) : dos);
}

// An existing file that DOS would keep from being written: its read-only attribute is set.
static bool write_protected(const std::string& path) {
    hostfs::Status st;
    return hostfs::status(path, &st) && !st.owner_writable;
}

int dos_open_file(const char* name, const DosOpen& how, std::string* full_path) {
    // The file may be one that is being written: its length and bytes as written so far.
    gather_flush_all();
    DosPlace place;
    if (!dos_resolve(name, true, &place))
        return -1;
    if (place.leaf.empty()) {
        errno = EISDIR;
        return -1;
    }
    const std::string host_dir = dos_host_dir(place);
    const DirTable* table = dir_table(host_dir);
    if (table == nullptr)
        return -1;
    const DirEntry* entry = table->find(place.leaf);
    const bool writing = how.access != hostfs::Access::read || how.truncate;
    std::string host;
    if (entry != nullptr) {
        if (how.create && how.exclusive) {
            errno = EEXIST;
            return -1;
        }
        if (entry->directory) {
            errno = EISDIR;
            return -1;
        }
        host = entry->host;
        if (writing && write_protected(host_child(host_dir, host))) {
            errno = EACCES;
            return -1;
        }
    } else {
        if (!how.create || !dos_creatable_name(place.leaf)) {
            // A file removed behind the program's back may be one whose descriptor is kept:
            // its space is freed now that the program finds it gone.
            dos_files_release();
            errno = ENOENT;
            return -1;
        }
        host = place.leaf;
    }
    const std::string host_path = host_child(host_dir, host);
    if (entry != nullptr && fault_open_now(host))
        return -1;
    // A file only read may be one the program closed a moment ago: its descriptor was kept. Not
    // on a medium that can be taken out, which an open descriptor would keep from unmounting.
    const bool keepable = entry != nullptr && how.access == hostfs::Access::read && !how.create &&
                          !how.truncate && !how.append && place.root != nullptr &&
                          !drive_removable(*place.root);
    hostfs::Status st;
    const int kept = keepable ? held_take(host_path, &st) : -1;
    const int fd = kept >= 0 ? kept : hostfs::open_file(host_path, how, &st);
    if (fd < 0)
        return -1;
    if (kept < 0 && !image_drive_opened(fd, host_path, how.access != hostfs::Access::read,
                                        entry == nullptr, how.truncate)) {
        const int error = errno;
        hostfs::close(fd);
        if (entry == nullptr)
            hostfs::remove_file(host_path);
        errno = error;
        return -1;
    }
    if (entry == nullptr)
        dir_table_added(host_dir, host, false);
    const int64_t length = st.size; // as opened, or as looked at when kept
    if (length > dos_file_limit) {
        hostfs::close(fd);
        errno = EFBIG;
        return -1;
    }
    held_opened(fd, host_path, st, keepable && length >= 0 && !image_drive_file(fd));
    DosHandle handle;
    handle.fd = fd;
    handle.length = length < 0 ? 0 : length;
    handle.device = length < 0 ? 0 : st.device;
    handle.inode = length < 0 ? 0 : st.inode;
    handle.readable = how.access != hostfs::Access::write;
    handle.writable = how.access != hostfs::Access::read;
    handle.append = how.append;
    handle.sync_on_close = handle.writable && place.root != nullptr && drive_removable(*place.root);
    const int number = handle_add(handle);
    if (number >= 0 && full_path != nullptr)
        *full_path = full_dos_path(place, host_dir, host);
    return number;
}
