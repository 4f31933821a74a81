// The cartridge checksum computed over ROM data.
#pragma once

#include <cstdint>
#include <span>

namespace romid {

// The 16-bit sum of all bytes. A size that is not a power of two counts as if mirrored up to
// the next power of two: the part above the largest power of two below the size is repeated
// until it fills that power of two, and that part is itself counted the same way.
std::uint16_t rom_checksum(std::span<const std::uint8_t> rom);

} // namespace romid
