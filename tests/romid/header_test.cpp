// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the cartridge header by evidence, and reading and naming its fields.
#include <gtest/gtest.h>

#include <random>

#include "romid/checksum.h"
#include "romid/header_fields.h"
#include "romid/header_location.h"
#include "tests/support/rom_builder.h"

namespace {

using romid::Mapping;

constexpr std::size_t HEADER_KIB = 1024;
constexpr std::size_t HEADER_MIB = 1024 * HEADER_KIB;

HeaderValues with_map(uint8_t map_mode) {
    HeaderValues values;
    values.map_mode = map_mode;
    return values;
}

TEST(HeaderLocation, FindsTheHeaderWhereTheBytesSayItIs) {
    struct Row {
        const char* what;
        Bytes rom;
        Mapping mapping;
        uint32_t offset;
    };
    Bytes both = make_rom(4 * MBIT_BYTES, 0xFFC0, with_map(0x31));
    put_header(both, 0x7FC0, with_map(0x20)); // a LoROM-looking copy whose checksum is wrong
    fix_checksum(both, 0xFFC0);
    Bytes zeros(1 * MBIT_BYTES, 0);
    Bytes no_reset = make_rom(1 * MBIT_BYTES, 0x7FC0, [] {
        HeaderValues s;
        s.reset = 0x1234; // below the ROM's window in bank 0
        return s;
    }());
    const Row rows[] = {
        {"LoROM", make_rom(1 * MBIT_BYTES, 0x7FC0, with_map(0x20)), Mapping::lorom, 0x7FC0},
        {"LoROM FastROM", make_rom(4 * MBIT_BYTES, 0x7FC0, with_map(0x30)), Mapping::lorom, 0x7FC0},
        {"LoROM + SA-1", make_rom(8 * MBIT_BYTES, 0x7FC0, with_map(0x23)), Mapping::lorom, 0x7FC0},
        {"HiROM", make_rom(4 * MBIT_BYTES, 0xFFC0, with_map(0x21)), Mapping::hirom, 0xFFC0},
        {"HiROM FastROM", make_rom(16 * MBIT_BYTES, 0xFFC0, with_map(0x31)), Mapping::hirom,
         0xFFC0},
        {"ExHiROM", make_rom(6 * HEADER_MIB, 0x40FFC0, with_map(0x35)), Mapping::exhirom, 0x40FFC0},
        // Get Info looks only at 0x7FC0; a 96 KiB homebrew image has its header at 0xFFC0.
        {"HiROM in 96 KiB", make_rom(96 * HEADER_KIB, 0xFFC0, with_map(0x21)), Mapping::hirom,
         0xFFC0},
        {"LoROM in 96 KiB", make_rom(96 * HEADER_KIB, 0x7FC0, with_map(0x20)), Mapping::lorom,
         0x7FC0},
        {"LoROM in 3 MiB", make_rom(3 * HEADER_MIB, 0x7FC0, with_map(0x20)), Mapping::lorom,
         0x7FC0},
        // A map mode that names another map still leaves the checksum and the rest as evidence.
        {"map mode disagrees", make_rom(4 * MBIT_BYTES, 0xFFC0, with_map(0x20)), Mapping::hirom,
         0xFFC0},
        {"bad checksum", make_rom(4 * MBIT_BYTES, 0x7FC0, with_map(0x20), Checksum::bad),
         Mapping::lorom, 0x7FC0},
        {"two headers, one checksum holds", both, Mapping::hirom, 0xFFC0},
        {"reset vector outside ROM", no_reset, Mapping::lorom, 0x7FC0},
        {"nothing there", zeros, Mapping::unknown, 0},
        {"too small for any header", Bytes(0x7FFF, 0x20), Mapping::unknown, 0},
        {"empty", Bytes(), Mapping::unknown, 0},
    };
    for (const Row& row : rows) {
        const romid::HeaderLocation at = romid::locate_header(row.rom);
        EXPECT_EQ(at.mapping, row.mapping) << row.what;
        EXPECT_EQ(at.offset, row.offset) << row.what;
    }
}

// Random bytes: what a file that is no image, or an image with its header wiped, holds.
Bytes random_bytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 generate(seed);
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; i += 4) {
        const std::uint32_t word = generate();
        for (std::size_t k = 0; k < 4 && i + k < size; ++k) {
            bytes[i + k] = static_cast<uint8_t>(word >> (8 * k));
        }
    }
    return bytes;
}

