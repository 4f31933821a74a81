// CRC32, SHA-1 and SHA-256 of ROM data, as lower-case hex.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace romid {

struct Hashes {
    std::uint32_t crc32;
    std::string crc32_hex; // 8 digits
    std::string sha1;      // 40 digits
    std::string sha256;    // 64 digits
};

Hashes hash_rom(std::span<const std::uint8_t> rom);
// Lower-case hex of the bytes, two digits each.
std::string to_hex(std::span<const std::uint8_t> bytes);

} // namespace romid
