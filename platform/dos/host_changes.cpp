// SPDX-License-Identifier: GPL-3.0-or-later
// Files a host adds to or takes from a directory itself, told to the layer so that its table of
// the directory stays trusted.
#include "platform/dos/dir_table.h"
#include "platform/host_services.h"

void dos_host_added(const std::string& host_dir, const std::string& host) {
    dir_table_added(host_dir, host, false);
}

void dos_host_removed(const std::string& host_dir, const std::string& host) {
    dir_table_removed(host_dir, host);
}

void dos_host_owns_dir(const std::string& host_dir, bool owns) {
    dir_table_owned(host_dir, owns);
}
