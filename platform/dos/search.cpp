// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of a directory that a DOS pattern ("a:\sf*.*", "*.*") selects.
#include "platform/dos/search.h"

#include "platform/dos/dir_table.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/resolve.h"

bool dos_search(const char* pattern, const DosSearchKinds& kinds, std::vector<DosMatch>* out) {
    out->clear();
    DosPlace place;
    if (!dos_resolve(pattern != nullptr && pattern[0] != '\0' ? pattern : "*.*", true, &place))
        return false;
    const DosWildcard wildcard(place.leaf.empty() ? "*.*" : place.leaf);
    const std::string host_dir = dos_host_dir(place);
    const DirTable* table = dir_table(host_dir);
    if (table == nullptr)
        return false;
    const std::vector<const DirEntry*> entries = table->by_dos_name();
    out->reserve(entries.size() + 1);
    bool parent_due =
        kinds.directories && kinds.parent && !place.dirs.empty() && wildcard.matches("..");
    for (const DirEntry* entry : entries) {
        if (parent_due && entry->dos > "..") {
            out->push_back({"..", "", true});
            parent_due = false;
        }
        if (!(entry->directory ? kinds.directories : kinds.files) || !wildcard.matches(entry->dos))
            continue;
        out->push_back({entry->dos, kinds.host_paths ? host_child(host_dir, entry->host) : "",
                        entry->directory});
    }
    if (parent_due)
        out->push_back({"..", "", true});
    return true;
}
