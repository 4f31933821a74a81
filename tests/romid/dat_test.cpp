// SPDX-License-Identifier: GPL-3.0-or-later
// Reading Logiqx DATs and matching dumps against them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/ascii_case.h"
#include "romid/dat.h"
#include "romid/fuzz_entry.h"
#include "romid/identify.h"
#include "tests/support/rom_builder.h"
#include "tests/support/temp_dir.h"

namespace {

// The load time bound is for the code as built for use; sanitizers slow it several times over.
#if defined(__SANITIZE_ADDRESS__)
constexpr auto LOAD_BOUND = std::chrono::seconds(5);
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Kept in its own nested #if because a preprocessor without __has_feature could not parse the
// call, even behind a defined() check in the same condition.
constexpr auto LOAD_BOUND = std::chrono::seconds(5);
#else
constexpr auto LOAD_BOUND = std::chrono::seconds(1);
#endif
#else
constexpr auto LOAD_BOUND = std::chrono::seconds(1);
#endif

// Builds one rom element. An empty crc or sha1 leaves the whole attribute out, so the parser meets
// a missing hash and not an empty one. ".sfc" is appended here, which is why a name passed as "a"
// is expected back as "a.sfc".
std::string rom_line(const std::string& name, std::uint64_t size, const std::string& crc,
                     const std::string& sha1) {
    std::string line = "<rom name=\"" + name + ".sfc\" size=\"" + std::to_string(size) + "\"";
    if (!crc.empty()) {
        line += " crc=\"" + crc + "\"";
    }
    if (!sha1.empty()) {
        line += " sha1=\"" + sha1 + "\"";
    }
    return line + "/>";
}

// Both arguments go in without XML escaping; roms must already be markup, and may be several
// elements joined together.
std::string game(const std::string& name, const std::string& roms) {
    return "<game name=\"" + name + "\"><description>" + name + "</description>" + roms +
           "</game>\n";
}

// Wraps game elements in a complete document. The fixed part before the first game is 186
// characters long, which the truncation row in the malformed-file test depends on.
std::string datafile(const std::string& games) {
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE datafile PUBLIC \"-//Logiqx//DTD ROM Management "
           "Datafile//EN\" \"http://www.logiqx.com/Dats/datafile.dtd\">\n<datafile>\n<header>"
           "<name>Test Set</name></header>\n" +
           games + "</datafile>\n";
}

std::string upper(const std::string& text) {
    return ascii_uppered(text);
}

TEST(Dat, MatchesBySha1ElseByCrcAndSize) {
    const Bytes rom = make_rom(4 * MBIT_BYTES, 0x7FC0, HeaderValues{});
    const romid::Hashes h = romid::hash_rom(rom);
    const std::string other_sha1(40, '0');
    // The entry with only a SHA-1 and the entry with only a CRC describe the same ROM under
    // different game names, so the name returned shows which rule matched.
    const std::string dat_text = datafile(
        game("Other Game", rom_line("other", 1024, "12345678", other_sha1)) +
        // Upper-case hex and a CRC-only entry for the same dump; the SHA-1 entry wins.
        game("Kestrova Test (by sha1)", rom_line("a", rom.size(), "", upper(h.sha1))) +
        game("Kestrova Test (by crc)", rom_line("b", rom.size(), h.crc32_hex, "")) +
        // Some sets list their entries as <machine>.
        "<machine name=\"Machine Entry\">" + rom_line("m", 77, "00000077", "") + "</machine>\n");
    const auto dat = romid::parse_dat(dat_text);
    ASSERT_TRUE(dat) << dat.error;
    EXPECT_EQ(dat.value->name, "Test Set");
    EXPECT_EQ(dat.value->entries.size(), 4u);

    struct Row {
        const char* what;
        std::string sha1;
        uint32_t crc;
        uint64_t size;
        const char* game; // nullptr: no match
        const char* rom;
        romid::MatchedBy by;
    };
    using romid::MatchedBy;
    // The first row passes 0 for CRC and size, so only the SHA-1 can find it. The next rows pass a
    // SHA-1 that no entry has, which forces the fallback. That may succeed for entries without a
    // SHA-1 (b.sfc, m.sfc), but not for Other Game: its CRC 12345678 and size 1024 fit, yet it
    // lists a different SHA-1.
    const Row rows[] = {
        {"same sha1", h.sha1, 0, 0, "Kestrova Test (by sha1)", "a.sfc", MatchedBy::sha1},
        {"crc and size", std::string(40, 'f'), h.crc32, rom.size(), "Kestrova Test (by crc)",
         "b.sfc", MatchedBy::crc32_and_size},
        {"crc, other size", std::string(40, 'f'), h.crc32, rom.size() + 1, nullptr, "", {}},
        // The same CRC and size as an entry whose SHA-1 says it is another dump.
        {"crc collision", std::string(40, 'e'), 0x12345678, 1024, nullptr, "", {}},
        {"nothing alike", std::string(40, 'e'), 0x0BADF00D, 7, nullptr, "", {}},
        {"machine entry", std::string(40, 'e'), 0x77, 77, "Machine Entry", "m.sfc",
         MatchedBy::crc32_and_size},
    };
    for (const Row& row : rows) {
        const auto e = romid::match_dat(*dat.value, row.sha1, row.crc, row.size);
        if (row.game == nullptr) {
            EXPECT_FALSE(e) << row.what;
        } else {
            // ASSERT, because e is dereferenced next; a failure here leaves the whole test, so
            // later rows do not run.
            ASSERT_TRUE(e) << row.what;
            EXPECT_EQ(e->game, row.game) << row.what;
            EXPECT_EQ(e->rom, row.rom) << row.what;
            EXPECT_EQ(e->by, row.by) << row.what;
        }
    }
    EXPECT_STREQ(romid::matched_by_name(MatchedBy::sha1), "sha1");
    EXPECT_STREQ(romid::matched_by_name(MatchedBy::crc32_and_size), "crc32+size");
}

TEST(Dat, IdentifyReportsTheMatchOrNone) {
    const Bytes known = make_rom(4 * MBIT_BYTES, 0x7FC0, HeaderValues{}, Checksum::good, 1);
    const Bytes unknown = make_rom(4 * MBIT_BYTES, 0x7FC0, HeaderValues{}, Checksum::good, 2);
    TempDir dir;
    // The file on disk is longer than the size listed in the DAT, as a copier header precedes the
    // data. A match by hash therefore shows that the header was left out of the hashing.
    dir.write("known.smc", concat(foreign_header(), known));
    dir.write("unknown.smc", unknown);
    const romid::Hashes h = romid::hash_rom(known); // of the ROM data, not of the file
    dir.write("set.dat",
              datafile(game("Known Game", rom_line("k", known.size(), h.crc32_hex, h.sha1))));
    const auto dat = romid::load_dat(dir / "set.dat");
    ASSERT_TRUE(dat) << dat.error;

    // The options take the DAT by address, so dat has to outlive the call.
    const auto hit =
        romid::identify(dir / "known.smc", {romid::PieceOrder::automatic, &*dat.value});
    ASSERT_TRUE(hit) << hit.error;
    EXPECT_TRUE(hit.value->dat_checked);
    ASSERT_TRUE(hit.value->dat_match);
    EXPECT_EQ(hit.value->dat_match->game, "Known Game");
    EXPECT_EQ(hit.value->dat_match->rom, "k.sfc");
    const auto miss =
        romid::identify(dir / "unknown.smc", {romid::PieceOrder::automatic, &*dat.value});
    ASSERT_TRUE(miss) << miss.error;
    // dat_checked separates "looked up and not found" from "no DAT given"; dat_match is empty in
    // the first case too.
    EXPECT_TRUE(miss.value->dat_checked);
    EXPECT_FALSE(miss.value->dat_match);
    const auto unchecked = romid::identify(dir / "known.smc");
    ASSERT_TRUE(unchecked) << unchecked.error;
    EXPECT_FALSE(unchecked.value->dat_checked);
}

TEST(Dat, MalformedFilesGiveAnErrorThatSaysWhy) {
    const std::string ok_rom = rom_line("r", 10, "0000abcd", "");
    struct Row {
        const char* what;
        std::string text;
        const char* says;
    };
    // Each row names a fragment the message must contain. Some demand the offending value in
    // quotes, and "size with text" demands the game and rom names, so that a user can find the
    // entry. Cutting at 200 characters ends inside the opening game tag. The oversized number has
    // more digits than the largest 64-bit value.
    const Row rows[] = {
        {"empty", "", "XML"},
        {"not XML", "this is not a DAT", "XML"},
        {"unclosed element", "<datafile><game name=\"x\">", "XML"},
        {"truncated", datafile(game("G", ok_rom)).substr(0, 200), "XML"},
        {"another root", "<?xml version=\"1.0\"?><softwarelist/>", "<datafile>"},
        {"crc too short", datafile(game("G", rom_line("r", 10, "abc", ""))), "crc \"abc\""},
        {"crc not hex", datafile(game("G", rom_line("r", 10, "0000abcz", ""))), "crc"},
        {"sha1 too short", datafile(game("G", rom_line("r", 10, "", "abcd"))), "sha1"},
        {"negative size", datafile(game("G", "<rom name=\"r\" size=\"-5\" crc=\"0000abcd\"/>")),
         "size \"-5\""},
        {"size with text", datafile(game("G", "<rom name=\"r\" size=\"10k\" crc=\"0000abcd\"/>")),
         "game \"G\", rom \"r\""},
        {"size too large",
         datafile(game("G", "<rom name=\"r\" size=\"99999999999999999999999\" crc=\"0000abcd\"/>")),
         "size"},
    };
    for (const Row& row : rows) {
        const auto dat = romid::parse_dat(row.text);
        EXPECT_FALSE(dat) << row.what;
        EXPECT_NE(dat.error.find(row.says), std::string::npos) << row.what << ": " << dat.error;
    }
    // An entry without any hash (a missing dump) is no error, and matches nothing.
    const auto nodump = romid::parse_dat(
        datafile(game("G", "<rom name=\"r\" size=\"10\" status=\"nodump\"/>") + game("H", ok_rom)));
    ASSERT_TRUE(nodump) << nodump.error;
    // Only the entry of game H is kept; the one without hashes is dropped while parsing.
    EXPECT_EQ(nodump.value->entries.size(), 1u);

    TempDir dir;
    const auto missing = romid::load_dat(dir / "none.dat");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("none.dat"), std::string::npos) << missing.error;
    dir.write("bad.dat", std::string("<datafile><game>"));
    // The parser sees only text, so load_dat has to add the file name to a parse error, just as it
    // does for a file it cannot open.
    const auto bad = romid::load_dat(dir / "bad.dat");
    EXPECT_FALSE(bad);
    EXPECT_NE(bad.error.find("bad.dat"), std::string::npos) << bad.error;
}

