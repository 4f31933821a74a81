// SPDX-License-Identifier: GPL-3.0-or-later
// --json, -q and -v on every command of kestrova-cli, each run on files it succeeds with: the
// JSON document keeps the schema (run_cli checks it) and names the command, -q leaves nothing on
// standard error and nothing on standard output but the command's answer, -v changes no result.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/cli/cli_process.h"
#include "tests/support/image_bytes.h"
#include "tests/support/rom_builder.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// An IPS patch that writes one byte at 0x100.
Bytes one_byte_ips() {
    return {'P', 'A', 'T', 'C', 'H', 0x00, 0x01, 0x00, 0x00, 0x01, 0xAA, 'E', 'O', 'F'};
}

// The files every row may use: an SFPro image with a good LoROM header whose checksum no
// longer holds, the same ROM data changed, an IPS patch, an empty disk image and out/.
void write_fixture(const TempDir& dir) {
    Bytes rom = make_rom(4 * MBIT_BYTES, 0x7FC0, HeaderValues{}, Checksum::good, 11);
    rom[0x7FDE] ^= 0x55;
    write_bytes(dir / "game.smc", concat(foreign_header(), rom));
    rom[0x200] ^= 0xFF;
    write_bytes(dir / "hacked.sfc", rom);
    write_bytes(dir / "hack.ips", one_byte_ips());
    dir.make_dir("out");
    const CliProcess disk = run_cli(dir.path(), {"disk", "new", "--format", "1.44m", "disk.img"});
    ASSERT_EQ(disk.exit_code, 0) << disk.err;
}

struct CommandRow {
    const char* command; // as the document names it
    std::vector<std::string> args;
    // Standard output holds the command's answer (shown with -q too), not what was written.
    bool answers;
};

const CommandRow COMMANDS[] = {
    {"convert", {"convert", "-o", "out", "game.smc"}, false},
    {"info", {"info", "game.smc"}, true},
    {"copy", {"copy", "-o", "out", "game.smc"}, false},
    {"multigd", {"multigd", "--all"}, false},
    {"gold check", {"gold", "check", "0123456789A4E0"}, true},
    {"gold apply", {"gold", "apply", "game.smc", "0123456789A4E0"}, false},
    {"gold convert", {"gold", "convert", "--for", "game.smc", "7E1DCC:FF", "0123456789A4E0"}, true},
    {"gold export", {"gold", "export", "game.smc", "0123456789A4E0", "-o", "out/codes.ips"}, false},
    {"patch apply", {"patch", "apply", "hack.ips", "game.smc"}, false},
    {"patch make", {"patch", "make", "game.smc", "hacked.sfc", "-o", "out/made.bps"}, false},
    {"fix", {"fix", "game.smc"}, false},
    {"disk new", {"disk", "new", "--format", "1.44m", "out/new.img"}, false},
    {"disk list", {"disk", "list", "disk.img"}, true},
    {"disk add", {"disk", "add", "disk.img", "game.smc"}, false},
    {"disk extract", {"disk", "extract", "disk.img", "-o", "out"}, false},
    {"disk plan", {"disk", "plan", "--format", "1.44m", "game.smc"}, true},
    {"disk make", {"disk", "make", "--format", "1.44m", "-o", "out", "game.smc"}, false},
};

// The command run with flag in a fresh copy of the fixture.
CliProcess run_with(const CommandRow& row, const char* flag) {
    const TempDir dir;
    write_fixture(dir);
    std::vector<std::string> args = row.args;
    if (*flag != '\0') {
        args.push_back(flag);
    }
    return run_cli(dir.path(), args);
}

