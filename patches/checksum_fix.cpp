// SPDX-License-Identifier: GPL-3.0-or-later
// The checksum fix: the sum by the usual rule, mirrored for sizes that are not a power of two.
#include "patches/checksum_fix.h"

#include "romid/checksum.h"
#include "romid/header_layout.h"

namespace patches {

namespace {

// Stores v low byte first, so 0x1234 becomes the bytes 34 12; at + 1 must lie inside rom.
void put_le16(Bytes& rom, std::size_t at, std::uint16_t v) {
    rom[at] = static_cast<std::uint8_t>(v & 0xFF);
    rom[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

} // namespace

// Sizes up to 1 KiB, zero included, give 0. For 3 MiB the loop passes 2 MiB (n = 11) as too small
// and stops at 4 MiB, n = 12.
std::uint8_t rom_size_byte_for(std::size_t size) {
    std::uint8_t n = 0;
    while ((std::size_t{1024} << n) < size) {
        ++n;
    }
    return n;
}

Outcome<ChecksumFix> fix_checksum(Bytes& rom, bool set_rom_size) {
    const romid::HeaderLocation where = romid::locate_header(rom);
    if (where.mapping == romid::Mapping::unknown) {
        return Outcome<ChecksumFix>::fail(
            "no internal cartridge header found in the ROM data: nothing to fix");
    }
    const std::size_t at = where.offset;
    ChecksumFix fix{};
    fix.mapping = where.mapping;
    fix.header_offset = where.offset;
    fix.old_checksum = romid::read_le16(&rom[at + romid::CHECKSUM]);
    fix.old_complement = romid::read_le16(&rom[at + romid::COMPLEMENT]);
    fix.old_rom_size = rom[at + romid::ROM_SIZE];
    // The size byte is itself part of the summed data, so it has to be in place before the
    // checksum is taken.
    if (set_rom_size) {
        rom[at + romid::ROM_SIZE] = rom_size_byte_for(rom.size());
    }
    fix.new_rom_size = rom[at + romid::ROM_SIZE];
    // The pair's four bytes add up to 0x1FE here (00 + 00 + FF + FF), as they do for 0x1234 with
    // 0xEDCB, so storing the real pair afterwards leaves the sum unchanged.
    put_le16(rom, at + romid::CHECKSUM, 0x0000);
    put_le16(rom, at + romid::COMPLEMENT, 0xFFFF);
    fix.new_checksum = romid::rom_checksum(rom);
    fix.new_complement = static_cast<std::uint16_t>(~fix.new_checksum);
    put_le16(rom, at + romid::CHECKSUM, fix.new_checksum);
    put_le16(rom, at + romid::COMPLEMENT, fix.new_complement);
    return Outcome<ChecksumFix>::ok(fix);
}

} // namespace patches
