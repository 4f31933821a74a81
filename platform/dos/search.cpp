// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of a directory that a DOS pattern ("a:\sf*.*", "*.*") selects.
#include "platform/dos/search.h"

#include "platform/dos/dir_table.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/resolve.h"

bool dos_search_each(const char* pattern, const DosSearchKinds& kinds,
                     const std::function<void(size_t most)>& expect,
                     const std::function<void(const DosFound&)>& take) {
    DosPlace place;
    if (!dos_resolve(pattern != nullptr && pattern[0] != '\0' ? pattern : "*.*", true, &place))
        return false;
    const DosWildcard wildcard(place.leaf.empty() ? "*.*" : place.leaf);
    const std::string host_dir = dos_host_dir(place);
    const DirTable* table = dir_table(host_dir);
    if (table == nullptr)
        return false;
    expect(table->size() + 1);
    const std::string parent = "..";
    const std::string no_host;
    bool parent_due =
        kinds.directories && kinds.parent && !place.dirs.empty() && wildcard.matches(parent);
    table->each_by_dos_name([&](const DirEntry& entry) {
        if (parent_due && entry.dos > parent) {
            take({parent, host_dir, no_host, true});
            parent_due = false;
        }
        if ((entry.directory ? kinds.directories : kinds.files) && wildcard.matches(entry.dos))
            take({entry.dos, host_dir, entry.host, entry.directory});
    });
    if (parent_due)
        take({parent, host_dir, no_host, true});
    return true;
}

bool dos_search(const char* pattern, const DosSearchKinds& kinds, std::vector<DosMatch>* out) {
    out->clear();
    return dos_search_each(
        pattern, kinds, [&](size_t most) { out->reserve(most); },
        [&](const DosFound& found) {
            out->push_back({found.dos,
                            kinds.host_paths && !found.host.empty()
                                ? host_child(found.host_dir, found.host)
                                : "",
                            found.directory});
        });
}
