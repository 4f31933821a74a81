// SPDX-License-Identifier: GPL-3.0-or-later
// The Protected conversion from SFPro: the ROM data of every piece dealt in 32 KiB blocks
// between the B file and the A file, the first block of every piece to B.
#include <gtest/gtest.h>

#include "engine/conversions.h"
#include "tests/engine/operation_run.h"
#include "tests/support/image_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

// Writes source images into a temporary directory, runs convert_protected_sfpro_to_mgd on them
// through run_operation and compares the two files it leaves with a Pair worked out here by
// deal_into. Tests call deal_into once per source piece, in piece order, since it appends to the
// pair and starts its turn afresh. Message boxes, status texts and cursor lines then show what the
// user saw, and expect_clean_frame checks that the operation left nothing open. The later tests
// break a run on purpose, with a lost piece, a declined overwrite, a failed allocation or a full
// disk, and pin what stays on disk.
struct Pair {
    Bytes a;
    Bytes b;
};

// The blocks of data after a piece's header, turn about from B.
void deal_into(const Bytes& data, Pair& pair) {
    // Local to the call, so a second piece begins with B again whatever file the first one ended
    // on.
    bool to_b = true;
    for (std::size_t at = 0; at < data.size(); at += BLOCK_32K, to_b = !to_b) {
        // The last block may be short. With 4 blocks and 1000 bytes, B takes the blocks at 0,
        // 65536 and 131072, the last of them 1000 bytes long, and ends at 66536 bytes.
        const Bytes block = slice(data, at, BLOCK_32K);
        Bytes& file = to_b ? pair.b : pair.a;
        file.insert(file.end(), block.begin(), block.end());
    }
}

