// SPDX-License-Identifier: GPL-3.0-or-later
// Directory listing with DOS names, for the list boxes' LB_DIR.
#pragma once

#include <string>
#include <vector>

struct DosDirEntry {
    std::string name;
    bool directory;
};

// Entries of the directory named by the pattern's directory part (or the current directory of
// the current drive) whose 8.3 names match the pattern's wildcard: normal files when files,
// subdirectories (with ".." when not at a drive's root) when directories. Hidden names never
// appear. Names are 8.3, upper case, sorted by name.
std::vector<DosDirEntry> dos_list(const char* pattern, bool files, bool directories);
