// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli info through the real binary: Get Info's text, then what the ROM data really is,
// for whole images and for the pieces the program itself writes, against a DAT the test writes;
// and a JSON document whatever bytes the names hold.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "romid/checksum.h"
#include "romid/hashes.h"
#include "tests/cli/cli_process.h"
#include "tests/cli/identification.h"
#include "tests/support/image_bytes.h"
#include "tests/support/rom_builder.h"
#include "tests/support/sha256.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The keys of one FILE's object, in the order they come: those of every command's result, Get
// Info's text, then the identification.
const std::vector<std::string> KEYS = [] {
    // The order counts: the list is compared with == to the keys in the order the document gives
    // them, so a key added, dropped or moved fails the test.
    std::vector<std::string> keys = {"file", "ok", "error", "messages", "get_info"};
    keys.insert(keys.end(), IDENTIFICATION_KEYS.begin(), IDENTIFICATION_KEYS.end());
    return keys;
}();

// Reads the low byte first: 0x34 0x12 gives 0x1234. Nothing checks the range, so at + 1 must lie
// inside rom.
uint16_t le16(const Bytes& rom, std::size_t at) {
    return static_cast<uint16_t>(rom[at] | (rom[at + 1] << 8));
}

// Built from the iterator range, so zero bytes inside the ROM data are kept and the string is as
// long as the data, as hashing it needs.
std::string text_of(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The text block of each FILE on standard output, in order: blocks are set apart by a blank
// line before the next "Filename: ".
std::vector<std::string> info_blocks(const std::string& out) {
    // Cuts at the blank line and leaves each block its own closing newline. "A\n\nFilename: B\n"
    // is found at 1, next becomes 2, the first block is "A\n", and from moves to 3, the F of the
    // next "Filename: ".
    std::vector<std::string> blocks;
    std::size_t from = 0;
    while (from < out.size()) {
        std::size_t next = out.find("\n\nFilename: ", from);
        next = next == std::string::npos ? out.size() : next + 1;
        blocks.push_back(out.substr(from, next - from));
        // After the last block next is out.size(), so from ends up one past the end and the loop
        // stops.
        from = next + 1;
    }
    return blocks;
}

// Writes three images and checks them in one JSON run against the rows and against values computed
// from the ROM data in memory. The get_info texts of that run, joined with identification_text,
// then become the blocks expected from a text run over the same FILEs.
TEST(CliInfo, WholeImagesAsTextAndJson) {
    struct Row {
        const char* file;
        bool copier_header;
        std::size_t mbits;
        // Counted from the start of the ROM data, not of the file: a copier header in front does
        // not move it.
        uint32_t offset;
        uint8_t map_mode;
        Checksum checksum;
        const char* layout;
        const char* mapping;
    };
    const Row rows[] = {
        {"lorom.078", false, 8, 0x7FC0, 0x20, Checksum::good, "mgd", "lorom"},
        {"hirom.smc", true, 16, 0xFFC0, 0x31, Checksum::good, "sfpro", "hirom"},
        // The header where its length does not put it, and a checksum that does not hold.
        {"badsum.078", false, 4, 0xFFC0, 0x21, Checksum::bad, "mgd", "hirom"},
    };
    const TempDir dir;
    std::vector<std::string> args = {"info", "--json"};
    std::vector<Bytes> roms;
    for (const Row& row : rows) {
        HeaderValues values;
        values.map_mode = row.map_mode;
        values.title = std::string("CLI ") + row.file;
        values.cartridge_type = 0x01;
        values.rom_size = 0x0A;
        values.ram_size = 0x05;
        values.region = 0x02;
        values.maker = 0x33;
        values.version = 0x01;
        // roms keeps the ROM data without a copier header, since the offsets, sizes and hashes
        // checked below refer to that data alone. The last argument is 40, 41 and 42 in turn, so
        // it differs for each image.
        roms.push_back(make_rom(row.mbits * MBIT_BYTES, row.offset, values, row.checksum,
                                static_cast<uint32_t>(roms.size() + 40)));
        write_bytes(dir / row.file,
                    row.copier_header ? concat(foreign_header(), roms.back()) : roms.back());
        args.push_back(row.file);
    }

    const CliProcess run = run_cli(dir.path(), args);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // ordered_json keeps the keys as the document has them. Plain json would sort them by name,
    // and the comparison with KEYS below would say nothing about their order.
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(run.out);
    // Must hold before the loop, which indexes results by the row number.
    ASSERT_EQ(doc["results"].size(), std::size(rows));
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        const Bytes& rom = roms[i];
        const nlohmann::ordered_json& j = doc["results"][i];
        std::vector<std::string> keys;
        for (const auto& [key, value] : j.items()) {
            keys.push_back(key);
        }
        EXPECT_EQ(keys, KEYS) << row.file;
        EXPECT_EQ(j["file"], row.file);
        EXPECT_EQ(j["ok"], true) << row.file;
        EXPECT_TRUE(j["error"].is_null()) << row.file;
        EXPECT_EQ(j["layout"], row.layout) << row.file;
        EXPECT_EQ(j["copier_header"], row.copier_header) << row.file;
        EXPECT_EQ(j["rom_bytes"], rom.size()) << row.file;
        EXPECT_EQ(j["mapping"], row.mapping) << row.file;
        EXPECT_EQ(j["header_offset"], row.offset) << row.file;
        // Taken from the image rather than from values.title, which is shorter than the 21 bytes
        // of the field: the bytes that follow the given text belong to the expected title too.
        EXPECT_EQ(j["title"], text_of(slice(rom, row.offset, 21))) << row.file;
        EXPECT_EQ(j["map_mode"], row.map_mode) << row.file;
        // Bit 0x10 of the map mode decides: 0x31 has it, so hirom.smc is fast, while 0x20 and 0x21
        // do not.
        EXPECT_EQ(j["fast_rom"], (row.map_mode & 0x10) != 0) << row.file;
        EXPECT_EQ(j["cartridge_type"], 0x01) << row.file;
        EXPECT_EQ(j["rom_size_byte"], 0x0A) << row.file;
        EXPECT_EQ(j["ram_size_byte"], 0x05) << row.file;
        EXPECT_EQ(j["region"], 0x02) << row.file;
        EXPECT_EQ(j["maker"], 0x33) << row.file;
        EXPECT_EQ(j["version"], 0x01) << row.file;
        // The stored values, read back from the image: the complement at 0x1C and the checksum at
        // 0x1E from the header's start, so at 0x7FDC and 0x7FDE for lorom.078. They are expected
        // as stored even in badsum.078, where the checksum does not hold.
        EXPECT_EQ(j["checksum"], le16(rom, row.offset + 0x1E)) << row.file;
        EXPECT_EQ(j["complement"], le16(rom, row.offset + 0x1C)) << row.file;
        // Summed over the ROM data, whatever the header claims; this is the value that the stored
        // checksum of badsum.078 fails to match.
        EXPECT_EQ(j["computed_checksum"], romid::rom_checksum(rom)) << row.file;
        EXPECT_EQ(j["checksum_ok"], row.checksum == Checksum::good) << row.file;
        const romid::Hashes hashes = romid::hash_rom(rom);
        EXPECT_EQ(j["crc32"], hashes.crc32_hex) << row.file;
        EXPECT_EQ(j["sha1"], hashes.sha1) << row.file;
        EXPECT_EQ(j["sha256"], sha256_hex(text_of(rom))) << row.file; // the ROM data alone
        // Get Info reads its one fixed place, whatever the mapping.
        const std::string get_info = j["get_info"];
        // rfind with position 0 can match only at the very start, so this asks whether the text
        // begins with the FILE's name and a blank line.
        EXPECT_EQ(get_info.rfind(std::string("Filename: ") + row.file + "\n\n", 0), 0u);
        // get_info carries no line ends of its own at its close, so the blank line that parts it
        // from the identification in the text output is put in here.
        texts.push_back(get_info + "\n\n" + identification_text(dir, row.file));
    }

    args.erase(args.begin() + 1); // the same FILEs as text
    const CliProcess text = run_cli(dir.path(), args);
    EXPECT_EQ(text.exit_code, 0) << text.err;
    EXPECT_EQ(info_blocks(text.out), texts);
    // The expected blocks were rendered by romid::to_text, so they would follow any change of
    // wording there. These literals hold the wording itself in place.
    EXPECT_NE(text.out.find("Mapping: hirom\nHeader offset: 0xFFC0\n"), std::string::npos);
    EXPECT_NE(text.out.find("SHA-256: " + sha256_hex(text_of(roms[1])) + "\n"), std::string::npos);
    EXPECT_EQ(text.out.find("DAT: "), std::string::npos) << "no DAT line without --dat";
}

