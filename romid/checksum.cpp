// The usual checksum rule, with the mirroring that cartridges of odd sizes see on the bus.
#include "romid/checksum.h"

#include <bit>

namespace romid {

namespace {

// The plain sum, kept modulo 2^16.
std::uint32_t plain_sum(std::span<const std::uint8_t> bytes) {
    std::uint32_t sum = 0;
    for (const std::uint8_t b : bytes) {
        sum = (sum + b) & 0xFFFF;
    }
    return sum;
}

// The sum of bytes as if mirrored up to std::bit_ceil(bytes.size()).
std::uint32_t mirrored_sum(std::span<const std::uint8_t> bytes) {
    const std::size_t size = bytes.size();
    if (size == 0 || std::has_single_bit(size)) {
        return plain_sum(bytes);
    }
    const std::size_t low = std::bit_floor(size);
    const std::span<const std::uint8_t> rest = bytes.subspan(low);
    // The rest, mirrored to its own power of two, repeats until it fills another `low` bytes.
    const std::size_t repeats = low / std::bit_ceil(rest.size());
    const std::uint32_t rest_sum = mirrored_sum(rest);
    return (plain_sum(bytes.first(low)) + rest_sum * static_cast<std::uint32_t>(repeats & 0xFFFF)) &
           0xFFFF;
}

} // namespace

std::uint16_t rom_checksum(std::span<const std::uint8_t> rom) {
    return static_cast<std::uint16_t>(mirrored_sum(rom));
}

} // namespace romid