void put_le16(Bytes& rom, std::size_t at, uint16_t value) {
    rom[at] = static_cast<uint8_t>(value & 0xFF);
    rom[at + 1] = static_cast<uint8_t>(value >> 8);
}

TEST(HeaderLocation, RandomDataHasNoHeader) {
    // Each file holds, at each place, random bytes where a header would be: now and then one of
    // them looks right (a map mode byte, a size byte), never two of them at once.
    constexpr int FILES = 400;
    int named = 0;
    for (int seed = 1; seed <= FILES; ++seed) {
        const Bytes rom = random_bytes(1 * MBIT_BYTES, static_cast<std::uint32_t>(seed));
        const romid::HeaderLocation at = romid::locate_header(rom);
        if (at.mapping != Mapping::unknown) {
            ++named;
            ADD_FAILURE() << "seed " << seed << ": " << romid::mapping_name(at.mapping);
        }
    }
    EXPECT_EQ(named, 0);
}

TEST(HeaderLocation, AMappingNeedsTwoSignsThatAgree) {
    // Random data whose header bytes at both places show no sign, then the signs of each row
    // put at 0x7FC0.
    enum Sign : unsigned {
        MAP = 1,
        COMPLEMENT = 2, // checksum and complement add up, the checksum is not the data's
        CHECKSUM = 4,   // the data's checksum, the complement does not add up
        TITLE = 8,
        ROM_SIZE = 16, // declares the size of the data
        WEAK = 32,     // a plausible RAM size and a reset vector in the ROM's window
    };
    constexpr uint32_t AT = 0x7FC0;
    Bytes blank = random_bytes(1 * MBIT_BYTES, 77);
    for (const uint32_t place : {0x7FC0u, 0xFFC0u}) {
        blank[place + 0x00] = 0x01;            // no title
        blank[place + 0x15] = 0x00;            // no map mode
        blank[place + 0x17] = 0x00;            // 1 KiB declared
        blank[place + 0x18] = 0xFF;            // no RAM size
        put_le16(blank, place + 0x1C, 0x1234); // no complement
        put_le16(blank, place + 0x1E, 0x1234);
        put_le16(blank, place + 0x3C, 0x0000); // reset below the ROM
    }
    const auto with = [&](unsigned signs) {
        Bytes rom = blank;
        if (signs & MAP) {
            rom[AT + 0x15] = 0x20;
        }
        if (signs & TITLE) {
            std::fill_n(rom.begin() + AT, 21, ' ');
            std::copy_n("RANDOM", 6, rom.begin() + AT);
        }
        if (signs & ROM_SIZE) {
            rom[AT + 0x17] = 0x07; // 128 KiB
        }
        if (signs & WEAK) {
            rom[AT + 0x18] = 0x01;
            put_le16(rom, AT + 0x3C, 0x8000);
        }
        // Checksum and complement bytes last: the data's sum depends on every other byte.
        put_le16(rom, AT + 0x1C, 0x0000);
        put_le16(rom, AT + 0x1E, 0x0000);
        const uint16_t rest = romid::rom_checksum(rom);
        if (signs & COMPLEMENT) {
            // The pair always adds 2 x 0xFF to the sum.
            const uint16_t other = static_cast<uint16_t>(rest + 0x1FE + 1);
            put_le16(rom, AT + 0x1C, static_cast<uint16_t>(~other));
            put_le16(rom, AT + 0x1E, other);
        } else if (signs & CHECKSUM) {
            // A stored checksum c that the data sums to, made so by the first byte of the data.
            put_le16(rom, AT + 0x1C, 0x0101); // adds 2, and is no complement of what follows
            const uint16_t others = static_cast<uint16_t>(rest + 2 - rom[0]);
            for (uint32_t c = 0; c <= 0xFFFF; ++c) {
                const uint16_t first = static_cast<uint16_t>(c - others - (c & 0xFF) - (c >> 8));
                if (first <= 0xFF && (c ^ 0x0101) != 0xFFFF) {
                    rom[0] = static_cast<uint8_t>(first);
                    put_le16(rom, AT + 0x1E, static_cast<uint16_t>(c));
                    break;
                }
            }
        }
        return rom;
    };
    struct Row {
        const char* what;
        unsigned signs;
        Mapping mapping;
    };
    const Row rows[] = {
        {"none", 0, Mapping::unknown},
        {"map mode", MAP, Mapping::unknown},
        {"complement", COMPLEMENT, Mapping::unknown},
        {"checksum", CHECKSUM, Mapping::unknown},
        {"title", TITLE, Mapping::unknown},
        {"ROM size", ROM_SIZE, Mapping::unknown},
        {"map mode and the weak signs", MAP | WEAK, Mapping::unknown},
        {"map mode, ROM size", MAP | ROM_SIZE, Mapping::lorom},
        {"map mode, title", MAP | TITLE, Mapping::lorom},
        {"title, complement", TITLE | COMPLEMENT, Mapping::lorom},
        {"checksum, ROM size", CHECKSUM | ROM_SIZE, Mapping::lorom},
        {"complement, ROM size", COMPLEMENT | ROM_SIZE, Mapping::lorom},
    };
    for (const Row& row : rows) {
        const Bytes rom = with(row.signs);
        if (row.signs & CHECKSUM) {
            ASSERT_EQ(romid::rom_checksum(rom), rom[AT + 0x1E] | (rom[AT + 0x1F] << 8)) << row.what;
        }
        const romid::HeaderLocation at = romid::locate_header(rom);
        EXPECT_EQ(at.mapping, row.mapping) << row.what;
        EXPECT_EQ(at.offset, row.mapping == Mapping::unknown ? 0u : AT) << row.what;
    }
}

