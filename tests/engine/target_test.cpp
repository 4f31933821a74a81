// SPDX-License-Identifier: GPL-3.0-or-later
// Creating targets: the name check, the overwrite question, the limits of the working names,
// full names and texts, and the failures of creation.
#include "engine/target_files.h"

#include <cerrno>
#include <filesystem>

#include "engine/conversions.h"
#include "platform/seams.h"
#include "tests/engine/engine_fixture.h"

namespace {

const char* const BAD_NAME_STYLE = "MB_ICONEXCLAMATION";

std::string bad_name_box(const std::string& name) {
    return box("Cannot create target file: " + name + ". There's something wrong with the filename",
               "Message", BAD_NAME_STYLE);
}

// Creates name as a target under target_path and closes it again; whether a handle came back.
bool created(HWND dialog, const std::string& target_path, const char* name) {
    // The handle is closed before returning, so the tests can list and remove the file. close_file
    // also runs for a refused target, whose handle is HFILE_ERROR.
    Target target = create_target(dialog, target_path, name);
    const bool made = target.handle != HFILE_ERROR;
    close_file(target.handle);
    return made;
}

TEST_F(EngineTest, TargetNamesAreCheckedBeforeAnyFileIsTouched) {
    struct Row {
        const char* name;
        bool accepted;
    };
    // Most rows sit just on either side of a limit. In "abcdefgh.smc" the '.' is at index 8 and
    // passes, while one more letter moves it to index 9 and fails. ".abcdefghi" is measured as a
    // name without a '.', and its last character is at index 9.
    const Row rows[] = {
        {"abcdefgh.smc", true},
        {"abcdefghi.smc", false}, // '.' at index 9
        {"abcdefghi", true},      // no '.': the last character at index 8
        {"abcdefghij", false},
        {".abcdefghi", false}, // a '.' at index 0 counts as none
        {"a.b.abcdefgh", true},
        {"abc.0123456789abcde", true},   // 19 characters: a full working name
        {"abc.0123456789abcdef", false}, // 20: more than a working name holds
        {"sub\\game.058", false},        // a bare name has no directory part
        {"d:game.058", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts as false for each row, so a body that did not run cannot pass for an accepted
        // name.
        bool made = false;
        const OperationRun done =
            run_body([&](HWND dialog) { made = created(dialog, "", row.name); });
        EXPECT_EQ(made, row.accepted);
        if (row.accepted) {
            EXPECT_TRUE(boxes(done.result.transcript).empty());
            EXPECT_EQ(file_names(dir_.path()), std::vector<std::string>{row.name});
            // The next row expects a directory that holds nothing but its own file.
            std::filesystem::remove(dir_ / row.name);
        } else {
            EXPECT_EQ(boxes(done.result.transcript),
                      std::vector<std::string>{bad_name_box(row.name)});
            // A refused name must leave no file behind, not even an empty one.
            EXPECT_TRUE(file_names(dir_.path()).empty());
        }
    }
}

TEST_F(EngineTest, FullNamesBeyondWhatTheTextsHoldAreRefused) {
    const auto out = dir_.make_dir("AAAAAAAA/BBBBBBBB/CCCCCCCC");
    // Both directories exist, so the second row can only be refused for the length of its full
    // name.
    std::filesystem::create_directories(out / "DDDDD");
    std::filesystem::create_directories(out / "DDDDDD");
    setup_.drives = {{'d', dir_.path().string()}};
    struct Row {
        const char* target_path;
        bool accepted;
    };
    // The first name counts 3 characters for "d:\", 27 for the three long directories, 6 for
    // "DDDDD\" and 8 for "game.058", which makes 44. The second directory has one more D.
    const Row rows[] = {
        // With game.058 the full names have 44 and 45 characters.
        {"d:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDD\\", true},
        {"d:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDD\\", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.target_path);
        // The path is set for the program as well as passed to create_target, so both work with
        // the same directory.
        setup_.target_path = row.target_path;
        bool made = false;
        const OperationRun done =
            run_body([&](HWND dialog) { made = created(dialog, row.target_path, "game.058"); });
        EXPECT_EQ(made, row.accepted);
        // A box must appear exactly when the name is refused. Its text is not compared here, only
        // printed on failure.
        EXPECT_EQ(boxes(done.result.transcript).empty(), row.accepted) << done.result.transcript;
    }
    EXPECT_TRUE(std::filesystem::exists(out / "DDDDD" / "game.058"));
    EXPECT_TRUE(std::filesystem::is_empty(out / "DDDDDD"));
}

// The '.' is at index 8, which is allowed, so only the length of 20 can cause the refusal. No
// source file is written either: getting the filename box and no reading error shows that the name
// is checked before the source is opened.
TEST_F(EngineTest, SelectedNamesLongerThanAWorkingNameAreRefused) {
    const char* const name = "abcdefgh.0123456789a"; // 20 characters
    for (const Operation operation : {convert_sfpro_to_mgd, convert_mgd_to_sfpro}) {
        const OperationRun done = run(operation, name);
        EXPECT_EQ(boxes(done.result.transcript), std::vector<std::string>{bad_name_box(name)});
        EXPECT_TRUE(frame_never_started(done.result.transcript));
        EXPECT_TRUE(file_names(dir_.path()).empty());
    }
}

// 0x180000 bytes are 12 Mbit, more than one 8 Mbit MGD piece, so the output needs a letter. That
// makes the base name "sf123456A" nine characters long and puts the '.' at index 9, which the name
// check refuses.
TEST_F(EngineTest, EightCharacterBaseNameCannotTakeAPieceLetter) {
    write_bytes(dir_ / "sf123456.1", concat(foreign_header(), patterned(0x180000, 1)));
    const OperationRun done = run(convert_sfpro_to_mgd, "sf123456.1");
    EXPECT_EQ(boxes(done.result.transcript),
              std::vector<std::string>{bad_name_box("sf123456A.078")});
    EXPECT_TRUE(frame_never_started(done.result.transcript));
    // Only the source remains, so the refusal came before any output was created.
    EXPECT_EQ(file_names(dir_.path()), std::vector<std::string>{"sf123456.1"});
}

TEST_F(EngineTest, ExistingTargetAnsweredNoStaysAsItWas) {
    write_bytes(dir_ / "game.smc", concat(foreign_header(), patterned(0x80000, 1)));
    // The file on disk is in upper case while the program asks about game.048. The question must
    // still appear, so the lookup has to ignore case, even on a host file system that does not.
    write_bytes(dir_ / "GAME.048", Bytes{'o', 'l', 'd'});
    setup_.drives = {{'d', dir_.path().string()}};
    // With a target path set, the question shows the full name d:\game.048.
    setup_.target_path = "d:\\";
    const OperationRun done = run(convert_sfpro_to_mgd, "game.smc", "answer no\n");
    EXPECT_EQ(boxes(done.result.transcript),
              std::vector<std::string>{box("Target file: d:\\game.048 exist. Overwrite? ",
                                           "Message", "MB_YESNO|MB_ICONQUESTION", "no")});
    EXPECT_TRUE(frame_never_started(done.result.transcript));
    EXPECT_EQ(read_bytes(dir_ / "GAME.048"), (Bytes{'o', 'l', 'd'}));
    // Upper case sorts before lower case. A second file named game.048 would show here.
    EXPECT_EQ(file_names(dir_.path()), (std::vector<std::string>{"GAME.048", "game.smc"}));
}

TEST_F(EngineTest, ExistingTargetAnsweredYesIsRewritten) {
    const Bytes rom = patterned(0x80000, 2);
    write_bytes(dir_ / "game.smc", concat(foreign_header(), rom));
    // The old file is longer than the new data, 0x90000 bytes against 0x80000. If it were
    // overwritten without being cut, 0xEE bytes would remain at the end.
    write_bytes(dir_ / "game.048", Bytes(0x90000, 0xEE));
    const OperationRun done = run(convert_sfpro_to_mgd, "game.smc", "answer yes\n");
    // The one box is the overwrite question; the conversion itself shows none.
    EXPECT_EQ(boxes(done.result.transcript).size(), 1u);
    EXPECT_EQ(read_bytes(dir_ / "game.048"), rom);
}

TEST_F(EngineTest, TargetThatCannotBeOpenedIsReported) {
    write_bytes(dir_ / "game.smc", concat(foreign_header(), patterned(0x80000, 3)));
    setup_.drives = {{'d', dir_.path().string()}};
    // The name game.048 passes the check, but the directory does not exist, so it is the opening
    // that fails. The message then gives the full name.
    setup_.target_path = "d:\\NOSUCH\\";
    const OperationRun done = run(convert_sfpro_to_mgd, "game.smc");
    EXPECT_EQ(boxes(done.result.transcript),
              std::vector<std::string>{box("Can't open target file: d:\\NOSUCH\\game.048.",
                                           "Writing Error", "MB_ICONEXCLAMATION")});
    EXPECT_TRUE(frame_never_started(done.result.transcript));
}

TEST_F(EngineTest, WritingNothingSucceeds) {
    // Starts at -1, so the 0 expected below must come from write_chunk.
    int16_t result = -1;
    const OperationRun done = run_body([&](HWND dialog) {
        Target target = create_target(dialog, "", "empty.bin");
        const BYTE byte = 0;
        // Zero bytes written is all that was asked for here, so it must not be reported as a full
        // disk.
        result = write_chunk(target.handle, target.full.c_str(), &byte, 0, dialog);
        close_file(target.handle);
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(boxes(done.result.transcript).empty());
    EXPECT_EQ(std::filesystem::file_size(dir_ / "empty.bin"), 0u);
}

TEST_F(EngineTest, FileLengthOfMissingAndEmptyFilesIsZero) {
    write_bytes(dir_ / "empty.bin", Bytes{});
    write_bytes(dir_ / "three.bin", Bytes{1, 2, 3});
    // Starting at -1 shows that each 0 was really returned. The length alone does not tell a
    // missing file from an empty one.
    int32_t lengths[3] = {-1, -1, -1};
    run_body([&](HWND) {
        lengths[0] = file_length("missing.bin");
        lengths[1] = file_length("empty.bin");
        lengths[2] = file_length("three.bin");
    });
    EXPECT_EQ(lengths[0], 0);
    EXPECT_EQ(lengths[1], 0);
    EXPECT_EQ(lengths[2], 3);
}

// A file that exists but cannot be opened or measured is no absent or empty file: a failed
// open (once) and a file of 4 GiB or more (sparse here) give LENGTH_UNREADABLE.
TEST_F(EngineTest, FileLengthOfAFileThatCannotBeReadIsNoLengthAtAll) {
    write_bytes(dir_ / "failing.bin", Bytes{1, 2, 3});
    write_bytes(dir_ / "huge.bin", Bytes{});
    // The low 32 bits of this size are 512, so a length cut to 32 bits would look like a valid
    // small file.
    std::filesystem::resize_file(dir_ / "huge.bin", (uint64_t{1} << 32) + 512);
    int32_t lengths[3] = {0, 0, 0};
    run_body([&](HWND) {
        // The fault covers one open only. The first call therefore fails, and the second reads the
        // same file and gets its 3 bytes, which shows that the failure is not remembered.
        fault_open_error("failing.bin", EIO, 1);
        lengths[0] = file_length("failing.bin");
        lengths[1] = file_length("failing.bin");
        lengths[2] = file_length("huge.bin");
    });
    EXPECT_EQ(lengths[0], LENGTH_UNREADABLE);
    EXPECT_EQ(lengths[1], 3);
    EXPECT_EQ(lengths[2], LENGTH_UNREADABLE);
}

// Output names that DOS does not allow or that no listing would show are refused by the file
// system: the target's open message, and no such file on disk.
TEST_F(EngineTest, OutputNamesThatDosRefusesAreNeverCreated) {
    const Bytes rom = patterned(MBIT_BYTES, 21);
    struct Row {
        const char* source;
        const char* output;
    };
    // The source name is cut down until no base is left: "b.078" loses its extension and then its
    // piece letter b, which gives piece number 2, so only ".2" remains. "a" gives ".1" in the same
    // way.
    const Row rows[] = {
        {"b.078", ".2"}, // an empty base name
        {"a", ".1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        write_bytes(dir_ / row.source, rom);
        // The scripted "no" answers the first box. The second is the failure to open the target.
        const OperationRun done = run(convert_single_mgd_to_sfpro, row.source, "answer no\n");
        const std::vector<std::string> shown = boxes(done.result.transcript);
        // Stops the test if a box is missing, since shown[1] is read next.
        ASSERT_EQ(shown.size(), 2u) << done.result.transcript;
        EXPECT_EQ(shown[1], box(std::string("Can't open target file: ") + row.output + ".",
                                "Writing Error", "MB_ICONEXCLAMATION"));
        EXPECT_TRUE(frame_never_started(done.result.transcript));
        EXPECT_EQ(file_names(dir_.path()), std::vector<std::string>{row.source});
        // Removed so that the next row's listing holds only its own source.
        std::filesystem::remove(dir_ / row.source);
    }
}

// Piece 27 of an MGD output would carry '[' for its letter: the run stops there, with the 26
// pieces before it complete.
TEST_F(EngineTest, APieceLetterPastZIsRefusedByTheFileSystem) {
    // 26 full pieces of 8 Mbit use up the letters A to Z, and the extra 1 Mbit forces a 27th
    // piece. Its letter would be 'A' + 26, which is '['.
    const Bytes rom = patterned(26 * 8 * MBIT_BYTES + MBIT_BYTES, 22);
    write_bytes(dir_ / "sfmax.smc", concat(foreign_header(), rom));
    const OperationRun done = run(convert_sfpro_to_mgd, "sfmax.smc");
    EXPECT_EQ(boxes(done.result.transcript),
              std::vector<std::string>{box("Can't open target file: sfmax[.078.", "Writing Error",
                                           "MB_ICONEXCLAMATION")});
    // Unlike the refusals above, this failure comes in the middle of the run, with the frame
    // already started, so here the clean-up is checked.
    EXPECT_TRUE(ends_with_clean_up(done.result.transcript));
    // Z is piece index 25, so its data start at 25 * 8 Mbit. The full 8 Mbit must be there
    // although the next piece failed.
    EXPECT_EQ(read_bytes(dir_ / "sfmaxZ.078"), slice(rom, 25 * 8 * MBIT_BYTES, 8 * MBIT_BYTES));
    EXPECT_EQ(file_names(dir_.path()).size(), 27u); // the source and pieces A to Z
}

} // namespace
