// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli info, copy, multigd and gold through the real binary, beside what the desktop
// program (its scripted twin) shows and writes for the same files; usage errors.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/cli/cli_process.h"
#include "tests/cli/identification.h"
#include "tests/support/image_bytes.h"
#include "tests/support/rom_builder.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_lines.h"

namespace {

namespace fs = std::filesystem;

// Drives info, copy, multigd, gold and wrong command lines through the real binary. Where the
// desktop program does the same work, the expected text or bytes come from its scripted twin: for
// info its message box is compared with standard output, for gold apply both programs patch their
// own copy of one image and the results must be equal. Exit statuses follow one scheme throughout:
// 0 for work done or declined, 1 for a failed job or failed output, 2 for a wrong command line.
constexpr std::size_t COMMANDS_MBIT = MBIT_BYTES;

// An MGD image of mbits whose cartridge header carries a title and the type and size bytes.
Bytes mgd_with_header(std::size_t mbits, uint8_t type, uint8_t rom, uint8_t ram) {
    Bytes image = patterned(mbits * COMMANDS_MBIT, 21);
    const std::string title = "KESTROVA \xB1TEST GAME";
    for (std::size_t i = 0; i < 21; ++i) {
        // The title field is 21 bytes, 0x7FC0 to 0x7FD4, padded with spaces: the 19 characters
        // here are followed by two. Byte 0xB1 is the one outside ASCII; the info test expects it
        // as a space in Get Info's title and as U+FF71 in the header title.
        image[0x7FC0 + i] = i < title.size() ? static_cast<uint8_t>(title[i]) : ' ';
    }
    image[0x7FD6] = type;
    image[0x7FD7] = rom;
    image[0x7FD8] = ram;
    return image;
}

// What the desktop program does with the file selected in the Convert dialog (All files
// listed), as its scripted twin runs it: the transcript.
std::string desktop(const TempDir& dir, const std::string& entry, const std::string& actions) {
    // Selects entry and then performs actions, so a caller passes only what follows the selection.
    // The twin works on the files in dir itself, which the gold test relies on.
    const ScriptProcess run = run_kestrova_script(dir.path(), "menu 1050\nclick 109\nselect 108 " +
                                                                  entry + "\n" + actions);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    return run.out;
}

TEST(CliInfo, PrintsExactlyWhatGetInfoShows) {
    const TempDir dir;
    write_bytes(dir / "game.078", mgd_with_header(8, 2, 0x0A, 3));
    // The 512 zero bytes in front stand for a copier header, which game.078 does not have; the
    // check below expects Get Info to call this file SFPRO.
    write_bytes(dir / "rom.smc", concat(Bytes(512, 0), mgd_with_header(16, 0, 0x0B, 0)));
    const std::string game = box_text(desktop(dir, "game.078", "click 102\n"), "Information");
    const std::string rom = box_text(desktop(dir, "rom.smc", "click 102\n"), "Information");
    ASSERT_NE(game.find("Cartridge Type: ROM + Backup RAM"), std::string::npos) << game;
    ASSERT_NE(rom.find("Format: SFPRO"), std::string::npos) << rom;

    // Each FILE: Get Info's text, a blank line, the identification's lines; a blank line
    // between the FILEs.
    const CliProcess run = run_cli(dir.path(), {"info", "game.078", "rom.smc"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, game + "\n\n" + identification_text(dir, "game.078") + "\n" + rom + "\n\n" +
                           identification_text(dir, "rom.smc"));
    EXPECT_EQ(run.err, "kestrova-cli: 2 shown, 0 failed\n");
    // One Title line each, Get Info's; the header's own title shows its katakana.
    for (const std::string& text : {game, rom}) {
        EXPECT_EQ(text.find("\nTitle: KESTROVA  TEST GAME"), text.rfind("\nTitle: ")) << text;
    }
    // Counts over the whole output, so that a Title line added by the identification would make
    // more than two. The Header title lines do not count, because the search wants the newline
    // directly before Title.
    std::size_t titles = 0;
    for (std::size_t at = run.out.find("\nTitle: "); at != std::string::npos;
         at = run.out.find("\nTitle: ", at + 1)) {
        ++titles;
    }
    EXPECT_EQ(titles, 2u) << run.out;
    EXPECT_NE(run.out.find("\nHeader title: KESTROVA \uFF71TEST GAME"), std::string::npos)
        << run.out;

    const CliProcess json = run_cli(dir.path(), {"info", "--json", "game.078"});
    EXPECT_EQ(nlohmann::json::parse(json.out)["results"][0]["get_info"], game);
}

TEST(CliInfo, GetInfoRefusingAFileIsShownAndTheFileIdentified) {
    const TempDir dir;
    write_bytes(dir / "game.078", mgd_with_header(8, 0, 0x0A, 0));
    // One byte over a megabit, so the size is no multiple of it. The 96 KiB of small.078 are 98304
    // bytes, below the 131072 of one megabit, and both files get the same refusal.
    write_bytes(dir / "short.bin", patterned(COMMANDS_MBIT + 1, 22));
    // A 96 KiB homebrew image: under 1 Mbit, which Get Info calls no image.
    write_bytes(dir / "small.078", make_rom(96 * 1024, 0x7FC0, HeaderValues{}));
    for (const char* refused : {"short.bin", "small.078"}) {
        const std::string refusal = std::string("The file ") + refused +
                                    " doesn't seem to be a doctor file. The file size isn't a "
                                    "multiple of 1 megabit.";
        const CliProcess run = run_cli(dir.path(), {"info", refused, "game.078"});
        // A refusal by Get Info is no failure, as the file is still identified: the status is 0,
        // and in JSON ok is true, error is null and the refusal goes into messages.
        EXPECT_EQ(run.exit_code, 0) << refused << ": " << run.err;
        // The refusal where Get Info's text would be, then the identification of the ROM data.
        EXPECT_EQ(run.out.rfind(refusal + "\n\n" + identification_text(dir, refused) +
                                    "\nFilename: game.078\n\n",
                                0),
                  0u)
            << run.out;
        EXPECT_EQ(run.err, "kestrova-cli: 2 shown, 0 failed\n") << refused;

        const CliProcess json = run_cli(dir.path(), {"info", "--json", refused});
        EXPECT_EQ(json.exit_code, 0) << refused;
        const nlohmann::json result = nlohmann::json::parse(json.out)["results"][0];
        EXPECT_EQ(result["ok"], true) << refused;
        EXPECT_TRUE(result["error"].is_null()) << refused;
        EXPECT_TRUE(result["get_info"].is_null()) << refused;
        EXPECT_EQ(result["messages"], nlohmann::json::array({{{"caption", "Incorrect file format."},
                                                              {"text", refusal}}}))
            << refused;
    }
}

TEST(CliCopy, CopiesIntoTheDirectoryAndAsksBeforeOverwriting) {
    const TempDir dir;
    const fs::path out = dir.make_dir("a long output directory name/with more in it");
    const Bytes data = patterned(70000, 23);
    write_bytes(dir / "Some File.dat", data);
    const CliProcess run = run_cli(dir.path(), {"copy", "-o", out.string(), "Some File.dat"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(read_bytes(out / "so5791~1.dat"), data);

    // The source changes to 100 other bytes, so that a copy written in spite of -n would show in
    // the target.
    write_bytes(dir / "Some File.dat", patterned(100, 24));
    const CliProcess again =
        run_cli(dir.path(), {"copy", "-n", "-o", out.string(), "Some File.dat"});
    // Declined is skipped, not failed.
    EXPECT_EQ(again.exit_code, 0) << again.err;
    EXPECT_NE(again.err.find("0 copied, 1 skipped, 0 failed"), std::string::npos) << again.err;
    EXPECT_EQ(read_bytes(out / "so5791~1.dat"), data);
}

TEST(CliCopy, IntoItsOwnDirectoryIsRefusedAndTheSourceKept) {
    const TempDir dir;
    const Bytes data = patterned(5000, 25);
    write_bytes(dir / "keep.dat", data);
    // With -y no question stands between the copy and its own source, so it is the refusal that
    // has to keep the file.
    const CliProcess run = run_cli(dir.path(), {"copy", "-y", "-o", ".", "keep.dat"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(read_bytes(dir / "keep.dat"), data);
}

TEST(CliMultiGd, WritesTheIndexOfTheDirectory) {
    struct Row {
        std::vector<std::string> args;
        const char* index;
    };
    // The index has one line for each listed file, its name in upper case without the extension,
    // ended by CR LF: sfb.1 and sfb.2 give SFB twice. other.bin appears only with --all, and it
    // comes first although it is written last, so the order is that of the names.
    const Row rows[] = {
        {{"multigd", "disk"}, "SFA\r\nSFB\r\nSFB\r\n"},
        {{"multigd", "--all", "disk"}, "OTHER\r\nSFA\r\nSFB\r\nSFB\r\n"},
    };
    for (const Row& row : rows) {
        const TempDir dir;
        dir.write("disk/sfa.078", patterned(COMMANDS_MBIT, 26));
        dir.write("disk/sfb.1", patterned(10, 27));
        dir.write("disk/sfb.2", patterned(10, 28));
        dir.write("disk/other.bin", patterned(10, 29));
        const CliProcess run = run_cli(dir.path(), row.args);
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(dir.read("disk/MULTI-GD"), row.index);
    }
}

TEST(CliMultiGd, NothingToListIsAFailure) {
    const TempDir dir;
    write_bytes(dir / "other.bin", patterned(10, 30));
    const CliProcess run = run_cli(dir.path(), {"multigd"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_FALSE(fs::exists(dir / "MULTI-GD"));
    EXPECT_NE(run.err.find("kestrova-cli: .: Cannot find SF*.* in the current directory. "
                           "Multi-GD not created."),
              std::string::npos)
        << run.err;
}

TEST(CliGold, CheckSaysForEachCodeWhy) {
    const TempDir dir;
    // One invalid code is enough for status 1, yet each code gets its line, in the order given.
    // The first two codes share eleven characters and differ in the last three, so it is the
    // validation check, not the length, that refuses the second.
    const CliProcess bad =
        run_cli(dir.path(), {"gold", "check", "0123456789A4E0", "0123456789ABCD", "123"});
    EXPECT_EQ(bad.exit_code, 1);
    EXPECT_EQ(bad.out, "0123456789A4E0: valid\n"
                       "0123456789ABCD: invalid: Validation check error. Add it anyway?\n"
                       "123: invalid: Golden Finger Code should have 14 characters.\n");
    // A pair of x stands for a byte to leave alone; a code that leaves all of its bytes alone is
    // valid too.
    const CliProcess good =
        run_cli(dir.path(), {"gold", "check", "0123456789A4E0", "00000xxxxxxA0Z"});
    EXPECT_EQ(good.exit_code, 0) << good.err;
    EXPECT_EQ(good.out, "0123456789A4E0: valid\n00000xxxxxxA0Z: valid\n");
}

TEST(CliGold, ApplyWritesTheBytesTheDesktopWrites) {
    struct Row {
        const char* name;
        Bytes image;
        std::vector<std::string> as;
        std::string desktop_answers; // after Crack, once for each code
    };
    // 300000 bytes are no whole number of megabits (two are 262144, three 393216), so the format
    // of odd.bin has to be said: --as sfpro on the command line, a yes in the dialog.
    const Row rows[] = {
        {"game.078", patterned(2 * COMMANDS_MBIT, 31), {}, ""},
        {"game.smc", concat(foreign_header(), patterned(2 * COMMANDS_MBIT, 32)), {}, ""},
        {"odd.bin", patterned(300000, 33), {"--as", "sfpro"}, "answer yes\nclick 702\n"},
    };
    // The second code leaves its middle byte alone.
    const std::vector<std::string> codes = {"0123456789A4E0", "1F000ABxxCD09Z"};
    for (const Row& row : rows) {
        const TempDir cli;
        const TempDir desk;
        write_bytes(cli / row.name, row.image);
        write_bytes(desk / row.name, row.image);
        // Both codes are entered before they are applied in one go, which is why desktop_answers
        // comes twice at the end.
        desktop(desk, row.name,
                "click 115\ntype 102 " + codes[0] + "\nclick 1\ntype 102 " + codes[1] +
                    "\nclick 1\nclick 103\n" + row.desktop_answers + row.desktop_answers);
        std::vector<std::string> args = {"gold", "apply"};
        args.insert(args.end(), row.as.begin(), row.as.end());
        args.push_back(row.name);
        args.insert(args.end(), codes.begin(), codes.end());
        const CliProcess run = run_cli(cli.path(), args);
        EXPECT_EQ(run.exit_code, 0) << row.name << run.err;
        // The twin must have changed its copy. Otherwise two untouched images would be equal, and
        // the next line would pass without anything written.
        EXPECT_NE(read_bytes(desk / row.name), row.image) << row.name;
        EXPECT_EQ(read_bytes(cli / row.name), read_bytes(desk / row.name)) << row.name;
    }
}

TEST(CliGold, ApplyChangesNothingWhenACodeIsRefusedOrTheFormatUnknown) {
    struct Row {
        const char* name;
        std::size_t size;
        std::vector<std::string> codes;
        const char* err_has;
    };
    // In the first row the valid code stands before the refused one, so a program that applied
    // codes as it read them would leave the image changed. In the second the code is valid, and it
    // is the size that leaves the format open.
    const Row rows[] = {
        {"game.078", 2 * COMMANDS_MBIT, {"0123456789A4E0", "0123456789ABCD"}, "a code was refused"},
        {"odd.bin", 300000, {"0123456789A4E0"}, "(use --as sfpro or --as mgd)"},
    };
    for (const Row& row : rows) {
        const TempDir dir;
        const Bytes image = patterned(row.size, 34);
        write_bytes(dir / row.name, image);
        std::vector<std::string> args = {"gold", "apply", row.name};
        args.insert(args.end(), row.codes.begin(), row.codes.end());
        const CliProcess run = run_cli(dir.path(), args);
        EXPECT_EQ(run.exit_code, 1) << row.name;
        EXPECT_EQ(read_bytes(dir / row.name), image) << row.name;
        EXPECT_NE(run.err.find(row.err_has), std::string::npos) << run.err;
    }
}

// A code whose bytes lie past the image is an error on the command line: an error line, exit
// 1, and no byte written into a file beside the image that merely has a similar name.
TEST(CliGold, ApplyBeyondTheImageIsAnErrorAndTouchesNoOtherFile) {
    const TempDir dir;
    const Bytes image = concat(foreign_header(), patterned(4 * COMMANDS_MBIT, 35));
    const Bytes beside = patterned(600000, 36);
    write_bytes(dir / "game.smc", image);
    write_bytes(dir / "game.tmc", beside);
    // The first five digits of the code, read as a hexadecimal offset, give 0xF0000 = 983040,
    // while four megabits are 524288 bytes.
    const CliProcess run = run_cli(dir.path(), {"gold", "apply", "game.smc", "F000011223315Z"});
    EXPECT_EQ(run.exit_code, 1) << run.err;
    EXPECT_NE(run.err.find("Code F000011223315Z lies beyond the end of the image"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(read_bytes(dir / "game.smc"), image);
    EXPECT_EQ(read_bytes(dir / "game.tmc"), beside);
}

TEST(CliUsage, ErrorsExitTwoOnOneLineThatSaysWhereHelpIs) {
    struct Row {
        std::vector<std::string> args;
        const char* why;     // in the error line
        const char* command; // the JSON document's, nullptr for none
    };
    // y.smc is never created, and yet the row that names it expects the usage error with status 2,
    // not a job that failed on a missing file.
    const Row rows[] = {
        {{"convert", "--bogus", "x.smc"}, "--bogus", "convert"},
        {{"convert", "x.smc", "-o"}, "-o", "convert"},
        {{"convert"}, "FILE is required", "convert"},
        {{"convert", "--mode", "fast", "x.smc"}, "fast", "convert"},
        {{"convert", "--name", "toolongname", "x.smc"}, "not a valid 8.3 base name", "convert"},
        {{"convert", "--name", "a.b", "x.smc"}, "not a valid 8.3 base name", "convert"},
        {{"convert", "--name", "new", "x.smc", "y.smc"}, "exactly one FILE", "convert"},
        {{"convert", "-y", "-n", "x.smc"}, "--yes", "convert"},
        {{"info", "--pieces", "sideways", "x.smc"}, "sideways", "info"},
        {{"info", "--dat"}, "--dat", "info"},
        {{"copy", "x.smc"}, "-o", "copy"},
        {{"gold", "apply", "x.smc"}, "CODE", "gold apply"},
        {{"frobnicate"}, "unknown command: frobnicate", nullptr},
        {{}, "subcommand", nullptr},
        // What would be taken for something it is not: standard input, the working directory,
        // no name, an answer to a question that will not be asked.
        {{"convert", "-", "x.smc"},
         "-: a FILE is read by its name, not from standard input",
         "convert"},
        {{"info", "-"}, "-: a FILE is read by its name", "info"},
        {{"convert", "-o", "", "x.smc"}, "-o: is empty", "convert"},
        {{"copy", "-o", "", "x.smc"}, "-o: is empty", "copy"},
        {{"convert", "--name", "", "x.smc"}, "--name: is empty", "convert"},
        {{"convert", "--following", "yes", "x.smc"},
         "--following answers a question of --mode single only",
         "convert"},
        {{"convert", "--mode", "protected", "--following", "no", "x.smc"},
         "--following answers a question of --mode single only",
         "convert"},
    };
    const TempDir dir;
    write_bytes(dir / "x.smc", patterned(10, 35));
    const std::string try_help = "Try 'kestrova-cli --help' for more information.\n";
    for (const Row& row : rows) {
        std::string line;
        for (const std::string& arg : row.args) {
            line += " " + arg;
        }
        const CliProcess run = run_cli(dir.path(), row.args);
        EXPECT_EQ(run.exit_code, 2) << line;
        // One line that says why, then where help is; not the whole usage.
        EXPECT_EQ(run.err.rfind("kestrova-cli: ", 0), 0u) << run.err;
        // What follows the first newline must be exactly the help line, so a reason that ran over
        // two lines, or the full usage text, would fail here.
        EXPECT_EQ(run.err.substr(run.err.find('\n') + 1), try_help) << run.err;
        EXPECT_NE(run.err.find(row.why), std::string::npos) << line << ": " << run.err;
        EXPECT_EQ(run.out, "") << line;

        // With --json, the same error as the one document on standard output.
        // --json after the command's words, where no option can take it for its value.
        std::vector<std::string> args = row.args;
        // Counts the words of the command: 1 for convert, 2 for gold apply, whose name has a
        // space. At the very end, --json would be taken for the value of -o in convert x.smc -o,
        // and the error would be a different one. A row without a command has no such place, so
        // there it goes last.
        const std::size_t words =
            row.command == nullptr ? args.size()
                                   : 1 + (std::string(row.command).find(' ') != std::string::npos);
        args.insert(args.begin() + static_cast<std::ptrdiff_t>(words), "--json");
        const CliProcess json = run_cli(dir.path(), args);
        EXPECT_EQ(json.exit_code, 2) << line;
        // With exceptions turned off, text that is no JSON gives a discarded value, which is no
        // object, so the line below reports the output instead of a throw.
        const nlohmann::json doc = nlohmann::json::parse(json.out, nullptr, false);
        ASSERT_TRUE(doc.is_object()) << line << ": " << json.out;
        EXPECT_EQ(doc["ok"], false) << line;
        EXPECT_EQ(doc["command"], row.command ? nlohmann::json(row.command) : nlohmann::json())
            << line;
        // Rebuilds standard error from the document, so that both must carry the same reason.
        EXPECT_EQ("kestrova-cli: " + doc.value("error", "") + "\n" + try_help, json.err) << line;
        EXPECT_EQ(doc["results"], nlohmann::json::array()) << line;
    }
    // One check after all rows: a wrong command line leaves nothing behind in the working
    // directory.
    EXPECT_EQ(file_names(dir.path()), std::vector<std::string>{"x.smc"});
    EXPECT_EQ(run_cli(dir.path(), {"frobnicate"})
                  .err.rfind("kestrova-cli: unknown command: frobnicate\n", 0),
              0u);
}

TEST(CliUsage, HelpAndVersion) {
    const TempDir dir;
    const CliProcess version = run_cli(dir.path(), {"--version"});
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.out, std::string("kestrova-cli ") + KESTROVA_VERSION + "\n");
    const CliProcess top = run_cli(dir.path(), {"--help"});
    EXPECT_NE(top.out.find("kestrova-cli COMMAND --help"), std::string::npos) << top.out;
    // The empty entry stands for the program itself: it splits into no words, so just --help is
    // passed, while gold apply splits into two arguments.
    for (const char* command :
         {"",         "convert",     "info",       "copy",         "multigd",
          "gold",     "gold check",  "gold apply", "gold convert", "gold export",
          "patch",    "patch apply", "patch make", "fix",          "disk",
          "disk new", "disk list",   "disk add",   "disk extract", "disk plan",
          "disk make"}) {
        std::vector<std::string> args;
        std::istringstream words(command);
        for (std::string word; words >> word;) {
            args.push_back(word);
        }
        args.push_back("--help");
        const CliProcess help = run_cli(dir.path(), args);
        EXPECT_EQ(help.exit_code, 0) << command;
        EXPECT_NE(help.out.find(std::string("Usage: kestrova-cli ") + command), std::string::npos)
            << help.out;
        for (const std::string& line : lines_of(help.out)) {
            EXPECT_LE(line.size(), 80u) << command << ": " << line;
        }
        // Every command takes the output options.
        const bool runs = std::string(command).find(' ') != std::string::npos ||
                          std::string(command) == "convert" || std::string(command) == "info" ||
                          std::string(command) == "copy" || std::string(command) == "multigd" ||
                          std::string(command) == "fix";
        for (const char* option : {"--json", "-q,--quiet", "-v,--verbose"}) {
            EXPECT_EQ(help.out.find(option) != std::string::npos, runs)
                << command << ": " << option;
        }
    }
}

TEST(CliUsage, AFailedWriteToStandardOutputIsAFailure) {
    // Linux fails each write to /dev/full with ENOSPC, which gives the error text expected below.
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    const TempDir dir;
    write_bytes(dir / "game.078", mgd_with_header(8, 0, 0x0A, 0));
    // The rows send version, help, plain text and JSON to standard output. The last would be a
    // usage error with status 2, but the document that reports it cannot be written, so 1 is
    // expected there too.
    const std::vector<std::vector<std::string>> rows = {
        {"--version"},
        {"convert", "--help"},
        {"info", "game.078"},
        {"info", "--json", "game.078"},
        {"gold", "check", "0123456789A4E0"},
        {"info", "--json", "--bogus"},
    };
    for (const std::vector<std::string>& args : rows) {
        // The word after the script becomes $0, the program, and the rest become $@, so the
        // arguments reach it unchanged. exec replaces the shell, so the exit status is the
        // program's own.
        ProcessCommand command{
            dir.path(), {"sh", "-c", "exec \"$0\" \"$@\" >/dev/full", KESTROVA_CLI_BINARY}, {}, {}};
        command.argv.insert(command.argv.end(), args.begin(), args.end());
        const ProcessResult run = run_process(command);
        EXPECT_EQ(run.exit_code, 1) << args.back() << ": " << run.err;
        EXPECT_NE(run.err.find("kestrova-cli: standard output: No space left on device\n"),
                  std::string::npos)
            << args.back() << ": " << run.err;
    }
}

} // namespace
