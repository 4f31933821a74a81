// SPDX-License-Identifier: GPL-3.0-or-later
// Sorting names eight bytes at a time gives byte order: names that agree past eight bytes, that
// end exactly where a chunk ends, that begin one another, bytes above 0x7F, and equal names in
// the order they came when the sort is stable.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/dos/name_sort.h"

namespace {

// The positions of names in the order the sort gives, and in byte order as std::stable_sort
// of the strings gives it.
std::vector<uint32_t> sorted_by_chunks(const std::vector<std::string>& names, bool stable) {
    std::vector<uint32_t> order(names.size());
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    sort_by_name(
        order, [&](uint32_t i) { return std::string_view(names[i]); }, stable);
    return order;
}

std::vector<uint32_t> sorted_plainly(const std::vector<std::string>& names) {
    std::vector<uint32_t> order(names.size());
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return names[a] < names[b]; });
    return order;
}

std::vector<std::string> names_of(const std::vector<std::string>& names,
                                  const std::vector<uint32_t>& order) {
    std::vector<std::string> out;
    for (uint32_t i : order)
        out.push_back(names[i]);
    return out;
}

TEST(NameSort, GivesByteOrderWhereNamesAgreeForLongOrEndAtAChunk) {
    const std::vector<std::string> names = {
        "Super Game Number 000002 (Europe).smc",
        "Super Game Number 000001 (Europe).smc",
        "Super Game Number 000001 (Europe).sm",
        "Super Ga",  // ends where the first chunk ends
        "Super Gam", // one byte into the second
        "Super G",
        "SUPER GAME",
        "Super Game Number 000001 (Europe).smc1",
        "SF000000.078",
        "sf000000.078",
        "\xE9t\xE9.smc", // bytes above 0x7F sort after every ASCII byte
        "zz",
        "a",
        "ABCDEFGHABCDEFGH", // two whole chunks, then the longer one
        "ABCDEFGHABCDEFGHA",
        "ABCDEFGHABCDEFG",
    };
    EXPECT_EQ(names_of(names, sorted_by_chunks(names, false)),
              names_of(names, sorted_plainly(names)));
    EXPECT_EQ(names_of(names, sorted_by_chunks(names, true)),
              names_of(names, sorted_plainly(names)));
}

TEST(NameSort, StableKeepsEqualNamesInTheOrderGiven) {
    // Equal names of every length about a chunk's end, among others.
    std::vector<std::string> names;
    for (const char* name : {"GAME.SMC", "GAME.SM", "GAME.SMC1", "A", "", "GAME.SMC"})
        for (int copy = 0; copy < 3; ++copy)
            names.push_back(name);
    std::reverse(names.begin(), names.end());
    EXPECT_EQ(sorted_by_chunks(names, true), sorted_plainly(names));
}

TEST(NameSort, AgreesWithPlainSortingOnManyNamesSharingBeginnings) {
    std::mt19937 random(22);
    const std::string alphabet = "aAbB.~ \x7F\x80\xFF";
    std::vector<std::string> names;
    for (int i = 0; i < 20000; ++i) {
        std::string name(std::uniform_int_distribution<size_t>(0, 26)(random), 'x');
        // A shared beginning of up to 24 bytes, then a few bytes that tell names apart.
        const size_t shared = std::uniform_int_distribution<size_t>(0, name.size())(random);
        for (size_t k = shared; k < name.size(); ++k)
            name[k] =
                alphabet[std::uniform_int_distribution<size_t>(0, 2)(random) == 0
                             ? std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(random)
                             : 0];
        names.push_back(name);
    }
    EXPECT_EQ(sorted_by_chunks(names, true), sorted_plainly(names));
    EXPECT_EQ(names_of(names, sorted_by_chunks(names, false)),
              names_of(names, sorted_plainly(names)));
}

} // namespace