TEST(ProtectedDeal, OnePieceImagesGiveBTheFirstBlockOfEveryTwo) {
    struct Row {
        // Bytes of ROM data after the header; 0 makes a source that is a header and nothing else.
        std::size_t data;
        std::size_t a_size;
        std::size_t b_size;
        // The size in whole Mbit, rounded down: 5 blocks are 163840 bytes, or 1.25 Mbit, and show
        // as [1M].
        const char* headline;
    };
    const Row rows[] = {
        {3 * MBIT_BYTES, 196608, 196608, "[3M]"}, // blocks 1, 3, ..., 11 to B; 2, ..., 12 to A
        {5 * BLOCK_32K, 2 * BLOCK_32K, 3 * BLOCK_32K, "[1M]"}, // an odd count: B one more
        {4 * BLOCK_32K + 1000, 2 * BLOCK_32K, 2 * BLOCK_32K + 1000, "[1M]"}, // short last to B
        {5 * BLOCK_32K + 1000, 2 * BLOCK_32K + 1000, 3 * BLOCK_32K, "[1M]"}, // short last to A
        {0, 0, 0, "[0M]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.data);
        TempDir dir;
        const Bytes data = patterned(row.data, static_cast<uint32_t>(row.data));
        write_bytes(dir / "sfgame.smc", concat(foreign_header(), data));
        const OperationRun run =
            run_operation(convert_protected_sfpro_to_mgd, "sfgame.smc", dir.path());
        EXPECT_EQ(boxes(run), std::vector<std::string>{});
        Pair expected;
        deal_into(data, expected);
        // The sizes written by hand check deal_into itself, so that a mistake in the model cannot
        // hide behind the comparison with the files.
        EXPECT_EQ(expected.a.size(), row.a_size);
        EXPECT_EQ(expected.b.size(), row.b_size);
        EXPECT_EQ(read_bytes(dir / "sfgameA.078"), expected.a);
        EXPECT_EQ(read_bytes(dir / "sfgameB.078"), expected.b);
        // The full listing also shows that the source is still there and that no other file was
        // left beside the pair.
        EXPECT_EQ(entries(dir.path()),
                  (std::vector<std::string>{"sfgame.smc", "sfgameA.078", "sfgameB.078"}));
        const std::string headline = std::string("\"Converting, Super Famicom Pro format ==> MGD "
                                                 "format. ") +
                                     row.headline + " (PROTECTED)\"";
        // Exactly two texts: the headline, then the empty text that clears the line.
        EXPECT_EQ(status_texts(run, 117), (std::vector<std::string>{headline, "\"\""}));
        expect_clean_frame(run);
    }
}

TEST(ProtectedDeal, SplitImagesStartEveryPieceWithTheBFile) {
    TempDir dir;
    // Pieces of 12 Mbit would deal as one long piece; an odd block count in the first shows
    // where the turn starts again.
    const Bytes first = patterned(7 * BLOCK_32K, 1);
    const Bytes second = patterned(3 * BLOCK_32K + 500, 2);
    write_bytes(dir / "sf1234.1", concat(foreign_header(), first));
    write_bytes(dir / "sf1234.2", concat(foreign_header(), second));
    Pair expected;
    // The first piece gives B 4 blocks and A 3; the second gives B 2 blocks and A one block and
    // 500 bytes. B ends with 6 blocks. Had the turn carried over from the odd first piece, B would
    // hold 5 blocks and 500 bytes.
    deal_into(first, expected);
    deal_into(second, expected);
    // Selecting the second piece has to convert the whole image too, with the same result as
    // selecting the first.
    for (const char* selected : {"sf1234.1", "sf1234.2"}) {
        SCOPED_TRACE(selected);
        // The pair from the round before would bring up the overwrite question. In the first round
        // there is nothing to remove, which is no error.
        std::filesystem::remove(dir / "sf1234A.078");
        std::filesystem::remove(dir / "sf1234B.078");
        const OperationRun run =
            run_operation(convert_protected_sfpro_to_mgd, selected, dir.path());
        EXPECT_EQ(boxes(run), std::vector<std::string>{});
        EXPECT_EQ(read_bytes(dir / "sf1234A.078"), expected.a);
        EXPECT_EQ(read_bytes(dir / "sf1234B.078"), expected.b);
        // Both pieces' status texts: what is read, and into which file of the pair.
        const std::vector<std::string> status = status_texts(run, 119);
        // The first text names sf1234.1 even when sf1234.2 was selected: reading starts at the
        // first piece, and its first block goes to B.
        EXPECT_EQ(status.front(), "\"Reading sf1234.1                 Generating sf1234B.078\"");
        // Searched for anywhere in the list, so the test does not depend on how many texts come
        // before it.
        EXPECT_NE(std::find(status.begin(), status.end(),
                            "\"Reading sf1234.2                 Generating sf1234A.078\""),
                  status.end());
        expect_clean_frame(run);
    }
}

TEST(ProtectedDeal, PairNamesKeepTheBaseNameWithUpperCaseLetters) {
    struct Row {
        const char* source;
        const char* a_file;
        const char* b_file;
    };
    // In "sf.x.bin" just the part after the last '.' is dropped, which leaves "sf.x" as the base
    // name.
    const Row rows[] = {
        {"sfgame.smc", "sfgameA.078", "sfgameB.078"},
        {"sfgame", "sfgameA.078", "sfgameB.078"},
        {"sf1234.1", "sf1234A.078", "sf1234B.078"},
        {"sf.x.bin", "sf.xA.078", "sf.xB.078"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        TempDir dir;
        // Two blocks are the least that puts a full block in both files.
        write_bytes(dir / row.source, concat(foreign_header(), patterned(BLOCK_32K * 2, 9)));
        const OperationRun run =
            run_operation(convert_protected_sfpro_to_mgd, row.source, dir.path());
        EXPECT_EQ(boxes(run), std::vector<std::string>{});
        EXPECT_EQ(read_bytes(dir / row.a_file).size(), BLOCK_32K);
        EXPECT_EQ(read_bytes(dir / row.b_file).size(), BLOCK_32K);
        EXPECT_EQ(entries(dir.path()).size(), 3u);
    }
}

// Eight characters and the added letter make nine, one more than a DOS base name can hold.
TEST(ProtectedDeal, ABaseNameOfEightCharactersIsRefusedBeforeAnythingIsWritten) {
    TempDir dir;
    write_bytes(dir / "sf123456.smc", concat(foreign_header(), patterned(MBIT_BYTES, 3)));
    const OperationRun run =
        run_operation(convert_protected_sfpro_to_mgd, "sf123456.smc", dir.path());
    EXPECT_EQ(boxes(run), std::vector<std::string>{
                              ok_box("Cannot create target file: sf123456A.078. There's something "
                                     "wrong with the filename",
                                     "Message")});
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"sf123456.smc"});
    // No cursor line at all: the refusal comes before the operation changes the cursor.
    EXPECT_EQ(cursor_lines(run), std::vector<std::string>{});
    expect_clean_frame(run);
}

