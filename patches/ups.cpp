// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and applying UPS patches.
#include "patches/ups.h"

#include <algorithm>
#include <string>

#include "patches/crc32.h"
#include "patches/varint.h"

namespace patches {

namespace {

// Checks UPS patches and applies them to a source held in memory. read_header comes first for both
// public calls: it tests the magic, the smallest size and the patch's own CRC32 before any field
// is used, and notes where the hunks begin. apply_ups then reads again from the start, skips to
// that place and XORs the hunks into a resized copy of the source. The target's CRC32 decides at
// the end whether the result is handed out.
constexpr std::uint8_t MAGIC[] = {'U', 'P', 'S', '1'};
constexpr std::size_t FOOTER = 12;

template <typename T> Outcome<T> fail(const std::string& why) {
    return Outcome<T>::fail("UPS patch: " + why);
}

std::string at_byte(std::size_t at) {
    return " (at byte " + std::to_string(at) + ")";
}

struct Header {
    PatchEnds ends;
    std::size_t hunks_at;
};

Outcome<Header> read_header(ByteView patch) {
    if (!looks_like_ups(patch)) {
        return fail<Header>("it does not start with \"UPS1\"");
    }
    // One byte for each size is the least possible; this check also keeps the subtractions below
    // from wrapping.
    if (patch.size() < sizeof MAGIC + 2 + FOOTER) {
        return fail<Header>("it is too short to hold its sizes and CRC32s");
    }
    const std::size_t end = patch.size() - FOOTER;
    if (crc32_of(patch.first(patch.size() - 4)) != read_le32(patch, patch.size() - 4)) {
        return fail<Header>("its own CRC32 does not hold: it is damaged or cut short");
    }
    // The reader ends where the footer starts, so a damaged size cannot take CRC bytes for its
    // own.
    PatchReader in(patch, end);
    for (std::size_t i = 0; i < sizeof MAGIC; ++i) {
        in.byte();
    }
    const auto source_size = in.varint();
    const auto target_size = in.varint();
    if (!source_size || !target_size) {
        return fail<Header>("its sizes are cut short");
    }
    Header header{{*source_size, *target_size, read_le32(patch, end), read_le32(patch, end + 4)},
                  in.at()};
    return Outcome<Header>::ok(header);
}

} // namespace

bool looks_like_ups(ByteView patch) {
    return patch.size() >= sizeof MAGIC && std::equal(MAGIC, MAGIC + sizeof MAGIC, patch.begin());
}

Outcome<PatchEnds> ups_ends(ByteView patch) {
    Outcome<Header> header = read_header(patch);
    if (!header) {
        return Outcome<PatchEnds>::fail(header.error);
    }
    return Outcome<PatchEnds>::ok(header.value->ends);
}

Outcome<Bytes> apply_ups(ByteView source, ByteView patch, std::size_t max_bytes) {
    Outcome<Header> header = read_header(patch);
    if (!header) {
        return Outcome<Bytes>::fail(header.error);
    }
    const PatchEnds& ends = header.value->ends;
    if (ends.target_size > max_bytes) {
        return fail<Bytes>("its target of " + std::to_string(ends.target_size) +
                           " bytes is larger than any file this can write");
    }
    const auto target_size = static_cast<std::size_t>(ends.target_size);
    Bytes target(target_size, 0);
    // Bytes beyond the source stay zero, so XORing a hunk byte into them stores that byte itself.
    std::copy_n(source.begin(), std::min(source.size(), target_size), target.begin());
    PatchReader in(patch, patch.size() - FOOTER);
    while (in.at() < header.value->hunks_at) {
        in.byte();
    }
    std::uint64_t at = 0;
    while (!in.done()) {
        const std::size_t hunk = in.at();
        const auto skip = in.varint();
        if (!skip) {
            return fail<Bytes>("a hunk is cut short" + at_byte(hunk));
        }
        // The closing zero of a hunk that ran to the end leaves at one past target_size; the min
        // keeps the subtraction from wrapping then.
        if (*skip > target_size - std::min<std::uint64_t>(at, target_size)) {
            return fail<Bytes>("a hunk starts past the end of the target" + at_byte(hunk));
        }
        at += *skip;
        for (;;) {
            const auto x = in.byte();
            if (!x) {
                return fail<Bytes>("a hunk has no closing zero byte" + at_byte(hunk));
            }
            if (*x == 0) {
                // The closing zero stands for one unchanged byte. From at 4, a skip of 2 and the
                // bytes 03 00 change target[6], pass over target[7], and the next skip counts from
                // 8.
                ++at;
                break;
            }
            if (at >= target_size) {
                return fail<Bytes>("a hunk writes past the end of the target" + at_byte(hunk));
            }
            target[static_cast<std::size_t>(at)] ^= *x;
            ++at;
        }
    }
    // XOR gives some result for any source, so a wrong source shows up only here.
    if (crc32_of(target) != ends.target_crc32) {
        return fail<Bytes>("the result's CRC32 is not the one the patch gives for its target");
    }
    return Outcome<Bytes>::ok(std::move(target));
}

} // namespace patches