TEST(CliReportFlags, EveryCommandTakesJsonQuietAndVerboseAlike) {
    for (const CommandRow& row : COMMANDS) {
        const CliProcess plain = run_with(row, "");
        if (plain.exit_code != 0) {
            ADD_FAILURE() << row.command << ": exit " << plain.exit_code << ": " << plain.err;
            continue;
        }
        if (row.answers) {
            EXPECT_NE(plain.out, "") << row.command;
        }

        const CliProcess json = run_with(row, "--json");
        EXPECT_EQ(json.exit_code, 0) << row.command << ": " << json.err;
        const nlohmann::json doc = nlohmann::json::parse(json.out, nullptr, false);
        if (!doc.is_object()) {
            ADD_FAILURE() << row.command << ": not one JSON document: " << json.out;
            continue;
        }
        EXPECT_EQ(doc["command"], row.command);
        EXPECT_EQ(doc["ok"], true) << row.command << ": " << json.out;
        EXPECT_FALSE(doc.value("results", nlohmann::json::array()).empty()) << row.command;
        for (const nlohmann::json& result : doc.value("results", nlohmann::json::array())) {
            EXPECT_EQ(result["ok"], true) << row.command << ": " << result.dump();
            EXPECT_TRUE(result["error"].is_null()) << row.command << ": " << result.dump();
        }

        const CliProcess quiet = run_with(row, "-q");
        EXPECT_EQ(quiet.exit_code, 0) << row.command << ": " << quiet.err;
        EXPECT_EQ(quiet.err, "") << row.command;
        EXPECT_EQ(quiet.out, row.answers ? plain.out : "") << row.command;

        const CliProcess verbose = run_with(row, "-v");
        EXPECT_EQ(verbose.exit_code, 0) << row.command << ": " << verbose.err;
        EXPECT_EQ(verbose.out, plain.out) << row.command;
    }
}

} // namespace

// A failing run still prints its one document: the failure in the result of the FILE (or the
// run's error when nothing could start), in the words said on standard error.
TEST(CliReportFlags, AFailureIsInTheDocumentToo) {
    const struct {
        std::vector<std::string> args;
        const char* error; // part of the result's error, or of the run's when results is empty
        bool run_error;
    } cases[] = {
        {{"patch", "apply", "missing.ips", "game.smc"}, "the patch cannot be read", true},
        {{"patch", "apply", "hack.ips", "missing.smc"}, "missing.smc", false},
        {{"patch", "make", "missing.smc", "game.smc", "-o", "x.ips"}, "missing.smc", false},
        {{"fix", "game.smc", "hack.ips"}, "no internal cartridge header", false},
        {{"gold", "convert", "HELLO"}, "not a cheat code", false},
        {{"gold", "convert", "--for", "hack.ips", "7E1DCC:FF"}, "hack.ips", true},
        {{"gold", "export", "game.smc", "HELLO", "-o", "out/x.ips"}, "a code was refused", false},
        {{"disk", "list", "game.smc"}, "not a FAT disk image", false},
    };
    for (const auto& c : cases) {
        const TempDir dir;
        write_fixture(dir);
        std::vector<std::string> args = c.args;
        args.push_back("--json");
        const CliProcess run = run_cli(dir.path(), args);
        EXPECT_EQ(run.exit_code, 1) << args[1] << ": " << run.err;
        const nlohmann::json doc = nlohmann::json::parse(run.out, nullptr, false);
        if (!doc.is_object()) {
            ADD_FAILURE() << args[1] << ": not one JSON document: " << run.out;
            continue;
        }
        EXPECT_EQ(doc["ok"], false) << run.out;
        std::string error;
        if (c.run_error) {
            EXPECT_EQ(doc["results"], nlohmann::json::array()) << run.out;
            error = doc["error"].is_string() ? doc["error"].get<std::string>() : "";
        } else {
            bool failed = false;
            for (const nlohmann::json& result : doc["results"]) {
                if (result["ok"] == false) {
                    failed = true;
                    error += result["error"].is_string() ? result["error"].get<std::string>() : "";
                }
            }
            EXPECT_TRUE(failed) << run.out;
        }
        EXPECT_NE(error.find(c.error), std::string::npos) << args[1] << ": " << run.out;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << args[1] << ": " << run.err;
    }
}
