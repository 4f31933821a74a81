// SPDX-License-Identifier: GPL-3.0-or-later
// The file copy: blocks of 65280 bytes, the overwrite question, a full disk, and a target that
// is the source itself.
#include <gtest/gtest.h>

#include "engine/conversions.h"
#include "platform/ascii_case.h"
#include "tests/engine/operation_run.h"
#include "tests/support/image_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

// 65280 is 0xFF00, 256 bytes short of 64 KiB.
constexpr std::size_t COPY_BLOCK = 65280;

// The bar's right edges after each block of a copy of length bytes in blocks of COPY_BLOCK.
std::vector<int> edges_for_blocks(std::size_t length, std::size_t blocks_written) {
    // For length 130577 the blocks end at 65280, 130560 and 130577, which gives the edges 224, 449
    // and 450 after truncation. blocks_written cuts the list short for a copy that fails midway. A
    // length of 0 never enters the loop, so nothing is divided by zero.
    std::vector<int> edges;
    std::size_t done = 0;
    while (done < length && edges.size() < blocks_written) {
        done = std::min(length, done + COPY_BLOCK);
        edges.push_back(
            static_cast<int>(450.0 * static_cast<double>(done) / static_cast<double>(length)));
    }
    return edges;
}

// googletest builds a new fixture for each test, so each one starts with an empty directory
// holding just "out".
struct CopyTest : testing::Test {
    TempDir dir;
    CopyTest() { dir.make_dir("out"); }
    RunSetup into_out() const {
        RunSetup setup;
        setup.target_path = "out\\";
        setup.draw = true;
        return setup;
    }
};

TEST_F(CopyTest, MovesTheFileInBlocksOf65280Bytes) {
    // Two full blocks with a 17-byte tail, one byte over a block, exactly one block, and less than
    // a block. The exact block must not produce an extra, empty step of the bar.
    for (const std::size_t length :
         {COPY_BLOCK * 2 + 17, COPY_BLOCK + 1, COPY_BLOCK, std::size_t{1000}}) {
        SCOPED_TRACE(length);
        const Bytes source = patterned(length, static_cast<uint32_t>(length));
        write_bytes(dir / "game.smc", source);
        // The previous round left a target here. Without the removal the copy would ask whether to
        // overwrite it, and the check for no boxes would fail.
        std::filesystem::remove(dir / "out" / "game.smc");
        const OperationRun run = run_operation(copy_file, "game.smc", dir.path(), into_out());
        EXPECT_EQ(boxes(run), std::vector<std::string>{});
        EXPECT_EQ(read_bytes(dir / "out" / "game.smc"), source);
        // 99 is far above the three blocks of the longest source, so the limit has no effect here.
        EXPECT_EQ(progress_edges(run), edges_for_blocks(length, 99));
        // Each status line is set once and then emptied by the clean-up. The transcript doubles
        // backslashes, hence the two in these raw strings.
        EXPECT_EQ(
            status_texts(run, 117),
            (std::vector<std::string>{R"("Copying file, game.smc ==> out\\game.smc.")", "\"\""}));
        EXPECT_EQ(status_texts(run, 119),
                  (std::vector<std::string>{
                      R"("Reading game.smc                 Generating out\\game.smc")", "\"\""}));
        expect_clean_frame(run);
    }
}

TEST_F(CopyTest, DiskFullInTheSecondBlockKeepsWhatTheDiskTook) {
    const std::size_t length = COPY_BLOCK * 2 + 17;
    const Bytes source = patterned(length, 7);
    write_bytes(dir / "game.smc", source);
    // With 66280 bytes free, the first block fits and the second gets 1000 of its 65280 bytes.
    // With 0 free, not even the first block gets through.
    for (const int64_t disk : {int64_t{COPY_BLOCK} + 1000, int64_t{0}}) {
        SCOPED_TRACE(disk);
        std::filesystem::remove(dir / "out" / "game.smc");
        RunSetup setup = into_out();
        setup.disk_left = disk;
        const OperationRun run = run_operation(copy_file, "game.smc", dir.path(), setup);
        EXPECT_EQ(boxes(run),
                  std::vector<std::string>{
                      ok_box("Can't write target file: out\\game.smc. Insufficient disk space?",
                             "Writing Error")});
        // The partial block stays in the target, so the file is exactly as long as the space that
        // was free.
        EXPECT_EQ(read_bytes(dir / "out" / "game.smc"),
                  slice(source, 0, static_cast<std::size_t>(disk)));
        // The bar moves after a block is written completely: one edge for the first disk size,
        // none for the second, although 1000 more bytes reached the file.
        EXPECT_EQ(progress_edges(run), edges_for_blocks(length, disk > 0 ? 1 : 0));
        EXPECT_EQ(read_bytes(dir / "game.smc"), source);
        expect_clean_frame(run);
    }
}

