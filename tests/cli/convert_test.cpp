// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli convert through the real binary: host names the program sees only as aliases,
// --name, outputs in a deep directory, overwrite answers, files of neither layout, batches and
// the JSON report.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/cli/cli_process.h"
#include "tests/support/image_bytes.h"
#include "tests/support/sha256.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t MBIT = MBIT_BYTES;
// The size at which an image is cut into lettered pieces, 8 * 131072 = 1048576 bytes. The 12 Mbit
// images below therefore come out as a full piece A and a piece B of the remaining 4 Mbit.
constexpr std::size_t PIECE_8M = 8 * MBIT;

// An SFPro image: a copier header, then mbits of patterned ROM data.
Bytes sfpro_image(std::size_t mbits, uint32_t seed) {
    // The ROM data starts at offset 512, behind the header, so the tests take expected output with
    // slice(image, 512, length). Different seeds keep images apart, so a mix-up between two inputs
    // shows in the bytes.
    return concat(foreign_header(), patterned(mbits * MBIT, seed));
}

// A 4 Mbit image needs no piece letter, so its eight-character alias still fits as the base of the
// output name. Both runs share one directory, and the final listing therefore has to show both
// outputs beside the untouched source and nothing else.
TEST(CliConvert, LongHostNameIsConvertedUnderItsAliasAndNameGivesAnotherBase) {
    const TempDir dir;
    const Bytes image = sfpro_image(4, 1);
    write_bytes(dir / "My Game.smc", image);

    const CliProcess plain = run_cli(dir.path(), {"convert", "My Game.smc"});
    EXPECT_EQ(plain.exit_code, 0) << plain.err;
    EXPECT_EQ(read_bytes(dir / "myc3a9~1.048"), slice(image, 512, 4 * MBIT));

    const CliProcess named = run_cli(dir.path(), {"convert", "--name", "smw", "My Game.smc"});
    EXPECT_EQ(named.exit_code, 0) << named.err;
    EXPECT_EQ(read_bytes(dir / "smw.048"), slice(image, 512, 4 * MBIT));
    // The source is shown to the program, never copied or changed.
    EXPECT_EQ(file_names(dir.path()),
              (std::vector<std::string>{"My Game.smc", "myc3a9~1.048", "smw.048"}));
}

// 12 Mbit needs two pieces, and a letter behind the eight-character alias su7bae~1 makes nine
// characters, one more than an 8.3 base name allows. The same image then converts with --name smw,
// because smwA and smwB are short enough.
TEST(CliConvert, NameTooLongForThePieceLettersSaysToUseName) {
    const TempDir dir;
    const fs::path deep = dir.make_dir("a directory with a long name/and one more/and deeper");
    const Bytes image = sfpro_image(12, 2);
    write_bytes(dir / "Super Mario World.smc", image);

    const CliProcess refused =
        run_cli(dir.path(), {"convert", "-o", deep.string(), "Super Mario World.smc"});
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_NE(refused.err.find("kestrova-cli: Super Mario World.smc: Cannot create target file: "
                               "su7bae~1A.078."),
              std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("use --name"), std::string::npos) << refused.err;
    // The refusal has to come before anything is written, so that no partial set is left in the
    // target directory.
    EXPECT_TRUE(file_names(deep).empty());

    const CliProcess named = run_cli(
        dir.path(), {"convert", "-o", deep.string(), "--name", "smw", "Super Mario World.smc"});
    EXPECT_EQ(named.exit_code, 0) << named.err;
    EXPECT_EQ(file_names(deep), (std::vector<std::string>{"smwA.078", "smwB.078"}));
    EXPECT_EQ(read_bytes(deep / "smwA.078"), slice(image, 512, PIECE_8M));
    // Piece B starts at 512 + 1048576 = 1049088 in the source and runs for 524288 bytes, which is
    // exactly to the end of the image.
    EXPECT_EQ(read_bytes(deep / "smwB.078"), slice(image, 512 + PIECE_8M, 4 * MBIT));
}

