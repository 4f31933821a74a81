// SPDX-License-Identifier: GPL-3.0-or-later
// LB_DIR's view of a directory.
#include "platform/dos/listing.h"

#include "platform/dos/search.h"

std::vector<DosDirEntry> dos_list(const char* pattern, bool files, bool directories) {
    std::vector<DosMatch> matches;
    std::vector<DosDirEntry> entries;
    DosSearchKinds kinds;
    kinds.files = files;
    kinds.directories = directories;
    kinds.parent = true;
    if (!dos_search(pattern, kinds, &matches))
        return entries;
    entries.reserve(matches.size());
    for (DosMatch& match : matches)
        entries.push_back({std::move(match.dos), match.directory});
    return entries;
}