TEST_F(CopyTest, EmptySourceGivesAnEmptyTarget) {
    write_bytes(dir / "empty.smc", {});
    const OperationRun run = run_operation(copy_file, "empty.smc", dir.path(), into_out());
    EXPECT_EQ(boxes(run), std::vector<std::string>{});
    // An assertion that stops the test, because file_size throws when the file does not exist.
    ASSERT_TRUE(std::filesystem::exists(dir / "out" / "empty.smc"));
    EXPECT_EQ(std::filesystem::file_size(dir / "out" / "empty.smc"), 0u);
    EXPECT_EQ(progress_edges(run), std::vector<int>{});
    expect_clean_frame(run);
}

TEST_F(CopyTest, AsksBeforeOverwritingAndNoLeavesTheTargetAlone) {
    const Bytes source = patterned(5000, 3);
    // Longer than the new source, so an overwrite that failed to truncate would leave a visible
    // tail of old bytes.
    const Bytes old_target = patterned(9000, 4);
    write_bytes(dir / "game.smc", source);
    const std::string question = R"("Target file: out\\game.smc exist. Overwrite? " "Message" )"
                                 "MB_YESNO|MB_ICONQUESTION -> ";

    // The existing target differs from the requested name in case. It must still count as the same
    // file, as on DOS, while the question shows the name as requested.
    write_bytes(dir / "out" / "GAME.SMC", old_target);
    RunSetup no = into_out();
    no.script = "answer no\n";
    const OperationRun declined = run_operation(copy_file, "game.smc", dir.path(), no);
    EXPECT_EQ(boxes(declined), std::vector<std::string>{question + "no"});
    EXPECT_EQ(read_bytes(dir / "out" / "GAME.SMC"), old_target);
    // The question comes before the wait cursor, so a refusal leaves no cursor lines at all.
    EXPECT_EQ(cursor_lines(declined), std::vector<std::string>{});
    expect_clean_frame(declined);

    RunSetup yes = into_out();
    yes.script = "answer yes\n";
    const OperationRun accepted = run_operation(copy_file, "game.smc", dir.path(), yes);
    EXPECT_EQ(boxes(accepted), std::vector<std::string>{question + "yes"});
    EXPECT_EQ(read_bytes(dir / "out" / "GAME.SMC"), source);
    // One entry under the old spelling shows that the existing file was rewritten and no second
    // file was created beside it.
    EXPECT_EQ(entries(dir / "out"), std::vector<std::string>{"GAME.SMC"});
    expect_clean_frame(accepted);
}

TEST_F(CopyTest, RefusesATargetThatIsTheSourceItself) {
    const Bytes source = patterned(70000, 5);
    write_bytes(dir / "game.smc", source);
    // A link inside the directory that points back to the directory, so a path through it reaches
    // the source under another name.
    std::filesystem::create_directory_symlink(dir.path(), dir / "here");
    const std::string own = dos_dir_of(dir.path()); // such as C:\TMP\KT123456\ .
    // Longer than a bare root such as C:\, so there is a last directory name to cut out below.
    ASSERT_GT(own.size(), 3u);
    const std::string lower = ascii_lowered(own);
    const std::string leaf = own.substr(own.rfind('\\', own.size() - 2) + 1);
    // Six spellings of the source's own directory: absolute, lower case, down into out and back,
    // up to the parent and back, through the link in the other case, and relative. Comparing path
    // strings would miss most of them.
    for (const std::string& path :
         {own, lower, own + "out\\..\\", "..\\" + leaf, own + "HERE\\", std::string(".\\")}) {
        SCOPED_TRACE(path);
        RunSetup setup;
        setup.target_path = path;
        const OperationRun run = run_operation(copy_file, "game.smc", dir.path(), setup);
        EXPECT_EQ(boxes(run),
                  std::vector<std::string>{ok_box("Can't copy file to itself.", "Error!")});
        EXPECT_EQ(cursor_lines(run), std::vector<std::string>{});
        // Opening the target for writing would already have emptied the source, so its contents
        // show that the refusal came first.
        EXPECT_EQ(read_bytes(dir / "game.smc"), source);
        EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"game.smc", "here", "out"}));
        expect_clean_frame(run);
    }
}

TEST_F(CopyTest, ABufferThatCannotBeHadIsReportedAsACopyError) {
    const Bytes source = patterned(3000, 6);
    write_bytes(dir / "game.smc", source);
    RunSetup setup = into_out();
    setup.fail_allocations = 2; // the first attempt and the one after GlobalCompact
    const OperationRun run = run_operation(copy_file, "game.smc", dir.path(), setup);
    EXPECT_EQ(boxes(run), std::vector<std::string>{ok_box(
                              "Memory Allocation Error. Please release more memory.", "Error")});
    // The target is created before the buffer is requested, so an empty file remains after the
    // failure.
    EXPECT_EQ(std::filesystem::file_size(dir / "out" / "game.smc"), 0u);
    // The headline was never shown. The single empty text comes from the clean-up.
    EXPECT_EQ(status_texts(run, 117), std::vector<std::string>{R"("")"});
    EXPECT_EQ(read_bytes(dir / "game.smc"), source);
    expect_clean_frame(run);
}

} // namespace
