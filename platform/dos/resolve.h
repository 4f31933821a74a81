// SPDX-License-Identifier: GPL-3.0-or-later
// From DOS names to host paths: drive letters, '\' or '/' between names, "." and "..", each
// name looked up in its directory's table without regard to case. A directory on the way is
// reached only by a valid 8.3 name; the last name may also be a file's host name.
#pragma once

#include <string>
#include <vector>

#include "platform/dos/drive_state.h"
#include "platform/host_services.h"

// Longer names fit no DOS buffer.
inline constexpr size_t dos_name_limit = 127;

struct DosPlace {
    char drive = 0; // lower case
    const Drive* root = nullptr;
    std::vector<std::string> dirs; // host names of the directory, below the drive's root
    std::string leaf;              // the last name as typed; "" when the name is a directory
};

// Splits a name into the directory it lies in (which must exist) and its last name. With
// leaf_allowed false, or when the name ends in a separator, ".", or "..", the whole name is
// the directory. False with errno (ENOENT, ENAMETOOLONG, EINVAL) when it cannot be followed.
bool dos_resolve(const char* name, bool leaf_allowed, DosPlace* place);
std::string dos_host_dir(const DosPlace& place);
// "C:\TMP\WORK" for a drive and the host names of a directory on it.
std::string dos_dir_text(char drive, const std::vector<std::string>& dirs);
