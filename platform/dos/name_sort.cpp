// SPDX-License-Identifier: GPL-3.0-or-later
// Sorting names in byte order eight bytes at a time.
#include "platform/dos/name_sort.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// How many names ahead of the one read are fetched: enough to cover a trip to memory.
constexpr ptrdiff_t names_fetched_ahead = 16;

// The name's eight bytes from depth on as a number that orders as the bytes do; bytes past its
// end count as 0, below any byte a name holds, so a name sorts before the longer ones it begins.
uint64_t chunk_at(const NameToSort& name, size_t depth) {
    if (depth >= name.size)
        return 0;
    unsigned char bytes[8] = {};
    std::memcpy(bytes, name.data + depth, std::min<size_t>(8, name.size - depth));
    uint64_t chunk = 0;
    for (unsigned char b : bytes)
        chunk = (chunk << 8) | b;
    return chunk;
}

// Sorts [first, last), whose names agree in their first depth bytes.
void sort_from(NameToSort* first, NameToSort* last, size_t depth, bool stable) {
    bool all_alike = true;
    for (NameToSort* n = first; n != last; ++n) {
        // The names lie in no order of theirs: each is fetched a few ahead of its chunk.
        if (last - n > names_fetched_ahead) {
            const NameToSort& ahead = n[names_fetched_ahead];
            __builtin_prefetch(ahead.data + std::min<size_t>(depth, ahead.size));
        }
        n->chunk = chunk_at(*n, depth);
        all_alike = all_alike && n->chunk == first->chunk;
    }
    if (!all_alike) {
        const auto chunk_less = [](const NameToSort& a, const NameToSort& b) {
            return a.chunk < b.chunk;
        };
        if (stable)
            std::stable_sort(first, last, chunk_less);
        else
            std::sort(first, last, chunk_less);
    }
    // Names alike so far go on being compared past these bytes, unless they ended within them:
    // then they are equal, and stay in the order they have.
    for (NameToSort* run = first; run != last;) {
        NameToSort* end = run + 1;
        while (end != last && end->chunk == run->chunk)
            ++end;
        if (end - run > 1 && (run->chunk & 0xFFu) != 0)
            sort_from(run, end, depth + 8, stable);
        run = end;
    }
}

} // namespace

void sort_names(std::vector<NameToSort>& names, bool stable) {
    sort_from(names.data(), names.data() + names.size(), 0, stable);
}
