// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of a directory that a DOS pattern ("a:\sf*.*", "*.*") selects.
#include "platform/dos/search.h"

#include <array>
#include <cstdint>

#include "platform/dos/dir_table.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/resolve.h"

namespace {

// A search made before, and what it found. A dialog's file list is filled again after every
// command, each time with two searches of the same directory (its files, then its
// subdirectories): while the directory's table is unchanged, the matches are copied from here.
// They are kept from the second search of a kind on, so that a directory searched once (or read
// afresh each time) costs no copy.
struct Recent {
    std::string host_dir;
    std::string leaf;
    DosSearchKinds kinds;
    uint64_t version = 0; // of the table; 0 for none
    bool kept = false;    // matches holds what the search found
    std::vector<DosMatch> matches;
};

// No more matches are kept than a list box can hold.
constexpr size_t MAX_KEPT = 32767;

std::array<Recent, 4>& recent_searches() {
    static std::array<Recent, 4> recent;
    return recent;
}

bool same_kinds(const DosSearchKinds& a, const DosSearchKinds& b) {
    return a.files == b.files && a.directories == b.directories && a.parent == b.parent &&
           a.host_paths == b.host_paths;
}

Recent* recent_search(const std::string& host_dir, const std::string& leaf,
                      const DosSearchKinds& kinds, uint64_t version) {
    for (Recent& r : recent_searches()) {
        if (r.version == version && same_kinds(r.kinds, kinds) && r.leaf == leaf &&
            r.host_dir == host_dir)
            return &r;
    }
    return nullptr;
}

// The search is remembered in the place of the one made longest ago.
void note_search(const std::string& host_dir, const std::string& leaf, const DosSearchKinds& kinds,
                 uint64_t version) {
    static size_t next = 0;
    Recent& r = recent_searches()[next];
    next = (next + 1) % recent_searches().size();
    r.host_dir = host_dir;
    r.leaf = leaf;
    r.kinds = kinds;
    r.version = version;
    r.kept = false;
    r.matches.clear();
}

} // namespace

bool dos_search(const char* pattern, const DosSearchKinds& kinds, std::vector<DosMatch>* out) {
    out->clear();
    DosPlace place;
    if (!dos_resolve(pattern != nullptr && pattern[0] != '\0' ? pattern : "*.*", true, &place))
        return false;
    const std::string host_dir = dos_host_dir(place);
    const DirTable* table = dir_table(host_dir);
    if (table == nullptr)
        return false;
    // ".." is listed unless the place is a drive's root, which two places of one host
    // directory may differ in.
    DosSearchKinds asked = kinds;
    asked.parent = kinds.parent && kinds.directories && !place.dirs.empty();
    Recent* recent = recent_search(host_dir, place.leaf, asked, table->version());
    if (recent != nullptr && recent->kept) {
        *out = recent->matches;
        return true;
    }
    const DosWildcard wildcard(place.leaf.empty() ? "*.*" : place.leaf);
    out->reserve(table->size() + 1);
    bool parent_due = asked.parent && wildcard.matches("..");
    table->each_by_dos_name([&](const DirEntry& entry) {
        if (parent_due && entry.dos > "..") {
            out->push_back({"..", "", true});
            parent_due = false;
        }
        if (!(entry.directory ? kinds.directories : kinds.files) || !wildcard.matches(entry.dos))
            return;
        out->push_back(
            {entry.dos, kinds.host_paths ? host_child(host_dir, entry.host) : "", entry.directory});
    });
    if (parent_due)
        out->push_back({"..", "", true});
    if (recent == nullptr) {
        note_search(host_dir, place.leaf, asked, table->version());
    } else if (out->size() <= MAX_KEPT) {
        recent->matches = *out;
        recent->kept = true;
    }
    return true;
}
