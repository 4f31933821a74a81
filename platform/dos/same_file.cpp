// SPDX-License-Identifier: GPL-3.0-or-later
// Whether two DOS names lead to one file, however each is written.
#include "platform/dos.h"
#include "platform/dos/dir_table.h"
#include "platform/dos/host_fs.h"
#include "platform/dos/resolve.h"

namespace {

// The host file an existing DOS name leads to; false when it leads to none.
bool host_status(const char* name, hostfs::Status* status) {
    DosPlace place;
    if (!dos_resolve(name, true, &place) || place.leaf.empty()) {
        return false;
    }
    const std::string host_dir = dos_host_dir(place);
    const DirTable* table = dir_table(host_dir);
    if (table == nullptr) {
        return false;
    }
    const DirEntry* entry = table->find(place.leaf);
    if (entry == nullptr) {
        return false;
    }
    return hostfs::status(host_child(host_dir, entry->host), status);
}

} // namespace

namespace dos {

int same_file(const char* first, const char* second) {
    hostfs::Status a;
    hostfs::Status b;
    if (!host_status(first, &a) || !host_status(second, &b)) {
        return 0;
    }
    return a.device == b.device && a.inode == b.inode ? 1 : 0;
}

} // namespace dos
