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

// Hands each match to take in order of 8.3 names: its name, its entry (nullptr for ".."), and
// whether it is a directory.
template <class Take>
void each_match(const DirTable& table, const std::string& leaf, const DosSearchKinds& asked,
                Take take) {
    const DosWildcard wildcard(leaf.empty() ? "*.*" : leaf);
    const std::string parent = "..";
    bool parent_due = asked.parent && wildcard.matches(parent);
    table.each_by_dos_name([&](const DirEntry& entry) {
        if (parent_due && entry.dos > parent) {
            take(parent, nullptr, true);
            parent_due = false;
        }
        if (!(entry.directory ? asked.directories : asked.files) || !wildcard.matches(entry.dos))
            return;
        take(entry.dos, &entry, entry.directory);
    });
    if (parent_due)
        take(parent, nullptr, true);
}

// A search under way: where it looks, and the search made before like it, if any.
struct Search {
    std::string host_dir;
    std::string leaf;
    const DirTable* table = nullptr;
    DosSearchKinds asked;
    Recent* recent = nullptr;
};

bool begin_search(const char* pattern, const DosSearchKinds& kinds, Search* search) {
    DosPlace place;
    if (!dos_resolve(pattern != nullptr && pattern[0] != '\0' ? pattern : "*.*", true, &place))
        return false;
    search->host_dir = dos_host_dir(place);
    search->table = dir_table(search->host_dir);
    if (search->table == nullptr)
        return false;
    search->leaf = place.leaf;
    // ".." is listed unless the place is a drive's root, which two places of one host
    // directory may differ in.
    search->asked = kinds;
    search->asked.parent = kinds.parent && kinds.directories && !place.dirs.empty();
    search->recent =
        recent_search(search->host_dir, search->leaf, search->asked, search->table->version());
    return true;
}

void find_matches(const Search& search, std::vector<DosMatch>* out) {
    out->reserve(search.table->size() + 1);
    each_match(*search.table, search.leaf, search.asked,
               [&](const std::string& dos, const DirEntry* entry, bool directory) {
                   out->push_back({dos,
                                   search.asked.host_paths && entry != nullptr
                                       ? host_child(search.host_dir, entry->host)
                                       : "",
                                   directory});
               });
}

// The first search of its kind is noted, the second kept for those that follow.
void remember(Search& search, const std::vector<DosMatch>& found) {
    if (search.recent == nullptr) {
        note_search(search.host_dir, search.leaf, search.asked, search.table->version());
    } else if (found.size() <= MAX_KEPT) {
        search.recent->matches = found;
        search.recent->kept = true;
    }
}

} // namespace

bool dos_search(const char* pattern, const DosSearchKinds& kinds, std::vector<DosMatch>* out) {
    out->clear();
    Search search;
    if (!begin_search(pattern, kinds, &search))
        return false;
    if (search.recent != nullptr && search.recent->kept) {
        *out = search.recent->matches;
        return true;
    }
    find_matches(search, out);
    remember(search, *out);
    return true;
}

bool dos_search_names(const char* pattern, const DosSearchKinds& kinds,
                      const std::function<void(size_t most)>& expect,
                      const std::function<void(const std::string& dos, bool directory)>& take) {
    Search search;
    if (!begin_search(pattern, kinds, &search))
        return false;
    if (search.recent == nullptr) {
        // A first search keeps nothing: the names go straight from the table.
        expect(search.table->size() + 1);
        each_match(
            *search.table, search.leaf, search.asked,
            [&](const std::string& dos, const DirEntry*, bool directory) { take(dos, directory); });
        remember(search, {});
        return true;
    }
    std::vector<DosMatch> found;
    if (search.recent->kept) {
        found = search.recent->matches;
    } else {
        find_matches(search, &found);
        remember(search, found);
    }
    expect(found.size());
    for (const DosMatch& match : found)
        take(match.dos, match.directory);
    return true;
}
