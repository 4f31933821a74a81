// SPDX-License-Identifier: GPL-3.0-or-later
// A patch made between two byte strings, applied to the first, gives the second byte for byte,
// over random pairs of the kinds of change that ROM hacks make.
#include <gtest/gtest.h>

#include <random>

#include "patches/apply_patch.h"
#include "patches/bps.h"
#include "patches/ips.h"

namespace {

using patches::Bytes;

Bytes random_bytes(std::mt19937& rng, std::size_t n, int alphabet) {
    std::uniform_int_distribution<int> byte(0, alphabet - 1);
    Bytes b(n);
    for (auto& v : b) {
        v = static_cast<uint8_t>(byte(rng));
    }
    return b;
}

// original changed in one of several ways, chosen by kind.
Bytes changed(std::mt19937& rng, const Bytes& original, int kind) {
    Bytes m = original;
    std::uniform_int_distribution<std::size_t> at(0, original.empty() ? 0 : original.size() - 1);
    switch (kind) {
    case 0: // scattered bytes
        for (int i = 0; i < 20 && !m.empty(); ++i) {
            m[at(rng)] = static_cast<uint8_t>(rng());
        }
        break;
    case 1: // a long run of one byte, as blanked areas are
        if (!m.empty()) {
            const std::size_t from = at(rng);
            std::fill(m.begin() + static_cast<std::ptrdiff_t>(from),
                      m.begin() + static_cast<std::ptrdiff_t>(std::min(m.size(), from + 300)),
                      0xFF);
        }
        break;
    case 2: { // bytes inserted, shifting the rest
        const Bytes added = random_bytes(rng, 50, 256);
        m.insert(m.begin() + static_cast<std::ptrdiff_t>(original.empty() ? 0 : at(rng)),
                 added.begin(), added.end());
        break;
    }
    case 3: // cut short
        m.resize(m.size() / 2);
        break;
    case 4: { // grown, as an expanded ROM is
        const Bytes added = random_bytes(rng, 700, 4);
        m.insert(m.end(), added.begin(), added.end());
        break;
    }
    case 5: // a block moved elsewhere
        if (m.size() > 200) {
            std::rotate(m.begin(), m.begin() + 100, m.end());
        }
        break;
    default: // unchanged
        break;
    }
    return m;
}

TEST(MadePatch, AppliedToTheOriginalGivesTheModifiedByteForByte) {
    std::mt19937 rng(20260101);
    for (int round = 0; round < 300; ++round) {
        const std::size_t size = round % 10 == 0 ? 0 : rng() % 5000;
        const Bytes original = random_bytes(rng, size, round % 3 == 0 ? 3 : 256);
        const int kind = round % 7;
        const Bytes modified = changed(rng, original, kind);
        for (const auto format : {patches::PatchFormat::ips, patches::PatchFormat::bps}) {
            const auto patch = patches::make_patch(format, original, modified);
            ASSERT_TRUE(patch) << patch.error;
            const auto back = format == patches::PatchFormat::ips
                                  ? patches::apply_ips(original, *patch.value)
                                  : patches::apply_bps(original, *patch.value);
            ASSERT_TRUE(back) << patches::patch_format_name(format) << " round " << round
                              << " kind " << kind << ": " << back.error;
            ASSERT_EQ(*back.value, modified)
                << patches::patch_format_name(format) << " round " << round << " kind " << kind;
        }
    }
}

TEST(MadePatch, BpsCopiesMovedDataInsteadOfCarryingIt) {
    std::mt19937 rng(7);
    const Bytes original = random_bytes(rng, 100000, 256);
    Bytes modified(original.begin() + 5000, original.end());
    modified.insert(modified.end(), original.begin(), original.begin() + 5000);
    const Bytes patch = patches::make_bps(original, modified);
    EXPECT_LT(patch.size(), 200u);
}

} // namespace
