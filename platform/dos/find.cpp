// SPDX-License-Identifier: GPL-3.0-or-later
// Find first and find next: one 8.3 name a call from a snapshot of the matching entries.
#include <cerrno>
#include <cstring>
#include <map>

#include "platform/dos.h"
#include "platform/dos/gathered_writes.h"
#include "platform/dos/host_fs.h"
#include "platform/dos/search.h"

namespace {

struct OpenSearch {
    std::vector<DosMatch> matches;
};

// Searches that a program left unfinished are dropped, oldest first, past this many.
constexpr size_t open_search_limit = 16;

std::map<uint32_t, OpenSearch>& searches() {
    static std::map<uint32_t, OpenSearch> open;
    return open;
}

uint32_t next_search_number() {
    static uint32_t number = 0;
    if (++number == 0)
        number = 1;
    return number;
}

// DOS error codes that the calls return.
constexpr unsigned no_such_path = 3;
constexpr unsigned no_more_files = 18;

} // namespace

namespace dos {

// Gives the next match that still exists, or releases the search.
static unsigned give_next(find_t* found) {
    auto& open = searches();
    auto search = open.find(found->search);
    if (search == open.end()) {
        found->search = 0;
        errno = ENOENT;
        return no_more_files;
    }
    std::vector<DosMatch>& matches = search->second.matches;
    // A file being written is listed with the size written so far.
    gather_flush_all();
    while (found->next < matches.size()) {
        const DosMatch& match = matches[found->next++];
        hostfs::Status st;
        if (!match.host_path.empty() && !hostfs::status(match.host_path, &st))
            continue; // gone since the search began
        found->attrib = static_cast<BYTE>(match.directory ? A_SUBDIR : A_NORMAL);
        found->size = 0;
        if (!match.directory) {
            if (!st.owner_writable)
                found->attrib |= A_RDONLY;
            found->size = static_cast<uint32_t>(st.size);
        }
        std::memset(found->name, 0, sizeof found->name);
        std::strncpy(found->name, match.dos.c_str(), sizeof found->name - 1);
        return 0;
    }
    open.erase(search);
    found->search = 0;
    errno = ENOENT;
    return no_more_files;
}

unsigned _dos_findfirst(const char* pattern, unsigned attributes, find_t* found) {
    if (found == nullptr) {
        errno = EINVAL;
        return no_such_path;
    }
    found->search = 0;
    found->next = 0;
    OpenSearch search;
    DosSearchKinds kinds;
    kinds.directories = (attributes & A_SUBDIR) != 0;
    kinds.parent = true;
    kinds.host_paths = true;
    if (!dos_search(pattern, kinds, &search.matches))
        return no_such_path;
    auto& open = searches();
    if (open.size() >= open_search_limit)
        open.erase(open.begin());
    found->search = next_search_number();
    open[found->search] = std::move(search);
    return give_next(found);
}

unsigned _dos_findnext(find_t* found) {
    if (found == nullptr || found->search == 0) {
        errno = ENOENT;
        return no_more_files;
    }
    return give_next(found);
}

} // namespace dos

void dos_forget_searches() {
    searches().clear();
}