TEST(ProtectedDeal, AFloppyTargetPathRunsTheMultiGdCommandWithThePairClosed) {
    TempDir dir;
    TempDir floppy;
    const Bytes data = patterned(4 * BLOCK_32K, 4);
    write_bytes(dir / "sfgame.smc", concat(foreign_header(), data));
    Pair expected;
    deal_into(data, expected);
    // e: is a drive that is no floppy; it names the directory without aliases, which other
    // tests creating directories beside it could shift.
    for (const char* path : {"a:", "B:\\", "e:\\", ""}) {
        SCOPED_TRACE(path);
        RunSetup setup;
        setup.target_path = path;
        // The three drives share one directory, so the same clean-up and the same comparison serve
        // them all.
        setup.drives = {{'a', floppy.path().string()},
                        {'b', floppy.path().string()},
                        {'e', floppy.path().string()}};
        // Both places are cleared, because the target path decides where the pair lands and a
        // leftover file would bring up the overwrite question.
        std::filesystem::remove(floppy / "sfgameA.078");
        std::filesystem::remove(floppy / "sfgameB.078");
        std::filesystem::remove(dir / "sfgameA.078");
        std::filesystem::remove(dir / "sfgameB.078");
        const OperationRun run =
            run_operation(convert_protected_sfpro_to_mgd, "sfgame.smc", dir.path(), setup);
        // Looks at the first character alone; the table covers both cases of the drive letter,
        // with and without a backslash.
        const bool floppy_path = path[0] == 'a' || path[0] == 'B';
        // ASSERT, because the check below indexes the first call and must not run on an empty
        // list.
        ASSERT_EQ(run.multi_gd_calls.size(), floppy_path ? 1u : 0u);
        if (floppy_path) {
            // The command must find the pair already closed.
            EXPECT_EQ(run.multi_gd_calls[0].open_files, 0);
        }
        // With no target path, the pair goes to the current directory, which is dir.
        const std::filesystem::path out = path[0] == 0 ? dir.path() : floppy.path();
        EXPECT_EQ(read_bytes(out / "sfgameA.078"), expected.a);
        EXPECT_EQ(read_bytes(out / "sfgameB.078"), expected.b);
        expect_clean_frame(run);
    }
}

TEST(ProtectedDeal, APieceThatVanishesIsNamedAndTheEarlierPiecesStay) {
    TempDir dir;
    const Bytes first = patterned(3 * BLOCK_32K, 1);
    write_bytes(dir / "sf1234.1", concat(foreign_header(), first));
    write_bytes(dir / "sf1234.2", concat(foreign_header(), patterned(BLOCK_32K, 2)));
    RunSetup setup;
    // Both pieces are counted before the headline; the second goes before it is read.
    setup.hook_at = "text 200.117";
    // Removing the file in the middle of the run makes the open fail after the count has already
    // included it.
    setup.hook = [&] { std::filesystem::remove(dir / "sf1234.2"); };
    const OperationRun run =
        run_operation(convert_protected_sfpro_to_mgd, "sf1234.1", dir.path(), setup);
    EXPECT_EQ(boxes(run), std::vector<std::string>{
                              ok_box("Can't open source file: sf1234.2.", "Reading Error")});
    Pair expected;
    // Just the first piece is dealt: its 3 blocks leave B with 2 and A with 1, and the failure
    // must not take them away.
    deal_into(first, expected);
    EXPECT_EQ(read_bytes(dir / "sf1234A.078"), expected.a);
    EXPECT_EQ(read_bytes(dir / "sf1234B.078"), expected.b);
    expect_clean_frame(run);
}

// The second piece is selected and present, yet the box names the first, because the image is read
// from its first piece on.
TEST(ProtectedDeal, AMissingFirstPieceIsReportedRatherThanGivingAnEmptyPairSilently) {
    TempDir dir;
    const Bytes second = concat(foreign_header(), patterned(BLOCK_32K, 2));
    write_bytes(dir / "sf1234.2", second);
    const OperationRun run = run_operation(convert_protected_sfpro_to_mgd, "sf1234.2", dir.path());
    EXPECT_EQ(boxes(run), std::vector<std::string>{
                              ok_box("Can't open source file: sf1234.1.", "Reading Error")});
    EXPECT_EQ(read_bytes(dir / "sf1234.2"), second);
    expect_clean_frame(run);
}

