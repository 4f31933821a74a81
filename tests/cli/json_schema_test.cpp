// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli's --json documents against the schema it ships: every command and every way a
// run ends gives one document the schema accepts, and the schema refuses documents that break
// what it promises.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "romid/hashes.h"
#include "tests/cli/cli_process.h"
#include "tests/cli/json_schema.h"
#include "tests/support/image_bytes.h"
#include "tests/support/rom_builder.h"
#include "tests/support/temp_dir.h"

namespace {

using nlohmann::json;

// A directory with images of every kind the commands meet.
struct Fixture {
    TempDir dir;
    // sfgame.smc has a copier header and an entry in set.dat, and noise.078 is patterned data in
    // which no header is found. bad.dat breaks off inside a tag, and .hidden.078 has a name the
    // program does not see.
    Fixture() {
        HeaderValues katakana;
        // The bytes from 0xB0 up are single-byte characters and not valid UTF-8, so the title has
        // to be converted before it can stand in a JSON document.
        katakana.title = "\xBD\xB0\xCA\xDF\xB0 \xCF\xD8\xB5 KESTROVA TEST"; // 21 bytes
        katakana.rom_size = 0x09;
        const Bytes rom = make_rom(4 * MBIT_BYTES, 0x7FC0, katakana);
        write_bytes(dir / "sfgame.smc", concat(foreign_header(), rom));
        write_bytes(dir / "small.078", make_rom(96 * 1024, 0x7FC0, HeaderValues{}));
        write_bytes(dir / "noise.078", patterned(MBIT_BYTES, 7));
        write_bytes(dir / ".hidden.078", make_rom(MBIT_BYTES, 0xFFC0, HeaderValues{}));
        // Hashed without the copier header that the file has in front, as a DAT match goes by the
        // ROM data.
        const romid::Hashes h = romid::hash_rom(rom);
        dir.write("set.dat", "<datafile><game name=\"Game\"><rom name=\"g.sfc\" size=\"" +
                                 std::to_string(rom.size()) + "\" sha1=\"" + h.sha1 +
                                 "\"/></game></datafile>");
        dir.write("bad.dat", std::string("<datafile><game"));
        dir.make_dir("out");
    }
};

// The runs share one directory and build on each other, so the order of the rows matters: an early
// convert leaves its output in out/, which the run with -n then skips and the run on
// out/sfgame.048 reads.
TEST(CliJson, EveryRunGivesOneDocumentThatKeepsTheSchema) {
    const Fixture f;
    struct Row {
        std::vector<std::string> args;
        int exit_code;
    };
    // 1 is expected as soon as one FILE, code or DAT fails, even beside others that succeed; 2 is
    // for a command line that cannot be understood, and that too has to give a document.
    const Row rows[] = {
        {{"info", "--json", "--dat", "set.dat", "sfgame.smc", "small.078", "noise.078",
          ".hidden.078", "missing.078", "out"},
         1},
        {{"info", "--json", "--dat", "bad.dat", "sfgame.smc"}, 1},
        {{"info", "--json", "--pieces", "protected", "sfgame.smc"}, 1},
        {{"convert", "--json", "-o", "out", "sfgame.smc", "missing.smc"}, 1},
        {{"convert", "--json", "-n", "-o", "out", "sfgame.smc"}, 0}, // skipped
        {{"convert", "--json", "--mode", "single", "--following", "no", "out/sfgame.048"}, 0},
        {{"copy", "--json", "-y", "-o", "out", "sfgame.smc", "out"}, 1},
        {{"multigd", "--json", "out"}, 0},
        {{"multigd", "--json", "missing"}, 1},
        {{"gold", "check", "--json", "0123456789A4E0", "ZZ"}, 1},
        {{"gold", "apply", "--json", "sfgame.smc", "0123456789A4E0"}, 0},
        {{"convert", "--json", "--bogus"}, 2},
        {{"--json"}, 2},
    };
    for (const Row& row : rows) {
        std::string line;
        for (const std::string& arg : row.args) {
            line += " " + arg;
        }
        const CliProcess run = run_cli(f.dir.path(), row.args);
        EXPECT_EQ(run.exit_code, row.exit_code) << line << ": " << run.err;
        EXPECT_EQ(schema_faults(run.out), "") << line << ":\n" << run.out;
        const json doc = json::parse(run.out, nullptr, false);
        // Stops the test on output that is not an object, since looking up "ok" in it below would
        // not be valid.
        ASSERT_TRUE(doc.is_object()) << line;
        EXPECT_EQ(doc["ok"], row.exit_code == 0) << line;
    }
}

// A real document of each kind, then each broken in one way the schema must see.
TEST(CliJson, TheSchemaRefusesWhatBreaksItsPromises) {
    const Fixture f;
    const json info = json::parse(
        run_cli(f.dir.path(), {"info", "--json", "--dat", "set.dat", "sfgame.smc", "noise.078"})
            .out);
    const json convert =
        json::parse(run_cli(f.dir.path(), {"convert", "--json", "-o", "out", "sfgame.smc"}).out);
    // The unbroken documents must pass first; otherwise a refusal further down could come from a
    // fault they already had.
    ASSERT_EQ(schema_faults(info.dump()), "");
    ASSERT_EQ(schema_faults(convert.dump()), "");
    // The rows rely on this: results/1 is the image without a header, and files/0 of the
    // conversion must exist to be broken.
    ASSERT_EQ(info["results"][1]["mapping"], "unknown");
    ASSERT_FALSE(convert["results"][0]["files"].empty());

    struct Row {
        const char* what;
        const json* document;
        json::json_pointer at;
        json value; // discarded: the key is removed
    };
    // Marks a removal, because null cannot: null is a value that the row for the title puts in.
    const json gone = json::value_t::discarded;
    using P = json::json_pointer;
    // Each row changes one place only. Setting ok to false, for one, leaves the error as the
    // successful run wrote it, and the schema has to notice that the two disagree.
    const Row rows[] = {
        {"no results", &convert, P("/results"), gone},
        {"no error key", &convert, P("/error"), gone},
        {"a result without error", &convert, P("/results/0/error"), gone},
        {"a result without messages", &info, P("/results/0/messages"), gone},
        {"ok as text", &convert, P("/results/0/ok"), "yes"},
        {"a key of no command", &convert, P("/results/0/extra"), 1},
        {"a failure that says nothing", &convert, P("/results/0/ok"), false},
        {"a hash in capitals", &convert, P("/results/0/files/0/sha256"), std::string(64, 'A')},
        {"a message without its text", &convert, P("/results/0/files/0/bytes"), -1},
        {"an unknown command", &info, P("/command"), "frobnicate"},
        {"no pieces", &info, P("/results/0/pieces"), gone},
        {"a DAT match of no kind", &info, P("/results/0/dat/by"), "md5"},
        {"a DAT match without its rom", &info, P("/results/0/dat/rom"), gone},
        {"a SHA-1 too short", &info, P("/results/0/sha1"), "abc"},
        {"identified but not ok", &info, P("/results/0/ok"), false},
        {"a header field where no header was found", &info, P("/results/1/header_offset"), 0x7FC0},
        {"no header field where one was found", &info, P("/results/0/title"), nullptr},
        {"half an identification", &info, P("/results/0/crc32"), gone},
        {"a map mode beyond a byte", &info, P("/results/0/map_mode"), 256},
        {"warnings as text", &info, P("/results/0/warnings"), "none"},
    };
    for (const Row& row : rows) {
        // A fresh copy for each row, so that the faults do not add up.
        json broken = *row.document;
        if (row.value.is_discarded()) {
            // A key can only be erased through the object that holds it: /results/0/error becomes
            // the object /results/0 and the key "error".
            broken[row.at.parent_pointer()].erase(row.at.back());
        } else {
            // Writing through the pointer adds a key that is not there yet, as /results/0/extra
            // needs.
            broken[row.at] = row.value;
        }
        EXPECT_NE(schema_faults(broken.dump()), "") << row.what;
    }
    EXPECT_NE(schema_faults("{\"command\": \"info\""), "") << "not one document";
    EXPECT_NE(schema_faults(convert.dump() + convert.dump()), "") << "two documents";
}

} // namespace
