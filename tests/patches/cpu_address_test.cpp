// SPDX-License-Identifier: GPL-3.0-or-later
// CPU addresses through the three memory maps: ROM offsets, RAM and registers, and back.
#include <gtest/gtest.h>

#include "patches/cpu_address.h"

namespace {

using patches::AddressKind;
using romid::Mapping;

// Translates addresses on the console's bus into ROM offsets with cpu_to_rom and back with
// rom_to_cpu, under each memory map. A table first fixes the kind of target for chosen addresses,
// and the offset where that kind is ROM. The second test goes the other way, from offset to
// address and through cpu_to_rom again, so the two functions must agree with each other.
struct AddressCase {
    Mapping mapping;
    uint32_t address;
    AddressKind kind;
    uint32_t offset; // for ROM
};

// In LoROM a bank adds 0x8000 bytes and its top bit is ignored: 0xFE8000 is bank 0x7E, and 0x7E *
// 0x8000 = 0x3F0000. HiROM keeps the low 22 bits, so 0xC0FFC0 gives 0x00FFC0. ExHiROM puts the
// first 4 MiB at banks 0xC0 and up and the rest at the low banks, so 0x008000 gives 0x408000. Work
// RAM in banks 0x7E and 0x7F takes precedence over ROM in all three.
TEST(CpuAddress, EachMapSendsAddressesWhereTheConsoleDoes) {
    const AddressCase cases[] = {
        {Mapping::lorom, 0x008000, AddressKind::rom, 0x000000},
        {Mapping::lorom, 0x00FFC0, AddressKind::rom, 0x007FC0},
        {Mapping::lorom, 0x018000, AddressKind::rom, 0x008000},
        {Mapping::lorom, 0x808000, AddressKind::rom, 0x000000}, // the FastROM mirror
        {Mapping::lorom, 0xFE8000, AddressKind::rom, 0x3F0000},
        {Mapping::lorom, 0x7E1DCC, AddressKind::work_ram, 0},
        {Mapping::lorom, 0x7F0000, AddressKind::work_ram, 0},
        {Mapping::lorom, 0x001DCC, AddressKind::work_ram, 0},
        {Mapping::lorom, 0x002100, AddressKind::registers, 0},
        {Mapping::lorom, 0x804200, AddressKind::registers, 0},
        {Mapping::lorom, 0x700000, AddressKind::cartridge_ram, 0},
        {Mapping::lorom, 0x400000, AddressKind::unmapped, 0},
        {Mapping::hirom, 0xC00000, AddressKind::rom, 0x000000},
        {Mapping::hirom, 0xC0FFC0, AddressKind::rom, 0x00FFC0},
        {Mapping::hirom, 0x008000, AddressKind::rom, 0x008000},
        {Mapping::hirom, 0x400000, AddressKind::rom, 0x000000},
        {Mapping::hirom, 0xFFFFFF, AddressKind::rom, 0x3FFFFF},
        {Mapping::hirom, 0x206000, AddressKind::cartridge_ram, 0},
        {Mapping::hirom, 0x006000, AddressKind::unmapped, 0},
        {Mapping::hirom, 0x7E0000, AddressKind::work_ram, 0},
        {Mapping::hirom, 0x802100, AddressKind::registers, 0},
        {Mapping::exhirom, 0xC00000, AddressKind::rom, 0x000000},
        {Mapping::exhirom, 0x808000, AddressKind::rom, 0x008000},
        {Mapping::exhirom, 0x400000, AddressKind::rom, 0x400000},
        {Mapping::exhirom, 0x40FFC0, AddressKind::rom, 0x40FFC0},
        {Mapping::exhirom, 0x008000, AddressKind::rom, 0x408000},
        {Mapping::exhirom, 0x7D0000, AddressKind::rom, 0x7D0000},
        {Mapping::exhirom, 0x3E8000, AddressKind::rom, 0x7E8000},
        {Mapping::exhirom, 0x7E0000, AddressKind::work_ram, 0},
        {Mapping::unknown, 0x008000, AddressKind::unmapped, 0},
    };
    for (const AddressCase& c : cases) {
        const patches::AddressTarget t = patches::cpu_to_rom(c.address, c.mapping);
        EXPECT_EQ(t.kind, c.kind) << romid::mapping_name(c.mapping) << " " << std::hex << c.address;
        // For other kinds the table's offset is only a filler zero, so it is not compared.
        if (c.kind == AddressKind::rom) {
            EXPECT_EQ(t.rom_offset, c.offset)
                << romid::mapping_name(c.mapping) << " " << std::hex << c.address;
        }
    }
}

// The test does not fix which of several mirrored addresses is returned, only that it leads back
// to the same offset as ROM. That rules out some mirrors: LoROM offset 0x3F0000 cannot be given as
// bank 0x7E, which is work RAM, and needs a bank such as 0xFE.
TEST(CpuAddress, EveryReachableOffsetComesBackThroughItsAddress) {
    // In ExHiROM, offsets from 0x7E0000 would fall in the work RAM banks. Their upper halves are
    // still reached through banks 0x3E and 0x3F, so 0x7E8000 is reachable at 0x3E8000, while
    // 0x7E0000 and 0x7F7FFF in the lower halves are not. The remaining unreachable offsets lie
    // just past the end of what each map can address.
    const struct {
        Mapping mapping;
        std::vector<uint32_t> reachable;
        std::vector<uint32_t> unreachable;
    } maps[] = {
        {Mapping::lorom, {0, 0x7FC0, 0x8000, 0x123456, 0x3F0000, 0x3FFFFF}, {0x400000}},
        {Mapping::hirom, {0, 0xFFC0, 0x10000, 0x123456, 0x3FFFFF}, {0x400000}},
        {Mapping::exhirom,
         {0, 0x3FFFFF, 0x400000, 0x40FFC0, 0x7DFFFF, 0x7E8000, 0x7FFFFF},
         {0x7E0000, 0x7F7FFF, 0x800000}},
    };
    for (const auto& m : maps) {
        for (const uint32_t offset : m.reachable) {
            const auto address = patches::rom_to_cpu(offset, m.mapping);
            // A fatal check is needed here, since the address is dereferenced on the next line.
            ASSERT_TRUE(address) << romid::mapping_name(m.mapping) << " " << std::hex << offset;
            const patches::AddressTarget t = patches::cpu_to_rom(*address, m.mapping);
            EXPECT_EQ(t.kind, AddressKind::rom) << std::hex << *address;
            EXPECT_EQ(t.rom_offset, offset)
                << romid::mapping_name(m.mapping) << " " << std::hex << *address;
        }
        // These must give no address at all, because a plausible one would point at RAM or at
        // other ROM data.
        for (const uint32_t offset : m.unreachable) {
            EXPECT_FALSE(patches::rom_to_cpu(offset, m.mapping))
                << romid::mapping_name(m.mapping) << " " << std::hex << offset;
        }
    }
}

} // namespace
