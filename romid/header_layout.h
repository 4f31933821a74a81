// SPDX-License-Identifier: GPL-3.0-or-later
// Offsets of the fields inside the cartridge header, from its start.
#pragma once

#include <cstdint>

namespace romid {

inline constexpr std::uint32_t TITLE = 0x00;
inline constexpr std::uint32_t TITLE_BYTES = 21;
inline constexpr std::uint32_t MAP_MODE = 0x15;
inline constexpr std::uint32_t CARTRIDGE_TYPE = 0x16;
inline constexpr std::uint32_t ROM_SIZE = 0x17;
inline constexpr std::uint32_t RAM_SIZE = 0x18;
inline constexpr std::uint32_t REGION = 0x19;
inline constexpr std::uint32_t MAKER = 0x1A;
inline constexpr std::uint32_t VERSION = 0x1B;
inline constexpr std::uint32_t COMPLEMENT = 0x1C;   // 16-bit, little-endian
inline constexpr std::uint32_t CHECKSUM = 0x1E;     // 16-bit, little-endian
inline constexpr std::uint32_t RESET_VECTOR = 0x3C; // emulation-mode reset, 16-bit
// A maker byte of 0x33 says the two-letter maker code sits 16 bytes before the header.
inline constexpr std::uint8_t EXTENDED_MAKER = 0x33;
inline constexpr std::uint32_t EXTENDED_MAKER_CODE_BACK = 0x10;

inline std::uint16_t read_le16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

// The stored checksum and its complement add up to 0xFFFF.
inline bool complement_holds(std::uint16_t checksum, std::uint16_t complement) {
    return static_cast<std::uint16_t>(checksum ^ complement) == 0xFFFF;
}

} // namespace romid