// A 16 Mbit SFPro image, converted by kestrova-cli itself to MGD pieces, to a Protected pair,
// and from the MGD pieces back to SFPro pieces in back/.
// Returns the ROM data.
Bytes convert_image(const TempDir& dir) {
    // The same image goes in under two names because the pieces are named after their input: the
    // MGD pieces become sfgameA.078 and sfgameB.078, the Protected pair sfprotA.078 and
    // sfprotB.078, and neither overwrites the other.
    const Bytes rom = make_rom(16 * MBIT_BYTES, 0x7FC0, HeaderValues{}, Checksum::good, 50);
    write_bytes(dir / "sfgame.smc", concat(foreign_header(), rom));
    write_bytes(dir / "sfprot.smc", concat(foreign_header(), rom));
    dir.make_dir("back");
    // The order matters: the last conversion reads sfgameA.078, which the first one writes. Its
    // output goes to back/, apart from the source image.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"convert", "sfgame.smc"},
                                               {"convert", "--mode", "protected", "sfprot.smc"},
                                               {"convert", "-o", "back", "sfgameA.078"}}) {
        const CliProcess run = run_cli(dir.path(), args);
        EXPECT_EQ(run.exit_code, 0) << args.back() << ": " << run.err;
    }
    return rom;
}

// Whichever piece is named, the program has to find its partner and arrive at the whole ROM, so
// all rows share one set of expected hashes. The JSON run takes the FILEs together; the text runs
// take them one at a time, to look for the Files line of that FILE alone.
TEST(CliInfo, EveryPieceTheProgramWritesIsTheSameRom) {
    const TempDir dir;
    const Bytes rom = convert_image(dir);
    struct Row {
        const char* file;
        const char* layout;
        bool copier_header;
        const char* files_line; // how its pieces were put together
    };
    const Row rows[] = {
        {"sfgame.smc", "sfpro", true, "Files: sfgame.smc (one file)"},
        {"sfgameA.078", "mgd", false, "Files: sfgameA.078, sfgameB.078 (pieces joined)"},
        {"sfgameB.078", "mgd", false, "Files: sfgameA.078, sfgameB.078 (pieces joined)"},
        {"sfprotA.078", "mgd", false,
         "Files: sfprotA.078, sfprotB.078 (Protected pair dealt back)"},
        {"sfprotB.078", "mgd", false,
         "Files: sfprotA.078, sfprotB.078 (Protected pair dealt back)"},
        {"back/sfgame.1", "sfpro", true, "Files: back/sfgame.1, back/sfgame.2 (pieces joined)"},
        {"back/sfgame.2", "sfpro", true, "Files: back/sfgame.1, back/sfgame.2 (pieces joined)"},
    };
    std::vector<std::string> args = {"info", "--json"};
    for (const Row& row : rows) {
        args.push_back(row.file);
    }
    const CliProcess run = run_cli(dir.path(), args);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const json doc = json::parse(run.out);
    ASSERT_EQ(doc["results"].size(), std::size(rows));
    // Hashed from the data that went into the conversions, without the copier header, so a byte
    // lost or moved on the way through the pieces shows up here.
    const romid::Hashes want = romid::hash_rom(rom);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const json& j = doc["results"][i];
        EXPECT_EQ(j["file"], rows[i].file);
        EXPECT_EQ(j["layout"], rows[i].layout) << rows[i].file;
        EXPECT_EQ(j["copier_header"], rows[i].copier_header) << rows[i].file;
        EXPECT_EQ(j["rom_bytes"], rom.size()) << rows[i].file;
        EXPECT_EQ(j["crc32"], want.crc32_hex) << rows[i].file;
        EXPECT_EQ(j["sha1"], want.sha1) << rows[i].file;
        EXPECT_EQ(j["sha256"], want.sha256) << rows[i].file;
        EXPECT_EQ(j["mapping"], "lorom") << rows[i].file;
        EXPECT_EQ(j["checksum_ok"], true) << rows[i].file;

        const CliProcess text = run_cli(dir.path(), {"info", rows[i].file});
        EXPECT_EQ(text.exit_code, 0) << text.err;
        // The newlines on both sides make the whole line match; a longer list of pieces or another
        // remark at its end would not pass.
        EXPECT_NE(text.out.find(std::string("\n") + rows[i].files_line + "\n"), std::string::npos)
            << text.out;
    }
}

