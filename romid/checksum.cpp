// SPDX-License-Identifier: GPL-3.0-or-later
// The usual checksum rule, with the mirroring that cartridges of odd sizes see on the bus.
#include "romid/checksum.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace romid {

namespace {

// The plain sum of bytes, eight at a time: each 64-bit word adds its bytes in pairs into four
// 16-bit lanes, which hold the sums of 128 words before they are added up in 64 bits.
std::uint64_t plain_sum(std::span<const std::uint8_t> bytes) {
    constexpr std::uint64_t LOW_BYTES = 0x00FF00FF00FF00FFull;
    constexpr std::size_t WORDS_PER_RUN = 128;
    const std::uint8_t* at = bytes.data();
    std::size_t left = bytes.size();
    std::uint64_t total = 0;
    while (left >= 8) {
        std::uint64_t lanes = 0;
        for (std::size_t words = std::min(left / 8, WORDS_PER_RUN); words > 0; --words) {
            std::uint64_t word;
            std::memcpy(&word, at, sizeof word);
            lanes += (word & LOW_BYTES) + ((word >> 8) & LOW_BYTES);
            at += 8;
            left -= 8;
        }
        total +=
            (lanes & 0xFFFF) + ((lanes >> 16) & 0xFFFF) + ((lanes >> 32) & 0xFFFF) + (lanes >> 48);
    }
    for (; left > 0; --left) {
        total += *at++;
    }
    return total;
}

} // namespace

// The data splits into the largest power of two below its size, then the same rule over the
// rest, which is repeated until it fills another such power of two; a size that is a power of
// two (or zero) ends the split.
ChecksumSum::ChecksumSum(std::uint64_t rom_bytes) {
    std::uint64_t start = 0;
    std::uint64_t size = rom_bytes;
    while (size != 0 && !std::has_single_bit(size)) {
        const std::uint64_t low = std::bit_floor(size);
        const std::uint64_t rest = size - low;
        ranges_.push_back({start + low, low / std::bit_ceil(rest), 0});
        start += low;
        size = rest;
    }
    ranges_.push_back({start + size, 1, 0});
}

void ChecksumSum::add(std::uint64_t position, std::span<const std::uint8_t> bytes) {
    std::uint64_t start = 0;
    for (Range& range : ranges_) {
        if (bytes.empty()) {
            return;
        }
        if (position < range.end && position >= start) {
            const std::size_t n = static_cast<std::size_t>(
                std::min<std::uint64_t>(bytes.size(), range.end - position));
            range.sum += plain_sum(bytes.first(n));
            bytes = bytes.subspan(n);
            position += n;
        }
        start = range.end;
    }
}

std::uint16_t ChecksumSum::value() const {
    std::uint64_t total = 0;
    for (auto range = ranges_.rbegin(); range != ranges_.rend(); ++range) {
        total = (range->sum + total * (range->repeats & 0xFFFF)) & 0xFFFF;
    }
    return static_cast<std::uint16_t>(total);
}

std::uint16_t rom_checksum(std::span<const std::uint8_t> rom) {
    ChecksumSum sum(rom.size());
    sum.add(0, rom);
    return sum.value();
}

} // namespace romid
