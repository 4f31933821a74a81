// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of a directory that a DOS pattern ("a:\sf*.*", "*.*") selects.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct DosMatch {
    std::string dos;       // 8.3 name, upper case; ".." for the parent
    std::string host_path; // "" for "..", and when not asked for
    bool directory = false;
};

struct DosSearchKinds {
    bool files = true;
    bool directories = false;
    bool parent = false;     // ".." when the pattern selects it and the directory is no root
    bool host_paths = false; // fill DosMatch::host_path
};
// Matches in order of their 8.3 names. False with errno when the pattern's directory cannot be
// found or read.
bool dos_search(const char* pattern, const DosSearchKinds& kinds, std::vector<DosMatch>* out);
// The same matches, only their 8.3 names and kinds, handed to take in the same order after expect
// was told how many there can be at most: a search not kept from before makes no list of them.
bool dos_search_names(const char* pattern, const DosSearchKinds& kinds,
                      const std::function<void(size_t most)>& expect,
                      const std::function<void(const std::string& dos, bool directory)>& take);
// Forgets every search that find first began and find next has not finished.
void dos_forget_searches();
