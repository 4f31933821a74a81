// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a file starts with a 512-byte copier header, by the rule emulators and ROM tools use.
#pragma once

#include <cstdint>

namespace romid {

inline constexpr std::uint64_t COPIER_HEADER_BYTES = 512;
inline constexpr std::uint64_t COPIER_HEADER_ALIGN = 0x8000; // 32 KiB

// A file of this size carries a copier header when it is 512 bytes over a multiple of 32 KiB.
// The ROM data is what follows the header.
constexpr bool has_copier_header(std::uint64_t file_size) {
    return file_size >= COPIER_HEADER_BYTES &&
           (file_size - COPIER_HEADER_BYTES) % COPIER_HEADER_ALIGN == 0;
}

} // namespace romid
