// SPDX-License-Identifier: GPL-3.0-or-later
// An identification rendered as the JSON object and the text lines of the info command.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <sstream>

#include "platform/ascii_case.h"
#include "resources/texts.h"
#include "romid/checksum.h"
#include "romid/render.h"
#include "romid/utf8.h"
#include "tests/support/rom_builder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_lines.h"

namespace {

using nlohmann::json;

// Follows header values through an image on disk to the output: make_rom builds the image,
// romid::identify reads it back, and to_json and to_text render the result. The tests fix the JSON
// keys and values, the order and labels of the text lines, the warnings, and what a DAT adds.
// Titles and file names with awkward bytes are included, since JSON text must be valid UTF-8 and a
// text line must stay one line.
const std::set<std::string> KEYS(IDENTIFICATION_KEYS.begin(), IDENTIFICATION_KEYS.end());

std::string lower(const std::string& text) {
    return ascii_lowered(text);
}

// Collects the keys of the outermost object; those of a nested object such as dat are not
// included.
std::set<std::string> keys_of(const json& j) {
    std::set<std::string> keys;
    for (const auto& [key, value] : j.items()) {
        keys.insert(key);
    }
    return keys;
}

// A null dat means that no DAT was given, which renders differently from a DAT without a match.
romid::Identification identified(const std::filesystem::path& file, const romid::Dat* dat) {
    auto id = romid::identify(file, {romid::PieceOrder::automatic, dat});
    EXPECT_TRUE(id) << id.error;
    return id ? *id.value : romid::Identification{};
}

TEST(Render, JsonHasExactlyTheFieldsWithTheirTypes) {
    HeaderValues values;
    // The control character must survive in JSON, which can escape it. The title is 9 bytes long,
    // so 12 spaces fill the 21-byte field.
    values.title = "JSON\x01TEST";
    values.map_mode = 0x31;
    values.cartridge_type = 0x02;
    // 1 KiB shifted left by 9 is 512 KiB, exactly the 4 Mbit built below, so the list of warnings
    // stays empty.
    values.rom_size = 0x09;
    values.ram_size = 0x03;
    values.region = 0x02;
    values.maker = 0x01;
    values.version = 0x02;
    const Bytes rom = make_rom(4 * MBIT_BYTES, 0xFFC0, values);
    TempDir dir;
    dir.write("game.smc", concat(foreign_header(), rom));
    const romid::Identification id = identified(dir / "game.smc", nullptr);
    const json j = romid::to_json(id);

    // Comparing whole sets catches a missing key as well as an extra one.
    EXPECT_EQ(keys_of(j), KEYS);
    EXPECT_EQ(j["pieces"], json::array({(dir / "game.smc").string()}));
    EXPECT_EQ(j["layout"], "sfpro");
    EXPECT_EQ(j["copier_header"], true);
    EXPECT_EQ(j["rom_bytes"], rom.size());
    EXPECT_EQ(j["mapping"], "hirom");
    EXPECT_EQ(j["header_offset"], 0xFFC0);
    EXPECT_EQ(j["title"], std::string("JSON\x01TEST") + std::string(12, ' ')); // padded to 21
    EXPECT_EQ(j["map_mode"], 0x31);
    EXPECT_EQ(j["fast_rom"], true);
    EXPECT_EQ(j["cartridge_type"], 0x02);
    EXPECT_EQ(j["rom_size_byte"], 0x09);
    EXPECT_EQ(j["ram_size_byte"], 0x03);
    EXPECT_EQ(j["region"], 0x02);
    EXPECT_EQ(j["maker"], 0x01);
    EXPECT_EQ(j["version"], 0x02);
    EXPECT_EQ(j["checksum"], id.computed_checksum);
    // The ~ works on an int, so without the cast the result would be negative: ~0x1234 is -4661,
    // and as uint16_t it is 0xEDCB.
    EXPECT_EQ(j["complement"], static_cast<uint16_t>(~id.computed_checksum));
    EXPECT_EQ(j["computed_checksum"], romid::rom_checksum(rom));
    EXPECT_EQ(j["checksum_ok"], true);
    const romid::Hashes h = romid::hash_rom(rom);
    EXPECT_EQ(j["crc32"], h.crc32_hex);
    EXPECT_EQ(j["sha1"], h.sha1);
    EXPECT_EQ(j["sha256"], h.sha256);
    EXPECT_EQ(j["warnings"], json::array());
    // Parsed back from its text, the object is the same.
    EXPECT_EQ(json::parse(j.dump()), j);
}

TEST(Render, DatKeyOnlyWhenADatWasGivenAndNullsWithoutAHeader) {
    TempDir dir;
    const Bytes rom = make_rom(1 * MBIT_BYTES, 0x7FC0, HeaderValues{});
    dir.write("known.bin", rom);
    dir.write("blank.bin", Bytes(MBIT_BYTES, 0));
    const romid::Hashes h = romid::hash_rom(rom);
    // The entry gives a size and a SHA-1 but no other hash, which is why the match is reported as
    // made by sha1.
    const auto dat = romid::parse_dat("<datafile><game name=\"Known\"><rom name=\"k\" size=\"" +
                                      std::to_string(rom.size()) + "\" sha1=\"" + h.sha1 +
                                      "\"/></game></datafile>");
    ASSERT_TRUE(dat) << dat.error;

    const json known = romid::to_json(identified(dir / "known.bin", &*dat.value));
    EXPECT_EQ(known["dat"], json({{"name", "Known"}, {"rom", "k"}, {"by", "sha1"}}));
    const json blank = romid::to_json(identified(dir / "blank.bin", &*dat.value));
    // A DAT without a match leaves the key in place with null; with no DAT the key is absent, as
    // the last check of this test shows.
    ASSERT_TRUE(blank.contains("dat"));
    EXPECT_TRUE(blank["dat"].is_null());
    EXPECT_EQ(blank["mapping"], "unknown");
    for (const char* key : {"header_offset", "title", "map_mode", "checksum", "complement"}) {
        EXPECT_TRUE(blank[key].is_null()) << key;
    }
    EXPECT_EQ(blank["checksum_ok"], false);
    // This sum is worked out from the data and needs no header, so it is a number even where the
    // stored checksum is null.
    EXPECT_TRUE(blank["computed_checksum"].is_number());
    EXPECT_FALSE(romid::to_json(identified(dir / "known.bin", nullptr)).contains("dat"));
}

TEST(Render, TextHasOneLinePerDetail) {
    HeaderValues values;
    // The line break must come out as a dot in the text, or the title would spill onto a second
    // line and shift the ones after it.
    values.title = "LINE\nBREAK";
    values.map_mode = 0x20;
    values.cartridge_type = 0x02;
    values.ram_size = 0x03;
    // The bad checksum is for the "(does not hold)" remark. The ROM size byte keeps its default
    // 0x08, which declares 256 KiB for a 128 KiB image and so brings on the warning line.
    Bytes rom = make_rom(1 * MBIT_BYTES, 0x7FC0, values, Checksum::bad);
    TempDir dir;
    dir.write("text.bin", rom);
    const auto dat = romid::parse_dat("<datafile/>");
    ASSERT_TRUE(dat) << dat.error;
    const std::vector<std::string> lines =
        lines_of(romid::to_text(identified(dir / "text.bin", &*dat.value)));
    // Beginnings of lines in their exact order; those for checksums and hashes stop at the label
    // because the values are not spelled out here.
    const std::vector<std::string> starts = {
        "Layout: mgd",
        "Copier header: no",
        "Files: " + (dir / "text.bin").string() + " (one file)",
        "ROM bytes: 131072",
        "Mapping: lorom",
        "Header offset: 0x7FC0",
        "Header title: LINE.BREAK",
        "Map mode: 0x20 (LoROM, SlowROM)",
        "Chipset: 0x02 (ROM + RAM + battery)",
        "ROM size byte: 0x08 (256 KiB)",
        "RAM size byte: 0x03 (8 KiB)",
        "Region: 0x01 (North America)",
        "Maker: 0x01",
        "Version: 1.0",
        "Checksum: 0x",
        "Complement: 0x",
        "Computed checksum: 0x",
        "CRC32: ",
        "SHA-1: ",
        "SHA-256: ",
        "Warning: the ROM size byte 0x08 declares 256 KiB, but the ROM data is 128 KiB",
        "DAT: no match",
    };
    // Must stop the test on a mismatch, because the loop and lines[16] below index by position.
    ASSERT_EQ(lines.size(), starts.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // rfind with position 0 can match at the start alone, so this tests for a prefix.
        EXPECT_EQ(lines[i].rfind(starts[i], 0), 0u) << lines[i];
    }
    EXPECT_NE(lines[16].find("(does not hold)"), std::string::npos) << lines[16];

    // info prints Get Info's text above these lines: no label may read as one of its labels.
    std::set<std::string> get_info_labels;
    for (const char* text : {TEXT_INFO_MGD_FORMAT, TEXT_INFO_SFPRO_FORMAT, TEXT_INFO_ONLY_ROM,
                             TEXT_INFO_RAM_SIZE_FORMAT, TEXT_INFO_ROM_SIZE_FORMAT}) {
        for (const std::string& line : lines_of(text)) {
            // The label is what stands before the first colon; a line without one is taken whole.
            get_info_labels.insert(lower(line.substr(0, line.find(':'))));
        }
    }
    // Guards the loop below: had no labels been collected, it would pass without testing anything.
    // These two are also the near misses of "Header title" and "ROM size byte".
    ASSERT_TRUE(get_info_labels.count("title") && get_info_labels.count("rom size"));
    for (const std::string& line : lines) {
        EXPECT_FALSE(get_info_labels.count(lower(line.substr(0, line.find(':'))))) << line;
    }
}

TEST(Render, KatakanaTitlesAndSizeWarningsInTextAndJson) {
    struct Row {
        const char* what;
        std::string title;
        uint8_t rom_size;
        std::size_t bytes;
        std::string shown;   // the title as UTF-8
        const char* warning; // nullptr: none
    };
    const Row rows[] = {
        {"katakana", "\xBD\xB0\xCA\xDF\xB0 ABC", 0x09, 4 * MBIT_BYTES,
         "\uFF7D\uFF70\uFF8A\uFF9F\uFF70 ABC", nullptr},
        {"declared larger", "BIG", 0x0B, 4 * MBIT_BYTES, "BIG",
         "the ROM size byte 0x0B declares 2 MiB, but the ROM data is 512 KiB"},
        {"declared smaller", "SMALL", 0x08, 4 * MBIT_BYTES, "SMALL",
         "the ROM size byte 0x08 declares 256 KiB, but the ROM data is 512 KiB"},
        // 12 Mbit declare the 2 MiB that hold them.
        {"rounded up", "TWELVE", 0x0B, 12 * MBIT_BYTES, "TWELVE", nullptr},
    };
    for (const Row& row : rows) {
        HeaderValues values;
        values.title = row.title;
        values.rom_size = row.rom_size;
        TempDir dir;
        dir.write("game.078", make_rom(row.bytes, 0x7FC0, values));
        const romid::Identification id = identified(dir / "game.078", nullptr);
        // The padding counts the title's bytes in the ROM, not its UTF-8 form. The katakana title
        // has 9 bytes there and gets 12 spaces, while its UTF-8 text takes 19 bytes. A title over
        // 21 bytes would make the subtraction wrap round.
        const std::string padded = row.shown + std::string(21 - row.title.size(), ' ');
        const json j = romid::to_json(id);
        EXPECT_EQ(j["title"], padded) << row.what;
        const std::string text = romid::to_text(id);
        // The line breaks on both sides make this match the whole line, trailing spaces included.
        EXPECT_NE(text.find("\nHeader title: " + padded + "\n"), std::string::npos) << text;
        const json warnings = row.warning ? json::array({row.warning}) : json::array();
        EXPECT_EQ(j["warnings"], warnings) << row.what;
        // Checks both directions: a warning appears when the row expects one, and none appears
        // when it does not.
        EXPECT_EQ(text.find("Warning: ") == std::string::npos, row.warning == nullptr) << text;
        if (row.warning != nullptr) {
            EXPECT_NE(text.find(std::string("\nWarning: ") + row.warning + "\n"), std::string::npos)
                << text;
        }
    }
}

TEST(Render, JsonTextIsValidUtf8WhateverTheBytes) {
    struct Row {
        std::string in;
        std::string out;
    };
    const std::string bad = "\xEF\xBF\xBD"; // U+FFFD
    // A byte that is not part of a valid sequence is replaced by one U+FFFD of its own, so the
    // four bytes above U+10FFFF give four. The literal "a\xFF" is split before "b" because b is a
    // hex digit and would be read into the escape.
    const Row rows[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9 \xE3\x82\xAB \xF0\x9F\x8E\xAE", "caf\xC3\xA9 \xE3\x82\xAB \xF0\x9F\x8E\xAE"},
        {"a\xFF"
         "b",
         "a" + bad + "b"},
        {"\xC3", bad},                               // cut short
        {"\xC0\xAF", bad + bad},                     // overlong
        {"\xED\xA0\x80", bad + bad + bad},           // a surrogate
        {"\xF4\x90\x80\x80", bad + bad + bad + bad}, // above U+10FFFF
        {"\xE3\x82", bad + bad},
        {"\x80", bad},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(romid::valid_utf8(row.in), row.out) << row.in;
    }

    TempDir dir;
    const std::string name = "odd\xFF name.bin";
    dir.write(name, Bytes(MBIT_BYTES, 0));
    const json j = romid::to_json(identified(dir / name, nullptr));
    std::string text;
    // By default dump() throws on a string that is not valid UTF-8, so the path has to be repaired
    // before it goes into the object.
    EXPECT_NO_THROW(text = j.dump());
    EXPECT_NE(text.find("odd\xEF\xBF\xBD name.bin"), std::string::npos) << text;
}

} // namespace
