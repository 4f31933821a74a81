// SPDX-License-Identifier: GPL-3.0-or-later
// A normal conversion as the user sees it: the exact transcript of a run, the overwrite
// question, and the frame's failures (memory, full disk), each ending with a clean frame.
#include <gtest/gtest.h>

#include "tests/convert/convert_run.h"

namespace {

// The cast keeps the low 8 bits. The product repeats every 256 bytes and the shifted index changes
// every 512, so neighbouring blocks differ: byte 0 is 0, byte 512 is 1. Data taken from a wrong
// offset within a 1 Mbit unit therefore shows.
std::string image(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 31) ^ (i >> 9));
    }
    return bytes;
}

// A header and 12 Mbit, 1573376 bytes in all. It is more than one 8 Mbit piece holds, so a
// conversion makes an A piece of 8 Mbit and a B piece of 4.
const std::string SOURCE = image(512 + 12 * 131072);

// The end of each run that got as far as the wait cursor, whether it succeeded or failed: the
// arrow is back and both status lines are empty.
const char* const CLEAN_UP = "cursor arrow\ntext 200.117 \"\"\ntext 200.119 \"\"\n";

// Cuts off the two lines that opening the dialog writes, so the tests compare only what their own
// actions caused. If the opening differs, the marker makes the comparison fail and the whole
// transcript is printed.
std::string after_open(const ScriptProcess& run) {
    const std::string head = "open 200 \"Convert SFC files\"\ntext 200.113 \"D:\\\\\"\n";
    return run.out.rfind(head, 0) == 0 ? run.out.substr(head.size()) : "(no dialog)\n" + run.out;
}

TEST(FrameScenarios, ASuccessfulConversionShowsItsStatusLinesThenCleansUp) {
    TempDir dir;
    dir.write("sfgame.smc", SOURCE);
    const ScriptProcess run = run_convert(dir, "select 108 sfgame.smc\nclick 101\n");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(after_open(run),
              std::string("cursor wait\n"
                          "text 200.117 \"Converting, Super Famicom Pro format ==> MGD format. "
                          "[12M]\"\n"
                          "text 200.119 \"Reading sfgame.smc                 Generating "
                          "sfgameA.078\"\n"
                          "text 200.119 \"Reading sfgame.smc                 Generating "
                          "sfgameB.078\"\n") +
                  CLEAN_UP);
    // 0x100000 bytes are 8 Mbit, the A piece. The B piece is compared with everything after it, so
    // its length of 524288 bytes is checked as well.
    EXPECT_EQ(dir.read("sfgameA.078"), SOURCE.substr(512, 0x100000));
    EXPECT_EQ(dir.read("sfgameB.078"), SOURCE.substr(512 + 0x100000));
    EXPECT_EQ(dir.read("sfgame.smc"), SOURCE);
}

TEST(FrameScenarios, AnExistingOutputIsKeptWhenTheUserSaysNo) {
    TempDir dir;
    dir.write("sfgame.smc", SOURCE);
    dir.write("sfgameA.078", "keep me");
    ScriptProcess run = run_convert(dir, "select 108 sfgame.smc\nclick 101\nanswer no\n");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // The question comes before the wait cursor, so a No leaves nothing to clean up and CLEAN_UP
    // is not expected here.
    EXPECT_EQ(after_open(run), R"(box "Target file: sfgameA.078 exist. Overwrite? " "Message" )"
                               "MB_YESNO|MB_ICONQUESTION -> no\n");
    EXPECT_EQ(dir.read("sfgameA.078"), "keep me");
    EXPECT_FALSE(std::filesystem::exists(dir / "sfgameB.078"));

    // The same directory again: sfgameA.078 still holds "keep me" and brings up the question. One
    // yes is enough, since no B piece exists yet.
    run = run_convert(dir, "select 108 sfgame.smc\nclick 101\nanswer yes\n");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(dir.read("sfgameA.078"), SOURCE.substr(512, 0x100000));
}

// One failed allocation is made good by the retry and the user sees no box. With two, the retry
// fails as well and the error is reported.
TEST(FrameScenarios, AnAllocationFailingOnceIsRetriedAfterCompactingTwiceIsReported) {
    TempDir dir;
    dir.write("sfgame.smc", SOURCE);
    ScriptProcess run =
        run_convert(dir, "select 108 sfgame.smc\nfault compact 40000\nfault alloc 1\nclick 101\n");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(lines_starting(run.out, "box "), std::vector<std::string>{});
    EXPECT_EQ(dir.read("sfgameB.078"), SOURCE.substr(512 + 0x100000));

    // The first run's A piece is still there, so this script needs an answer. The yes empties that
    // file before the buffer is requested, and the failure comes before any status text.
    run = run_convert(dir, "select 108 sfgame.smc\nfault alloc 2\nclick 101\nanswer yes\n");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(after_open(run),
              std::string(R"(box "Target file: sfgameA.078 exist. Overwrite? " "Message" )"
                          "MB_YESNO|MB_ICONQUESTION -> yes\n"
                          "cursor wait\n"
                          R"(box "Memory Allocation Error. Please release more memory." )"
                          "\"Error!\" MB_ICONEXCLAMATION -> ok\n") +
                  CLEAN_UP);
    // The output was created before the buffer and stays, empty.
    EXPECT_EQ(dir.read("sfgameA.078"), "");
}

// The disk takes 100000 bytes, less than the A piece needs. The piece keeps exactly those bytes,
// counted from behind the header, and the B piece is never announced.
TEST(FrameScenarios, AFullDiskIsReportedAndWhatWasWrittenStays) {
    TempDir dir;
    dir.write("sfgame.smc", SOURCE);
    const ScriptProcess run =
        run_convert(dir, "select 108 sfgame.smc\nfault disk 100000\nclick 101\n");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(after_open(run),
              std::string("cursor wait\n"
                          "text 200.117 \"Converting, Super Famicom Pro format ==> MGD format. "
                          "[12M]\"\n"
                          "text 200.119 \"Reading sfgame.smc                 Generating "
                          "sfgameA.078\"\n"
                          "box \"Can't write target file: sfgameA.078. Insufficient disk "
                          "space?\" \"Writing Error\" MB_ICONEXCLAMATION -> ok\n") +
                  CLEAN_UP);
    EXPECT_EQ(dir.read("sfgameA.078"), SOURCE.substr(512, 100000));
    EXPECT_EQ(dir.read("sfgame.smc"), SOURCE);
}

TEST(FrameScenarios, TooLongAndMissingFirstPiece) {
    TempDir dir;
    dir.write("sf123456.smc", SOURCE);
    // A header and 1 Mbit, so that the length raises no layout question and the run gets as far as
    // looking for sfsplit.1.
    dir.write("sfsplit.2", image(512 + 131072));
    const ScriptProcess run =
        run_convert(dir, "select 108 sf123456.smc\nclick 101\nselect 108 sfsplit.2\nclick 101\n");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(lines_starting(run.out, "box "),
              (std::vector<std::string>{
                  "box \"Cannot create target file: sf123456A.078. There's something wrong with "
                  R"(the filename" "Message" MB_ICONEXCLAMATION -> ok)",
                  R"(box "Can't open source file: sfsplit.1." "Reading Error" )"
                  "MB_ICONEXCLAMATION -> ok"}));
    // The missing first piece leaves its empty ".078" output, as the conversion names it.
    EXPECT_EQ(dir.read("sfsplit.078"), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "sf123456A.078"));
}

} // namespace
