// SPDX-License-Identifier: GPL-3.0-or-later
// The checksum rule with its mirroring, and the size rules for copier headers and layouts.
#include <gtest/gtest.h>

#include <bit>

#include "romid/checksum.h"
#include "romid/copier_header.h"
#include "romid/layout.h"
#include "tests/support/image_bytes.h"

namespace {

constexpr std::size_t KIB = 1024;
constexpr std::size_t MIB = 1024 * KIB;

// The byte a console reads at address i of a ROM mirrored up to the next power of two: below
// the largest power of two the data itself, above it the rest, mirrored the same way.
uint8_t mirrored_byte(const Bytes& rom, std::size_t begin, std::size_t size, std::size_t i) {
    if (std::has_single_bit(size)) {
        return rom[begin + i % size];
    }
    const std::size_t low = std::bit_floor(size);
    if (i < low) {
        return rom[begin + i];
    }
    return mirrored_byte(rom, begin + low, size - low, (i - low) % std::bit_ceil(size - low));
}

uint16_t sum_of_mirror(const Bytes& rom) {
    uint32_t sum = 0;
    for (std::size_t i = 0; i < std::bit_ceil(rom.size()); ++i) {
        sum += mirrored_byte(rom, 0, rom.size(), i);
    }
    return static_cast<uint16_t>(sum);
}

TEST(Checksum, OneMarkedByteCountsOncePerMirrorCopy) {
    struct Row {
        std::size_t size;
        std::size_t marked; // offset of the only byte that is not zero
        uint16_t expected;
    };
    const Row rows[] = {
        {1 * MIB, 0x1234, 1},              // a power of two: no mirroring
        {96 * KIB, 0x100, 1},              // 64 KiB + 32 KiB: the low part once
        {96 * KIB, 64 * KIB + 5, 2},       // ... the 32 KiB above it twice
        {3 * MIB, 2 * MIB - 1, 1},         // 2 MiB + 1 MiB
        {3 * MIB, 2 * MIB, 2},             // the 1 MiB above fills 2 MiB
        {10 * MIB / 8, MIB + 7, 4},        // 10 Mbit: 256 KiB above 1 MiB, four times
        {7 * MIB / 4, MIB + 1, 1},         // 1.75 MiB: 512 KiB part once ...
        {7 * MIB / 4, 3 * MIB / 2 + 1, 2}, // ... its own 256 KiB rest twice (recursion)
        {3, 2, 2},                         // 2 + 1 bytes
    };
    for (const Row& row : rows) {
        Bytes rom(row.size, 0);
        rom[row.marked] = 1;
        EXPECT_EQ(romid::rom_checksum(rom), row.expected)
            << "size " << row.size << ", byte at " << row.marked;
    }
}

TEST(Checksum, EqualsThePlainSumOfTheMirroredImage) {
    const std::size_t sizes[] = {0, 1, 5, 96 * KIB, 160 * KIB, 3 * MIB, 7 * MIB / 4, 12 * 0x20000};
    for (const std::size_t size : sizes) {
        const Bytes rom = patterned(size, static_cast<uint32_t>(size));
        EXPECT_EQ(romid::rom_checksum(rom), size == 0 ? 0 : sum_of_mirror(rom)) << size;
    }
}

// Fed in blocks that straddle the mirroring's ranges, last block first, the streamed sum gives
// the checksum of the whole: a block counted in the wrong range or twice changes it.
TEST(Checksum, StreamedInBlocksInAnyOrderEqualsTheWhole) {
    const struct {
        std::size_t size;
        std::size_t block;
    } rows[] = {{7 * MIB / 4, 100000}, {96 * KIB, 32 * KIB + 1}, {3 * MIB, MIB}, {5, 2}};
    for (const auto& row : rows) {
        const Bytes rom = patterned(row.size, 7);
        romid::ChecksumSum sum(rom.size());
        for (std::size_t end = rom.size(); end > 0;) {
            const std::size_t start = end > row.block ? end - row.block : 0;
            sum.add(start, std::span(rom).subspan(start, end - start));
            end = start;
        }
        EXPECT_EQ(sum.value(), sum_of_mirror(rom)) << row.size << " in blocks of " << row.block;
    }
}

TEST(SizeRules, CopierHeaderAndProgramLayout) {
    using romid::Layout;
    struct Row {
        uint64_t size;
        bool copier_header;
        Layout layout;
    };
    const Row rows[] = {
        {0, false, Layout::neither},
        {512, true, Layout::sfpro},
        {0x20000, false, Layout::mgd},
        {0x20000 + 512, true, Layout::sfpro},
        {96 * KIB, false, Layout::neither},      // homebrew: no whole Mbit
        {96 * KIB + 512, true, Layout::neither}, // ... with a copier header
        {32 * KIB + 512, true, Layout::neither},
        {32 * KIB + 511, false, Layout::neither},
        {32 * KIB + 513, false, Layout::neither},
        {0x80000000ull, false, Layout::neither}, // 2 GiB: the program cannot open it
        {0x7FFE0000ull, false, Layout::mgd},
        {511, false, Layout::neither},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(romid::has_copier_header(row.size), row.copier_header) << row.size;
        EXPECT_EQ(romid::program_layout(row.size), row.layout) << row.size;
    }
    EXPECT_STREQ(romid::layout_name(Layout::sfpro), "sfpro");
    EXPECT_STREQ(romid::layout_name(Layout::mgd), "mgd");
    EXPECT_STREQ(romid::layout_name(Layout::neither), "neither");
}

} // namespace
