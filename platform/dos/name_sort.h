// SPDX-License-Identifier: GPL-3.0-or-later
// Sorting names in byte order eight bytes at a time: the bytes compared as numbers, read again
// further on only within a run of names that agree so far. Names that share a long beginning
// ("Super Game Number 001234 (Europe).smc") thus cost a few passes over numbers, not a string
// comparison each time two of them meet.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct NameToSort {
    uint64_t chunk; // eight of the name's bytes as a number: the sort's own
    const char* data;
    uint32_t size;
    uint32_t at; // the position the name stands for
};

// Sorts names in byte order; stable keeps equal names in the order given.
void sort_names(std::vector<NameToSort>& names, bool stable);

// Sorts positions by the names that name_of gives for them.
template <class NameOf>
void sort_by_name(std::vector<uint32_t>& order, NameOf name_of, bool stable) {
    std::vector<NameToSort> names;
    names.reserve(order.size());
    for (uint32_t at : order) {
        const std::string_view name = name_of(at);
        names.push_back({0, name.data(), static_cast<uint32_t>(name.size()), at});
    }
    sort_names(names, stable);
    for (size_t k = 0; k < names.size(); ++k)
        order[k] = names[k].at;
}