TEST(CliInfo, PiecesOptionSaysHowThePiecesGoTogether) {
    const TempDir dir;
    const Bytes rom = convert_image(dir);
    const std::string rom_sha1 = romid::hash_rom(rom).sha1;
    // A followed by B just as they lie on disk. This is what split has to give for a Protected
    // pair, whose halves need dealing back before they are the ROM again.
    const std::string pair_joined =
        romid::hash_rom(concat(read_bytes(dir / "sfprotA.078"), read_bytes(dir / "sfprotB.078")))
            .sha1;
    struct Row {
        const char* pieces;
        const char* file;
        std::string sha1; // "" when the FILE cannot be read that way
    };
    // sfgameB.078 holds a plain half, so split gives the true ROM there, while the same reading of
    // sfprotA.078 gives the hash of the undealt pair. In the last row a single whole file has no
    // partner to pair with.
    const Row rows[] = {
        {"auto", "sfprotB.078", rom_sha1},
        {"protected", "sfprotA.078", rom_sha1},
        {"split", "sfprotA.078", pair_joined},
        {"split", "sfgameB.078", rom_sha1},
        // The SFPro pieces are of different sizes: no Protected pair.
        {"protected", "back/sfgame.1", ""},
        {"protected", "sfgame.smc", ""},
    };
    for (const Row& row : rows) {
        const CliProcess run =
            run_cli(dir.path(), {"info", "--json", "--pieces", row.pieces, row.file});
        // Parsed before the exit code is looked at, because a FILE that fails still has its result
        // in the document. at(0) throws on an empty array, where operator[] on a const document
        // would be undefined.
        const json doc = json::parse(run.out);
        const json& j = doc["results"].at(0);
        if (row.sha1.empty()) {
            EXPECT_EQ(run.exit_code, 1) << row.pieces << " " << row.file;
            EXPECT_NE(run.err.find(std::string("kestrova-cli: ") + row.file +
                                   ": a Protected pair is an A file and a B file"),
                      std::string::npos)
                << run.err;
            EXPECT_EQ(j["file"], row.file);
            EXPECT_EQ(j["ok"], false);
            // value falls back to its default only when the key is missing; a null error would
            // throw instead, so a string is required here.
            EXPECT_NE(j.value("error", ""), "") << j.dump();
            EXPECT_FALSE(j.contains("sha1")) << j.dump();
        } else {
            EXPECT_EQ(run.exit_code, 0) << row.pieces << " " << row.file << ": " << run.err;
            EXPECT_EQ(j["sha1"], row.sha1) << row.pieces << " " << row.file;
        }
    }
    // The option and its readings are in info's help.
    const CliProcess help = run_cli(dir.path(), {"info", "--help"});
    for (const char* word : {"--pieces", "auto", "split", "protected"}) {
        EXPECT_NE(help.out.find(word), std::string::npos) << word << "\n" << help.out;
    }
}