TEST(Dat, TensOfThousandsOfEntriesLoadWellUnderASecond) {
    constexpr int GAMES = 40000;
    std::string games;
    // An entry comes to about 190 characters, so 220 for each avoids regrowing the string.
    games.reserve(static_cast<std::size_t>(GAMES) * 220);
    char sha1[41] = {};
    char crc[9] = {};
    for (int i = 0; i < GAMES; ++i) {
        // 8 digits of index and 32 zeros make the 40 digits of a SHA-1, different for each entry;
        // the buffer's last byte holds the terminator.
        std::snprintf(sha1, sizeof sha1, "%08x%032x", static_cast<unsigned>(i), 0u);
        // Unsigned multiplication wraps modulo 2^32, and an odd factor keeps the results distinct:
        // 1 gives 9e3779b1, 2 gives 3c6ef362.
        std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(i * 2654435761u));
        games += game("Game " + std::to_string(i) + " (World)",
                      rom_line("Game " + std::to_string(i), 1048576, crc, sha1));
    }
    const std::string text = datafile(games);
    // The clock starts after the text is built, so only parsing is measured.
    const auto start = std::chrono::steady_clock::now();
    const auto dat = romid::parse_dat(text);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(dat) << dat.error;
    EXPECT_EQ(dat.value->entries.size(), static_cast<std::size_t>(GAMES));
    EXPECT_LT(took, LOAD_BOUND);
    // Rebuilds the hash of entry 31337, "00007a69" and 32 zeros. With CRC and size 0, no entry can
    // match by the fallback, since all have size 1048576.
    std::snprintf(sha1, sizeof sha1, "%08x%032x", 31337u, 0u);
    const auto e = romid::match_dat(*dat.value, sha1, 0, 0);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->game, "Game 31337 (World)");
}

TEST(FuzzEntries, HoldTheirPromisesOnEveryPrefixOfRealInput) {
    const Bytes lorom = make_rom(0x8000, 0x7FC0, HeaderValues{});
    // Starts 0xC0 bytes before the header at 0x7FC0, so the data ends before, at and inside every
    // header field, up to the complete 0x8000 bytes.
    for (std::size_t n = 0x7F00; n <= lorom.size(); ++n) {
        romid::fuzz_header(lorom.data(), n);
    }
    const Bytes hirom = make_rom(0x10000, 0xFFC0, HeaderValues{});
    romid::fuzz_header(hirom.data(), hirom.size());
    const std::string text =
        datafile(game("A & B", rom_line("a", 4, "0000abcd", std::string(40, 'a'))) +
                 game("C", rom_line("c", 5, "", std::string(40, 'c'))));
    // Runs from the empty input to the whole text, both included, so the cut falls once at every
    // position in tags, attributes and hashes.
    for (std::size_t n = 0; n <= text.size(); ++n) {
        romid::fuzz_dat(reinterpret_cast<const uint8_t*>(text.data()), n);
    }
}

} // namespace
