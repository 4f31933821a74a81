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
    // Straight from the directory's table, without a list of matches in between.
    if (!dos_search_each(
            pattern, kinds, [&](size_t most) { entries.reserve(most); },
            [&](const DosFound& found) {
                entries.push_back({found.dos, found.directory});
            }))
        entries.clear();
    return entries;
}