// Covers a match by SHA-1, a match by CRC32 and size, and no match, first as JSON and then as
// text. A last run without --dat shows that the dat key then stays away altogether.
TEST(CliInfo, DatNamesTheKnownDumpAndSaysWhenThereIsNone) {
    const TempDir dir;
    const Bytes known = make_rom(4 * MBIT_BYTES, 0x7FC0, HeaderValues{}, Checksum::good, 60);
    const Bytes by_crc = make_rom(8 * MBIT_BYTES, 0xFFC0, HeaderValues{}, Checksum::good, 61);
    const Bytes unknown = make_rom(4 * MBIT_BYTES, 0x7FC0, HeaderValues{}, Checksum::good, 62);
    write_bytes(dir / "known.078", known);
    write_bytes(dir / "bycrc.smc", concat(foreign_header(), by_crc)); // its ROM data is matched
    write_bytes(dir / "unknown.078", unknown);
    const romid::Hashes k = romid::hash_rom(known);
    const romid::Hashes c = romid::hash_rom(by_crc);
    // Hashes of data that no FILE here holds. Its entry in the DAT has the size of unknown.078, so
    // a program that matched by size alone would be caught.
    const romid::Hashes other = romid::hash_rom(patterned(4 * MBIT_BYTES, 63));
    // The sizes and hashes are those of the bare ROM data. The second entry has no sha1, which
    // leaves CRC32 and size to match it by, and the &amp; in the first name must come back as a
    // plain &.
    dir.write("set.dat",
              "<?xml version=\"1.0\"?>\n<datafile><header><name>Test Set</name></header>\n"
              "<game name=\"Known &amp; Found (World)\"><rom name=\"k.sfc\" size=\"" +
                  std::to_string(known.size()) + "\" crc=\"" + k.crc32_hex + "\" sha1=\"" + k.sha1 +
                  "\"/></game>\n"
                  "<game name=\"By CRC\"><rom name=\"c.sfc\" size=\"" +
                  std::to_string(by_crc.size()) + "\" crc=\"" + c.crc32_hex +
                  "\"/></game>\n"
                  "<game name=\"Another Dump\"><rom name=\"o.sfc\" size=\"" +
                  std::to_string(unknown.size()) + "\" crc=\"" + other.crc32_hex + "\" sha1=\"" +
                  other.sha1 + "\"/></game>\n</datafile>\n");

    const std::vector<std::string> files = {"known.078", "bycrc.smc", "unknown.078"};
    std::vector<std::string> args = {"info", "--json", "--dat", "set.dat"};
    args.insert(args.end(), files.begin(), files.end());
    const CliProcess run = run_cli(dir.path(), args);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const json doc = json::parse(run.out);
    EXPECT_EQ(doc["results"][0]["dat"],
              json({{"name", "Known & Found (World)"}, {"rom", "k.sfc"}, {"by", "sha1"}}));
    EXPECT_EQ(doc["results"][1]["dat"],
              json({{"name", "By CRC"}, {"rom", "c.sfc"}, {"by", "crc32+size"}}));
    // With --dat the key is there even without a match, holding null; that keeps "looked up, not
    // found" apart from "not looked up".
    ASSERT_TRUE(doc["results"][2].contains("dat"));
    EXPECT_TRUE(doc["results"][2]["dat"].is_null());

    args.erase(args.begin() + 1);
    const CliProcess text = run_cli(dir.path(), args);
    EXPECT_EQ(text.exit_code, 0) << text.err;
    const std::vector<std::string> blocks = info_blocks(text.out);
    // The loop below takes blocks by the index of their FILE.
    ASSERT_EQ(blocks.size(), files.size()) << text.out;
    const char* const dat_lines[] = {"DAT: Known & Found (World) (k.sfc, by SHA-1)\n",
                                     "DAT: By CRC (c.sfc, by CRC32 and size)\n", "DAT: no match\n"};
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string& block = blocks[i];
        // The distance from the line's start to the end of the block equals the line's length only
        // when the line comes last: 14 for "DAT: no match\n". When the line is missing, rfind
        // gives npos and the difference wraps round to the block's size plus one.
        EXPECT_EQ(block.size() - block.rfind(dat_lines[i]), std::string(dat_lines[i]).size())
            << "the last line of " << files[i] << ":\n"
            << block;
    }

    const CliProcess without = run_cli(dir.path(), {"info", "--json", "known.078"});
    EXPECT_FALSE(json::parse(without.out)["results"][0].contains("dat"));
}

