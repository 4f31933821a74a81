// SPDX-License-Identifier: GPL-3.0-or-later
// LB_DIR's view of a directory.
#include "platform/dos/listing.h"

#include "platform/dos/search.h"

std::vector<DosDirEntry> dos_list(const char* pattern, bool files, bool directories) {
    std::vector<DosDirEntry> entries;
    DosSearchKinds kinds;
    kinds.files = files;
    kinds.directories = directories;
    kinds.parent = true;
    // The first callback only sets capacity, so its figure cannot change the result. Entries keep
    // the order in which the search hands them over; nothing is sorted here.
    dos_search_names(
        pattern, kinds, [&](size_t most) { entries.reserve(most); },
        [&](const std::string& dos, bool directory) {
            entries.push_back({dos, directory});
        });
    return entries;
}
