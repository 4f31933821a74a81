// SPDX-License-Identifier: GPL-3.0-or-later
// The checksum fix on images whose stored checksums are valid: with the pair cleared or
// corrupt, fixing gives back the image's own bytes, for each memory map and size.
#include <gtest/gtest.h>

#include "patches/checksum_fix.h"
#include "romid/header_layout.h"
#include "romid/header_location.h"
#include "tests/support/rom_builder.h"

namespace {

// Builds images with make_rom, spoils part of their internal header, and compares what
// fix_checksum leaves in the buffer with the image as it was built. The same table of sizes and
// memory maps drives the main tests. fix_checksum edits the bytes in place and returns what it
// found, and its flag decides whether the ROM size byte is set too. Refusals and the size byte
// calculation are tested apart.
constexpr std::size_t KIB = 1024;
constexpr std::size_t MIB = 1024 * KIB;

// Here header is an offset into the ROM data, and rom_size is the correct size byte for size: the
// smallest n for which 2^n KiB holds it. For 1.5 MiB, 2^10 KiB is too small, so the byte is 0x0B.
struct FixCase {
    const char* what;
    std::size_t size;
    uint32_t header;
    uint8_t map_mode;
    uint8_t rom_size;
    romid::Mapping mapping;
};

const FixCase CASES[] = {
    {"LoROM 1 MiB", 1 * MIB, romid::LOROM_HEADER, 0x20, 0x0A, romid::Mapping::lorom},
    {"LoROM 1.5 MiB", 3 * MIB / 2, romid::LOROM_HEADER, 0x20, 0x0B, romid::Mapping::lorom},
    {"LoROM 1.25 MiB", 5 * MIB / 4, romid::LOROM_HEADER, 0x30, 0x0B, romid::Mapping::lorom},
    {"HiROM 2 MiB", 2 * MIB, romid::HIROM_HEADER, 0x21, 0x0B, romid::Mapping::hirom},
    {"HiROM 3 MiB", 3 * MIB, romid::HIROM_HEADER, 0x31, 0x0C, romid::Mapping::hirom},
    {"ExHiROM 8 MiB", 8 * MIB, romid::EXHIROM_HEADER, 0x35, 0x0D, romid::Mapping::exhirom},
    {"ExHiROM 6 MiB", 6 * MIB, romid::EXHIROM_HEADER, 0x25, 0x0D, romid::Mapping::exhirom},
};

// Both words go in low byte first, so 0x1234 is stored as 0x34, 0x12. The complement is written as
// given and not derived from the checksum, which lets a caller store a pair that does not match.
void put_pair(Bytes& rom, uint32_t header, uint16_t checksum, uint16_t complement) {
    rom[header + romid::CHECKSUM] = static_cast<uint8_t>(checksum);
    rom[header + romid::CHECKSUM + 1] = static_cast<uint8_t>(checksum >> 8);
    rom[header + romid::COMPLEMENT] = static_cast<uint8_t>(complement);
    rom[header + romid::COMPLEMENT + 1] = static_cast<uint8_t>(complement >> 8);
}

TEST(ChecksumFix, ClearedOrCorruptPairsComeBackAsTheImagesOwn) {
    // In a valid pair the two words XOR to 0xFFFF, and none of these do: 0x1234 would need 0xEDCB
    // beside it. The header therefore has to be found without the help of its checksum.
    const std::pair<uint16_t, uint16_t> spoiled[] = {{0, 0}, {0x1234, 0x0000}, {0xFFFF, 0xFFFF}};
    for (const FixCase& c : CASES) {
        HeaderValues values;
        values.map_mode = c.map_mode;
        values.rom_size = c.rom_size;
        const Bytes good = make_rom(c.size, c.header, values);
        for (const auto& [checksum, complement] : spoiled) {
            // A fresh copy is needed for each pair because the fix writes into its argument.
            Bytes rom = good;
            put_pair(rom, c.header, checksum, complement);
            const auto fix = patches::fix_checksum(rom, false);
            ASSERT_TRUE(fix) << c.what << ": " << fix.error;
            EXPECT_EQ(fix.value->mapping, c.mapping) << c.what;
            EXPECT_EQ(fix.value->header_offset, c.header) << c.what;
            EXPECT_EQ(fix.value->old_checksum, checksum) << c.what;
            EXPECT_TRUE(rom == good) << c.what << " from " << checksum << "/" << complement;
        }
        // With a valid pair nothing needs writing, and changed() has to say so.
        Bytes unchanged = good;
        const auto fix = patches::fix_checksum(unchanged, false);
        ASSERT_TRUE(fix);
        EXPECT_FALSE(fix.value->changed()) << c.what;
    }
}

TEST(ChecksumFix, TheRomSizeByteIsSetForTheDataAndCounted) {
    for (const FixCase& c : CASES) {
        HeaderValues values;
        values.map_mode = c.map_mode;
        values.rom_size = 0x07; // wrong on purpose
        Bytes rom = make_rom(c.size, c.header, values);
        const auto fix = patches::fix_checksum(rom, true);
        ASSERT_TRUE(fix) << c.what;
        EXPECT_EQ(fix.value->old_rom_size, 0x07) << c.what;
        EXPECT_EQ(rom[c.header + romid::ROM_SIZE], c.rom_size) << c.what;
        // The size byte is itself among the bytes summed, so the checksum has to be taken after
        // the byte is corrected. Comparing with an image built with the right byte from the start
        // fails if the order is reversed.
        values.rom_size = c.rom_size;
        EXPECT_TRUE(rom == make_rom(c.size, c.header, values)) << c.what;
    }
}

TEST(ChecksumFix, DataWithoutAHeaderIsRefused) {
    Bytes rom(256 * KIB, 0);
    const auto fix = patches::fix_checksum(rom, false);
    ASSERT_FALSE(fix);
    EXPECT_NE(fix.error.find("no internal cartridge header"), std::string::npos);
    // A refusal must leave the caller's buffer untouched.
    EXPECT_TRUE(rom == Bytes(256 * KIB, 0));
}

// Sizes between powers of two round up: 5/4 MiB is 1280 KiB, more than 2^10 and at most 2^11, so
// the byte is 11. A size that is an exact power keeps its own exponent, as 256 KiB gives 8.
TEST(ChecksumFix, RomSizeBytes) {
    const std::pair<std::size_t, uint8_t> rows[] = {
        {1 * KIB, 0},      {256 * KIB, 8}, {1 * MIB, 10},
        {5 * MIB / 4, 11}, {3 * MIB, 12},  {6 * MIB, 13},
    };
    for (const auto& [size, byte] : rows) {
        EXPECT_EQ(patches::rom_size_byte_for(size), byte) << size;
    }
}

} // namespace