// Tries each broken DAT as text and as JSON beside a good image. Were the DAT read only after the
// FILEs, game.078 would leave a result or a text block behind, and the checks on results and on
// standard output would fail.
TEST(CliInfo, AMalformedOrMissingDatIsAnErrorBeforeAnyFile) {
    struct Row {
        const char* name;
        const char* content; // nullptr: no such file
        const char* why;
    };
    const Row rows[] = {
        {"cut.dat", "<datafile><game name=\"x\"><rom", "not well-formed XML"},
        {"other.dat", "<?xml version=\"1.0\"?><softwarelist/>", ""},
        {"badsha.dat",
         "<datafile><game name=\"x\"><rom name=\"r\" size=\"4\" sha1=\"xyz\"/></game></datafile>",
         ""},
        {"badsize.dat",
         "<datafile><game name=\"x\"><rom name=\"r\" size=\"-4\" crc=\"00000000\"/></game>"
         "</datafile>",
         ""},
        {"empty.dat", "", ""},
        {"missing.dat", nullptr, "cannot be opened: No such file or directory"},
    };
    const TempDir dir;
    write_bytes(dir / "game.078", make_rom(4 * MBIT_BYTES, 0x7FC0, HeaderValues{}));
    for (const Row& row : rows) {
        if (row.content != nullptr) {
            dir.write(row.name, std::string(row.content));
        }
        for (const bool as_json : {false, true}) {
            std::vector<std::string> args = {"info", "--dat", row.name, "game.078"};
            if (as_json) {
                args.insert(args.begin() + 1, "--json");
            }
            const CliProcess run = run_cli(dir.path(), args);
            EXPECT_EQ(run.exit_code, 1) << row.name;
            if (as_json) {
                // The one document, with the reason and no results.
                const json doc = json::parse(run.out);
                EXPECT_EQ(doc["ok"], false) << row.name;
                EXPECT_EQ(doc["results"], json::array()) << row.name;
                // The error in the document is the message on standard error without the program's
                // name in front and the newline at its end.
                EXPECT_EQ("kestrova-cli: " + doc.value("error", "") + "\n", run.err) << row.name;
            } else {
                EXPECT_EQ(run.out, "") << row.name;
            }
            const std::string prefix = std::string("kestrova-cli: --dat: ") + row.name + ": ";
            EXPECT_EQ(run.err.rfind(prefix, 0), 0u) << run.err;
            // The 1 stands for the closing newline: at least one character of reason has to follow
            // the prefix.
            EXPECT_GT(run.err.size(), prefix.size() + 1) << "says why: " << run.err;
            EXPECT_NE(run.err.find(row.why), std::string::npos) << run.err;
            // One line, and nothing of the FILEs: none was looked at.
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        }
    }
}

