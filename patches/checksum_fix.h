// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the cartridge header's checksum and complement (and, when asked, its ROM size byte)
// for the ROM data they describe.
#pragma once

#include <cstdint>

#include "patches/bytes.h"
#include "romid/header_location.h"

namespace patches {

struct ChecksumFix {
    romid::Mapping mapping;
    std::uint32_t header_offset;
    std::uint16_t old_checksum, old_complement;
    std::uint16_t new_checksum, new_complement;
    std::uint8_t old_rom_size, new_rom_size; // equal unless the size byte was set
    bool changed() const {
        return old_checksum != new_checksum || old_complement != new_complement ||
               old_rom_size != new_rom_size;
    }
};

// The ROM size byte for size bytes of ROM data: n such that 2^n KiB is the smallest power of
// two that holds them.
std::uint8_t rom_size_byte_for(std::size_t size);

// Finds the header the way identification does and rewrites its pair in rom. The sum is taken
// with the checksum as 0x0000 and the complement as 0xFFFF, which add the same as any valid
// pair, so a corrupt stored pair does not skew it. Refused when no header is found.
Outcome<ChecksumFix> fix_checksum(Bytes& rom, bool set_rom_size);

} // namespace patches
