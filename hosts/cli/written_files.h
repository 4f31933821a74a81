// SPDX-License-Identifier: GPL-3.0-or-later
// Which files a job created or changed: the watched directories are looked at before and after
// it, and every file that is new or whose size, time or identity moved is reported with its
// SHA-256.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "hosts/cli/cli_job.h"

struct FileStamp {
    int64_t size = 0;
    int64_t mtime_ns = 0;
    uint64_t inode = 0;
};
// One directory's regular files by host name.
using DirSnapshot = std::map<std::string, FileStamp>;

// The regular files of each watched directory, in the order of job.watched.
std::vector<DirSnapshot> snapshot_watched(const Job& job);
// Adds to job.files what changed since before.
void collect_written(const std::vector<DirSnapshot>& before, Job* job);
// The SHA-256 of a file as 64 hexadecimal digits; "" when it cannot be read.
std::string sha256_of_file(const std::string& path);