TEST(CliInfo, AFileTheProgramCannotSeeIsStillIdentified) {
    const TempDir dir;
    write_bytes(dir / ".hidden.078", make_rom(4 * MBIT_BYTES, 0x7FC0, HeaderValues{}));
    const CliProcess run = run_cli(dir.path(), {"info", ".hidden.078"});
    EXPECT_EQ(run.exit_code, 0) << "identified";
    // Compared as a whole: the identification lines stand alone, with no Get Info text before
    // them, and the message goes to standard error without turning the exit code into a failure.
    EXPECT_EQ(run.out, identification_text(dir, ".hidden.078"));
    // info takes no --name, so the message does not point to it.
    EXPECT_NE(run.err.find("kestrova-cli: .hidden.078: the program does not see names that "
                           "begin with '.'\n"),
              std::string::npos)
        << run.err;
}

TEST(CliJson, NamesThatAreNotUtf8StillGiveADocument) {
    const TempDir dir;
    // In UTF-8 the byte 0xE9 opens a sequence of three, but a '.' follows it, so the name is not
    // valid and cannot go into a JSON string as it is.
    const std::string name = "caf\xE9.078";
    write_bytes(dir / name, make_rom(4 * MBIT_BYTES, 0x7FC0, HeaderValues{}));
    dir.make_dir("out");
    struct Row {
        std::vector<std::string> args;
        const char* key;
    };
    const Row rows[] = {
        {{"info", "--json", name}, "file"},
        {{"copy", "--json", "-o", "out", name}, "file"},
    };
    for (const Row& row : rows) {
        const CliProcess run = run_cli(dir.path(), row.args);
        EXPECT_EQ(run.exit_code, 0) << row.args[0] << ": " << run.err;
        // With exceptions turned off a bad document comes back as discarded, so the test can print
        // the output instead of ending in an exception.
        const json doc = json::parse(run.out, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << run.out;
        // The one bad byte gives way to EF BF BD, the UTF-8 form of the replacement character
        // U+FFFD; the rest of the name stays.
        EXPECT_EQ(doc["results"][0][row.key], "caf\xEF\xBF\xBD.078") << row.args[0];
    }
}

} // namespace