TEST(HeaderLocation, RomSizeByteDeclaresTheSmallestPowerOfTwoThatHoldsTheData) {
    struct Row {
        uint8_t size_byte;
        std::uint64_t bytes;
        bool agrees;
    };
    const Row rows[] = {
        {0x07, 128 * HEADER_KIB, true},    {0x08, 128 * HEADER_KIB, false},
        {0x06, 128 * HEADER_KIB, false},   {0x0C, 3 * HEADER_MIB, true},
        {0x0B, 3 * HEADER_MIB, false},     {0x0B, 1 * HEADER_MIB + 1, true},
        {0x0A, 1 * HEADER_MIB + 1, false}, {0x0D, 6 * HEADER_MIB, true},
        {0x00, 1 * HEADER_KIB, true},      {0xFF, 1 * HEADER_MIB, false},
        {0x29, 1 * HEADER_MIB, false},     {0x07, 0, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(romid::rom_size_agrees(row.size_byte, row.bytes), row.agrees)
            << int(row.size_byte) << " " << row.bytes;
    }
}

TEST(HeaderLocation, MapModeAgreesWithTheMapsOfEachPlace) {
    struct Row {
        uint8_t map_mode;
        bool lorom;
        bool hirom;
        bool exhirom;
    };
    const Row rows[] = {
        {0x20, true, false, false},  {0x30, true, false, false},  // LoROM, SlowROM and FastROM
        {0x22, true, false, false},  {0x23, true, false, false},  // S-DD1, SA-1
        {0x21, false, true, false},  {0x31, false, true, false},  // HiROM
        {0x3A, false, true, false},                               // SPC7110
        {0x25, false, false, true},  {0x35, false, false, true},  // ExHiROM
        {0x24, false, false, false}, {0x00, false, false, false}, // no such map
        {0x01, false, false, false}, {0xA0, false, false, false}, // not 001S MMMM
        {0x61, false, false, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(romid::map_mode_agrees(Mapping::lorom, row.map_mode), row.lorom)
            << int(row.map_mode);
        EXPECT_EQ(romid::map_mode_agrees(Mapping::hirom, row.map_mode), row.hirom)
            << int(row.map_mode);
        EXPECT_EQ(romid::map_mode_agrees(Mapping::exhirom, row.map_mode), row.exhirom)
            << int(row.map_mode);
        EXPECT_FALSE(romid::map_mode_agrees(Mapping::unknown, row.map_mode));
    }
}

TEST(HeaderLocation, ScoresOnlyCandidatesInsideTheRom) {
    const Bytes rom = make_rom(2 * MBIT_BYTES, 0xFFC0, with_map(0x21));
    const auto scores = romid::score_candidates(rom, 0);
    ASSERT_EQ(scores.size(), 2u); // no ExHiROM candidate in 256 KiB
    EXPECT_EQ(scores[0].mapping, Mapping::lorom);
    EXPECT_EQ(scores[1].mapping, Mapping::hirom);
    EXPECT_GT(scores[1].score, scores[0].score);
    // A header ending exactly at the end of the data still counts.
    const Bytes tight = make_rom(0x8000, 0x7FC0, with_map(0x20));
    EXPECT_EQ(romid::locate_header(tight).mapping, Mapping::lorom);
}

TEST(HeaderLocation, EachPieceOfEvidenceRaisesTheScore) {
    // A header with every sign, then the same header with one sign taken away at a time.
    const Bytes good = make_rom(1 * MBIT_BYTES, 0x7FC0, with_map(0x20));
    const int full = romid::locate_header(good).score;
    struct Row {
        const char* what;
        std::size_t at;
        uint8_t value;
    };
    const Row rows[] = {
        {"map mode", 0x7FC0 + 0x15, 0x21}, {"title", 0x7FC0 + 0x00, 0x01},
        {"ROM size", 0x7FC0 + 0x17, 0x20}, {"RAM size", 0x7FC0 + 0x18, 0x40},
        {"reset", 0x7FC0 + 0x3D, 0x00},    {"complement", 0x7FC0 + 0x1C, 0x00},
    };
    for (const Row& row : rows) {
        Bytes rom = good;
        rom[row.at] = row.value;
        EXPECT_LT(romid::locate_header(rom).score, full) << row.what;
    }
    Bytes wrong_sum = good;
    wrong_sum[0] ^= 0x01; // the stored checksum no longer matches the data
    EXPECT_LT(romid::locate_header(wrong_sum).score, full);
}

TEST(HeaderFields, ReadsEveryFieldOfTheHeader) {
    HeaderValues values;
    values.title = "FIELD TEST";
    values.map_mode = 0x31;
    values.cartridge_type = 0x35;
    values.rom_size = 0x0C;
    values.ram_size = 0x05;
    values.region = 0x02;
    values.maker = 0x33;
    values.version = 0x03;
    Bytes rom = make_rom(4 * MBIT_BYTES, 0xFFC0, values);
    rom[0xFFB0] = '0';
    rom[0xFFB1] = '1';
    const romid::HeaderFields f = romid::read_header_fields(rom, 0xFFC0);
    EXPECT_EQ(f.title, "FIELD TEST           "); // padded to 21, as Get Info shows it
    EXPECT_EQ(f.map_mode, 0x31);
    EXPECT_TRUE(f.fast_rom);
    EXPECT_EQ(f.cartridge_type, 0x35);
    EXPECT_EQ(f.rom_size_byte, 0x0C);
    EXPECT_EQ(f.ram_size_byte, 0x05);
    EXPECT_EQ(f.region, 0x02);
    EXPECT_EQ(f.maker, 0x33);
    EXPECT_EQ(f.maker_code, "01");
    EXPECT_EQ(f.version, 0x03);
    EXPECT_EQ(static_cast<uint16_t>(f.checksum + f.complement), 0xFFFF);
    EXPECT_FALSE(romid::read_header_fields(make_rom(1 * MBIT_BYTES, 0x7FC0, HeaderValues{}), 0x7FC0)
                     .fast_rom);
}

TEST(HeaderFields, TitleIsDecodedFromJisX0201) {
    struct Row {
        Bytes bytes;
        const char* title;
    };
    const Row rows[] = {
        // Half-width katakana: 0xA1 is U+FF61, 0xB1 (a) U+FF71, 0xDF (handakuten) U+FF9F.
        {Bytes{'A', 0xB1, 'B'}, "A\uFF71B"},
        {Bytes{0xA1, 0xDF}, "\uFF61\uFF9F"},
        {Bytes{0xBD, 0xB0, 0xCA, 0xDF, 0xB0}, "\uFF7D\uFF70\uFF8A\uFF9F\uFF70"},
        {Bytes{'A', 0x00, 'B'}, "A"},              // a zero byte ends the title
        {Bytes(22, 'X'), "XXXXXXXXXXXXXXXXXXXXX"}, // 21 characters at most
        {Bytes{0x00}, ""},
        // Bytes that are no JIS X 0201 character.
        {Bytes{0x80, 0xA0, 0xE0, 0xFF}, "\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(romid::decode_title(row.bytes), row.title);
    }
}

TEST(HeaderFields, ValuesAreNamed) {
    struct TypeRow {
        uint8_t type;
        const char* text;
    };
    const TypeRow types[] = {
        {0x00, "ROM"},
        {0x01, "ROM + RAM"},
        {0x02, "ROM + RAM + battery"},
        {0x03, "ROM + DSP"},
        {0x15, "ROM + Super FX + RAM + battery"},
        {0x34, "ROM + SA-1 + RAM"},
        {0x43, "ROM + S-DD1"},
        {0x55, "ROM + S-RTC + RAM + battery"},
        {0xF6, "ROM + custom coprocessor + battery"},
        {0x07, "unknown"},
    };
    for (const TypeRow& row : types) {
        EXPECT_EQ(romid::cartridge_type_text(row.type), row.text) << int(row.type);
    }
    struct SizeRow {
        uint8_t size_byte;
        const char* rom;
        const char* ram;
    };
    const SizeRow sizes[] = {
        {0x00, "1 KiB", "none"},  {0x01, "2 KiB", "2 KiB"}, {0x08, "256 KiB", "256 KiB"},
        {0x0A, "1 MiB", "1 MiB"}, {0x0C, "4 MiB", "4 MiB"}, {0xFF, "2^255 KiB", "2^255 KiB"},
    };
    for (const SizeRow& row : sizes) {
        EXPECT_EQ(romid::rom_size_text(row.size_byte), row.rom);
        EXPECT_EQ(romid::ram_size_text(row.size_byte), row.ram);
    }
    EXPECT_STREQ(romid::region_name(0x00), "Japan");
    EXPECT_STREQ(romid::region_name(0x01), "North America");
    EXPECT_STREQ(romid::region_name(0x02), "Europe");
    EXPECT_STREQ(romid::region_name(0x11), "Australia");
    EXPECT_STREQ(romid::region_name(0x12), "unknown");
    EXPECT_STREQ(romid::map_text(0x20), "LoROM");
    EXPECT_STREQ(romid::map_text(0x31), "HiROM");
    EXPECT_STREQ(romid::map_text(0x35), "ExHiROM");
    EXPECT_STREQ(romid::map_text(0x23), "LoROM + SA-1");
    EXPECT_STREQ(romid::map_text(0x41), "unknown");
    EXPECT_STREQ(romid::mapping_name(Mapping::exhirom), "exhirom");
    EXPECT_STREQ(romid::mapping_name(Mapping::unknown), "unknown");
}

} // namespace
