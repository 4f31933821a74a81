// SPDX-License-Identifier: GPL-3.0-or-later
// The cartridge checksum computed over ROM data, whole or streamed in pieces.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace romid {

// The 16-bit sum of all bytes. A size that is not a power of two counts as if mirrored up to
// the next power of two: the part above the largest power of two below the size is repeated
// until it fills that power of two, and that part is itself counted the same way.
std::uint16_t rom_checksum(std::span<const std::uint8_t> rom);

// The same checksum over ROM data of a known size fed in any order, each run of bytes with its
// position in the ROM. Each range that the mirroring weighs alike is summed in a wide
// accumulator and masked only when the checksum is taken.
class ChecksumSum {
  public:
    explicit ChecksumSum(std::uint64_t rom_bytes);
    void add(std::uint64_t position, std::span<const std::uint8_t> bytes);
    std::uint16_t value() const;

  private:
    struct Range {
        std::uint64_t end;     // the range starts where the one before ends
        std::uint64_t repeats; // how often the ranges after this one count
        std::uint64_t sum;
    };
    std::vector<Range> ranges_;
};

} // namespace romid