// Only Long Game.2 is on the command line. Piece A can come only from Long Game.1, so the test
// shows that the earlier piece is found as well and that the new base applies to the whole set.
// Each input piece has its own 512-byte header, and neither header may reach the output.
TEST(CliConvert, NameBringsThePiecesOfASplitImage) {
    const TempDir dir;
    const Bytes first = sfpro_image(8, 3);
    const Bytes second = sfpro_image(4, 4);
    write_bytes(dir / "Long Game.1", first);
    write_bytes(dir / "Long Game.2", second);
    const CliProcess run = run_cli(dir.path(), {"convert", "--name", "lg", "Long Game.2"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(read_bytes(dir / "lgA.078"), slice(first, 512, PIECE_8M));
    EXPECT_EQ(read_bytes(dir / "lgB.078"), slice(second, 512, 4 * MBIT));
}

// Thirty source directories are more than the 26 letters a drive can have, so one letter for each
// directory would run out. Without -o, each output is expected beside its own source.
TEST(CliConvert, MoreDirectoriesThanDriveLetters) {
    const TempDir dir;
    std::vector<std::string> args = {"convert"};
    std::vector<Bytes> images;
    for (int i = 0; i < 30; ++i) {
        const std::string file =
            "folder " + std::to_string(i) + "/sfg" + std::to_string(i) + ".smc";
        // Seeds 100 to 129 give each folder its own data, so an output written from another
        // folder's image fails the comparison.
        images.push_back(sfpro_image(1, 100 + static_cast<uint32_t>(i)));
        dir.write(file, images.back());
        args.push_back(file);
    }
    const CliProcess run = run_cli(dir.path(), args);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    for (int i = 0; i < 30; ++i) {
        const std::string out = "folder " + std::to_string(i) + "/sfg" + std::to_string(i) + ".040";
        EXPECT_EQ(read_bytes(dir / out), slice(images[static_cast<std::size_t>(i)], 512, MBIT))
            << out;
    }
}

TEST(CliConvert, NameRefusesAPieceWhoseOtherPiecesItCannotBring) {
    const TempDir dir;
    write_bytes(dir / "smwa.078", patterned(8 * MBIT, 17));
    write_bytes(dir / "smwb.078", patterned(8 * MBIT, 18));
    const CliProcess run = run_cli(dir.path(), {"convert", "--name", "new", "smwa.078"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("kestrova-cli: smwa.078: --name cannot bring smwb.078 along"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(file_names(dir.path()), (std::vector<std::string>{"smwa.078", "smwb.078"}));
}

TEST(CliConvert, ExistingOutput) {
    // One way of answering the overwrite question. The field rewritten picks the expected content
    // of the target, either the converted ROM or the old three bytes, and err_has is text that
    // stderr must contain.
    struct Row {
        std::vector<std::string> answer;
        int exit_code;
        bool rewritten;
        const char* err_has;
    };
    // A refusal asked for with -n or --no ends with 0, while a question nobody could answer ends
    // with 1. A script can thus tell a chosen skip from a missing option.
    const Row rows[] = {
        {{"-y"}, 0, true, "1 converted, 0 failed"},
        {{"--yes"}, 0, true, "1 converted, 0 failed"},
        // Declined: the job is skipped, which is no failure.
        {{"-n"}, 0, false, "Overwrite?  -> no"},
        {{"--no"}, 0, false, "0 converted, 1 skipped, 0 failed"},
        // No terminal to ask on: No, and the user is told how to answer.
        {{}, 1, false, "-> no (no terminal to ask; use -y or -n)"},
    };
    for (const Row& row : rows) {
        // Each row gets a fresh directory, because a rewritten target would otherwise be the
        // starting state of the next row.
        const TempDir dir;
        const Bytes image = sfpro_image(2, 5);
        write_bytes(dir / "sfgame.smc", image);
        const Bytes old = {'o', 'l', 'd'};
        write_bytes(dir / "sfgame.040", old);
        std::vector<std::string> args = {"convert"};
        args.insert(args.end(), row.answer.begin(), row.answer.end());
        args.push_back("sfgame.smc");
        const CliProcess run = run_cli(dir.path(), args);
        EXPECT_EQ(run.exit_code, row.exit_code) << run.err;
        EXPECT_EQ(read_bytes(dir / "sfgame.040"),
                  row.rewritten ? slice(image, 512, 2 * MBIT) : old);
        EXPECT_NE(run.err.find(row.err_has), std::string::npos) << run.err;
    }
}

TEST(CliConvert, FileOfNeitherLayout) {
    // 300000 bytes fit neither layout: two Mbit are 262144 bytes, which leaves 37856 over, or
    // 37344 once 512 bytes are taken off as a header.
    const Bytes odd = patterned(300000, 6);
    // A null output stands for the refused run, where the directory must stay as it was. Otherwise
    // output names the file to read and expected is its whole content.
    struct Row {
        std::vector<std::string> to;
        int exit_code;
        const char* output;
        Bytes expected;
    };
    // SFPro: a copier header for 300000 bytes (36 blocks of 8 KiB) and every byte behind it.
    Bytes header(512, 0);
    // 36 blocks are 36 * 8192 = 294912 bytes, so the count is rounded down. The last 5088 bytes
    // are not counted in the header but still have to be in the output.
    header[0] = 36;
    // With --to mgd the first 512 bytes are dropped as if they were a header, which leaves 299488.
    // With --to sfpro nothing is dropped and a new header is put in front. Without --to the
    // question is answered no and the run fails.
    const Row rows[] = {
        {{}, 1, nullptr, {}},
        {{"--to", "mgd"}, 0, "strange.048", slice(odd, 512, odd.size())},
        {{"--to", "sfpro"}, 0, "strange", concat(header, odd)},
    };
    for (const Row& row : rows) {
        const TempDir dir;
        write_bytes(dir / "strange.bin", odd);
        std::vector<std::string> args = {"convert"};
        args.insert(args.end(), row.to.begin(), row.to.end());
        args.push_back("strange.bin");
        const CliProcess run = run_cli(dir.path(), args);
        EXPECT_EQ(run.exit_code, row.exit_code) << run.err;
        if (row.output == nullptr) {
            EXPECT_EQ(file_names(dir.path()), std::vector<std::string>{"strange.bin"});
            EXPECT_NE(run.err.find("kestrova-cli: strange.bin: Incorrect file format: The file "
                                   "selected does not seem to be a doctor file. The file size is "
                                   "not multiples of 1 MBit. Continue the conversion? -> no "
                                   "(use --to sfpro or --to mgd)"),
                      std::string::npos)
                << run.err;
        } else {
            EXPECT_EQ(read_bytes(dir / row.output), row.expected) << row.output;
        }
    }
}

// Two good files surround two that fail in different ways: sfbad.smc has a size that fits no
// layout, and missing.smc does not exist. Both good outputs must still be there, while the exit
// code reports the failures.
TEST(CliConvert, AFailureInTheMiddleOfABatchLeavesTheRestDone) {
    const TempDir dir;
    const fs::path out = dir.make_dir("out");
    const Bytes first = sfpro_image(2, 7);
    const Bytes last = patterned(4 * MBIT, 8);
    write_bytes(dir / "sfone.smc", first);
    write_bytes(dir / "sfbad.smc", patterned(1000, 9));
    write_bytes(dir / "sflast.078", last);
    const CliProcess run = run_cli(dir.path(), {"convert", "-o", "out", "sfone.smc", "sfbad.smc",
                                                "missing.smc", "sflast.078"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(file_names(out), (std::vector<std::string>{"sflast", "sfone.040"}));
    EXPECT_EQ(read_bytes(out / "sfone.040"), slice(first, 512, 2 * MBIT));
    // This input has no header and is converted the other way, so the output gains 512 bytes in
    // front. Only the ROM data behind them is compared here.
    EXPECT_EQ(slice(read_bytes(out / "sflast"), 512, 4 * MBIT), last);
    EXPECT_NE(run.err.find("kestrova-cli: missing.smc: No such file or directory"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("kestrova-cli: 2 converted, 2 failed"), std::string::npos) << run.err;
    // Messages come in the order of the FILEs, whichever failed before the program saw it.
    EXPECT_LT(run.err.find("sfbad.smc: "), run.err.find("missing.smc: ")) << run.err;
}

// The first run shows that the leading dot alone causes the refusal, since the same file converts
// once --name supplies a base the program can see.
TEST(CliConvert, AHiddenFileIsReachedThroughName) {
    const TempDir dir;
    const Bytes image = sfpro_image(4, 16);
    write_bytes(dir / ".secret.smc", image);
    const CliProcess refused = run_cli(dir.path(), {"convert", ".secret.smc"});
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_NE(refused.err.find("kestrova-cli: .secret.smc: the program does not see names that "
                               "begin with '.' (use --name)"),
              std::string::npos)
        << refused.err;
    const CliProcess named = run_cli(dir.path(), {"convert", "--name", "sec", ".secret.smc"});
    EXPECT_EQ(named.exit_code, 0) << named.err;
    EXPECT_EQ(read_bytes(dir / "sec.048"), slice(image, 512, 4 * MBIT));
}

TEST(CliConvert, JsonReportsEveryFileWithItsHash) {
    const TempDir dir;
    const fs::path out = dir.make_dir("out");
    write_bytes(dir / "sfbig.smc", sfpro_image(12, 10));
    write_bytes(dir / "sfodd.smc", patterned(777, 11));
    const CliProcess run =
        run_cli(dir.path(), {"convert", "--json", "-o", "out", "sfbig.smc", "sfodd.smc"});
    EXPECT_EQ(run.exit_code, 1) << run.err;
    // Parsing the whole of stdout also proves that no other text is mixed into the report.
    const nlohmann::json doc = nlohmann::json::parse(run.out);
    EXPECT_EQ(doc["command"], "convert");
    EXPECT_FALSE(doc["ok"].get<bool>());
    // This has to be an ASSERT: the document is const, and nlohmann::json does not check an index
    // into a const array that is too short.
    ASSERT_EQ(doc["results"].size(), 2u);

    const nlohmann::json& big = doc["results"][0];
    EXPECT_EQ(big["file"], "sfbig.smc");
    EXPECT_TRUE(big["ok"].get<bool>());
    std::vector<std::string> paths;
    for (const nlohmann::json& file : big["files"]) {
        const std::string path = file["path"];
        paths.push_back(path);
        // The reported path is relative to the working directory of the run, so it can be read
        // straight from dir. Size and hash are computed from the file on disk and not from the
        // expected image, which ties the report to what was really written.
        const std::string bytes = dir.read(path);
        EXPECT_EQ(file["bytes"].get<int64_t>(), static_cast<int64_t>(bytes.size())) << path;
        EXPECT_EQ(file["sha256"], sha256_hex(bytes)) << path;
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"out/sfbigA.078", "out/sfbigB.078"}));

    const nlohmann::json& odd = doc["results"][1];
    EXPECT_FALSE(odd["ok"].get<bool>());
    EXPECT_TRUE(odd["files"].empty());
    ASSERT_EQ(odd["messages"].size(), 1u);
    EXPECT_EQ(odd["messages"][0]["caption"], "Incorrect file format");
    EXPECT_EQ(odd["messages"][0]["answer"], "no");
}

// The index has to cover the whole target directory, not only the new files: SFOLD was there
// before the run and is listed after SFNEWA and SFNEWB. Names appear in upper case without
// extension, each ended by CR LF.
TEST(CliConvert, FloppyTargetWritesItsMultiGdIndex) {
    // The floppy's root, and a directory on it, which the target path names as A:\SUB\.
    for (const char* where : {"floppy", "floppy/sub"}) {
        const TempDir dir;
        const fs::path floppy = dir.make_dir("floppy");
        const fs::path out = dir.make_dir(where);
        const fs::path config = dir.make_dir("config");
        // This entry makes the host folder drive A:. The run finds it through the config directory
        // passed as the last argument of run_cli.
        dir.write("config/kestrova/drives", "a: " + floppy.string() + "\n");
        write_bytes(out / "sfold.078", patterned(MBIT, 12));
        write_bytes(dir / "sfnew.smc", sfpro_image(12, 13));
        const CliProcess run =
            run_cli(dir.path(), {"convert", "-o", out.string(), "sfnew.smc"}, config);
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(dir.read(fs::path(where) / "MULTI-GD"), "SFNEWA\r\nSFNEWB\r\nSFOLD\r\n") << where;
    }
}

// The answer must come from --following alone, as no sfgameb.078 exists in either case. It ends up
// in byte 2 of the header, 0x40 for yes and 0x00 for no.
TEST(CliConvert, SingleAnswersTheFollowingQuestionFromItsOption) {
    struct Row {
        const char* following;
        uint8_t continuation;
    };
    for (const Row& row : {Row{"yes", 0x40}, Row{"no", 0x00}}) {
        const TempDir dir;
        write_bytes(dir / "sfgamea.078", patterned(8 * MBIT, 14));
        const CliProcess run = run_cli(dir.path(), {"convert", "--mode", "single", "--following",
                                                    row.following, "-v", "sfgamea.078"});
        EXPECT_EQ(run.exit_code, 0) << run.err;
        const Bytes out = read_bytes(dir / "sfgame.1");
        // The bytes below are indexed directly, so a missing or short output has to stop the test
        // here.
        ASSERT_EQ(out.size(), 512 + 8 * MBIT);
        // The header counts blocks of 8 KiB: 1048576 / 8192 = 128, which is 0x80.
        EXPECT_EQ(out[0], 0x80);
        EXPECT_EQ(out[2], row.continuation) << row.following;
        EXPECT_NE(
            run.err.find(std::string("Is there any file following this file? -> ") + row.following),
            std::string::npos)
            << run.err;
    }
}

// Protected mode deals 32 KiB blocks in turn to two files, starting with B. The 2 Mbit image has
// eight blocks: 0, 2, 4 and 6 go to B, and 1, 3, 5 and 7 go to A, so each file holds 1 Mbit.
TEST(CliConvert, ProtectedDealsTheImage) {
    const TempDir dir;
    const Bytes image = sfpro_image(2, 15);
    write_bytes(dir / "sfprot.smc", image);
    const CliProcess run = run_cli(dir.path(), {"convert", "--mode", "protected", "sfprot.smc"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    Bytes a;
    Bytes b;
    for (std::size_t block = 0; block * BLOCK_32K < 2 * MBIT; ++block) {
        const Bytes data = slice(image, 512 + block * BLOCK_32K, BLOCK_32K);
        (block % 2 == 0 ? b : a).insert((block % 2 == 0 ? b : a).end(), data.begin(), data.end());
    }
    EXPECT_EQ(read_bytes(dir / "sfprotA.078"), a);
    EXPECT_EQ(read_bytes(dir / "sfprotB.078"), b);
}

} // namespace
