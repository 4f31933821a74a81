// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/rom_builder.h"

#include <algorithm>

#include "romid/checksum.h"

namespace {

// Builds an image in layers: patterned data first, then the header fields over it, then the
// checksum pair, which must come last because it covers the bytes written before it. Words are
// stored low byte first, so 0x8000 becomes 00 80. Nothing here checks bounds: the image must reach
// at least 0x3E bytes past the header offset.
void put_le16(Bytes& rom, std::size_t at, uint16_t value) {
    rom[at] = static_cast<uint8_t>(value & 0xFF);
    rom[at + 1] = static_cast<uint8_t>(value >> 8);
}

} // namespace

void put_header(Bytes& rom, uint32_t offset, const HeaderValues& values) {
    // The title field is 21 bytes: "SF GAME" is followed by 14 spaces, and a longer title is cut.
    std::fill(rom.begin() + offset, rom.begin() + offset + 21, ' ');
    std::copy_n(values.title.begin(), std::min<std::size_t>(values.title.size(), 21),
                rom.begin() + offset);
    rom[offset + 0x15] = values.map_mode;
    rom[offset + 0x16] = values.cartridge_type;
    rom[offset + 0x17] = values.rom_size;
    rom[offset + 0x18] = values.ram_size;
    rom[offset + 0x19] = values.region;
    rom[offset + 0x1A] = values.maker;
    rom[offset + 0x1B] = values.version;
    put_le16(rom, offset + 0x1C, 0xFFFF);
    put_le16(rom, offset + 0x1E, 0x0000);
    put_le16(rom, offset + 0x3C, values.reset);
}

void fix_checksum(Bytes& rom, uint32_t offset) {
    // Checksum and complement always sum to 2 x 0xFF, so setting them leaves the sum unchanged.
    put_le16(rom, offset + 0x1C, 0xFFFF);
    put_le16(rom, offset + 0x1E, 0x0000);
    const uint16_t sum = romid::rom_checksum(rom);
    put_le16(rom, offset + 0x1C, static_cast<uint16_t>(~sum));
    put_le16(rom, offset + 0x1E, sum);
}

Bytes make_rom(std::size_t size, uint32_t offset, const HeaderValues& values, Checksum checksum,
               uint32_t seed) {
    Bytes rom = patterned(size, seed);
    put_header(rom, offset, values);
    fix_checksum(rom, offset);
    if (checksum == Checksum::bad) {
        // With a sum of 0x1234 this stores 0x1235 and the complement 0xEDCA; 0xFFFF wraps to 0.
        const uint16_t wrong = static_cast<uint16_t>(romid::rom_checksum(rom) + 1);
        put_le16(rom, offset + 0x1C, static_cast<uint16_t>(~wrong));
        put_le16(rom, offset + 0x1E, wrong);
    }
    return rom;
}