TEST(ProtectedDeal, DecliningToOverwriteTheBFileLeavesTheAFileEmptyAndClosed) {
    TempDir dir;
    write_bytes(dir / "sfgame.smc", concat(foreign_header(), patterned(4 * BLOCK_32K, 1)));
    const Bytes old_b = patterned(1000, 2);
    write_bytes(dir / "sfgameB.078", old_b);
    RunSetup setup;
    // Answers the overwrite question. Just one box is expected, because no old A file exists to
    // ask about.
    setup.script = "answer no\n";
    const OperationRun run =
        run_operation(convert_protected_sfpro_to_mgd, "sfgame.smc", dir.path(), setup);
    EXPECT_EQ(boxes(run), std::vector<std::string>{
                              "\"Target file: sfgameB.078 exist. Overwrite? \" \"Message\" "
                              "MB_YESNO|MB_ICONQUESTION -> no"});
    // ASSERT, because file_size would throw on a missing file. The A file is created before the
    // question about B comes up, so declining leaves it behind, empty.
    ASSERT_TRUE(std::filesystem::exists(dir / "sfgameA.078"));
    EXPECT_EQ(std::filesystem::file_size(dir / "sfgameA.078"), 0u);
    EXPECT_EQ(read_bytes(dir / "sfgameB.078"), old_b);
    EXPECT_EQ(cursor_lines(run), std::vector<std::string>{});
    expect_clean_frame(run);
}

TEST(ProtectedDeal, ABufferThatCannotBeHadLeavesBothFilesEmpty) {
    TempDir dir;
    write_bytes(dir / "sfgame.smc", concat(foreign_header(), patterned(4 * BLOCK_32K, 1)));
    RunSetup setup;
    // One failure is enough to end the operation: a second GlobalAlloc would succeed, and the box
    // would not appear.
    setup.fail_allocations = 1; // no second attempt at a smaller size
    const OperationRun run =
        run_operation(convert_protected_sfpro_to_mgd, "sfgame.smc", dir.path(), setup);
    EXPECT_EQ(boxes(run), std::vector<std::string>{ok_box(
                              "Memory Allocation Error. Cannot allocate a 32K buffer, please "
                              "release more memory.",
                              "Error!")});
    // Sizes of 0 rather than missing files: both targets are created before the buffer is
    // requested.
    EXPECT_EQ(std::filesystem::file_size(dir / "sfgameA.078"), 0u);
    EXPECT_EQ(std::filesystem::file_size(dir / "sfgameB.078"), 0u);
    expect_clean_frame(run);
}

TEST(ProtectedDeal, AFullDiskIsReportedForTheFileBeingWritten) {
    TempDir dir;
    write_bytes(dir / "sfgame.smc", concat(foreign_header(), patterned(4 * BLOCK_32K, 1)));
    // With 32778 bytes, B's first block fits and A gets 10 bytes; with 10 bytes, the very first
    // write to B already falls short.
    for (const int64_t disk : {int64_t{BLOCK_32K} + 10, int64_t{10}}) {
        SCOPED_TRACE(disk);
        // Without this, the second round would ask about overwriting the files of the first.
        std::filesystem::remove(dir / "sfgameA.078");
        std::filesystem::remove(dir / "sfgameB.078");
        RunSetup setup;
        setup.disk_left = disk;
        const OperationRun run =
            run_operation(convert_protected_sfpro_to_mgd, "sfgame.smc", dir.path(), setup);
        // The first block goes to B, the second to A.
        const char* file = disk > int64_t{BLOCK_32K} ? "sfgameA.078" : "sfgameB.078";
        EXPECT_EQ(boxes(run),
                  std::vector<std::string>{ok_box(std::string("Can't write target file: ") + file +
                                                      ". Insufficient disk space?",
                                                  "Writing Error")});
        // The part of a block that still fitted stays in the file, so the two sizes add up to
        // exactly the space there was: 32768 + 10 in the first round.
        EXPECT_EQ(std::filesystem::file_size(dir / "sfgameA.078") +
                      std::filesystem::file_size(dir / "sfgameB.078"),
                  static_cast<uintmax_t>(disk));
        expect_clean_frame(run);
    }
}

} // namespace
