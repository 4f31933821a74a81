// SPDX-License-Identifier: GPL-3.0-or-later
// Failures after the target exists: a full disk, a header that cannot be written, no memory,
// short and missing pieces. Each ends through the fixed clean-up and leaves what was written.
#include <algorithm>

#include "engine/conversions.h"
#include "platform/seams.h"
#include "tests/engine/engine_fixture.h"

namespace {

const std::string NO_MEMORY_BOX =
    box("Memory Allocation Error. Please release more memory.", "Error!", "MB_ICONEXCLAMATION");

// A 12 Mbit image splits into 8 Mbit (0x100000 bytes) for gameA and 4 Mbit for gameB. The disk
// takes all of the first and at most 1000 bytes of the second.
TEST_F(EngineTest, DiskFullInTheSecondMgdPiece) {
    const Bytes rom = patterned(12 * MBIT_BYTES, 1);
    write_bytes(dir_ / "game.smc", concat(foreign_header(), rom));
    const OperationRun done =
        run(convert_sfpro_to_mgd, "game.smc", "", [] { fault_disk(0x100000 + 1000); });
    EXPECT_EQ(
        boxes(done.result.transcript),
        std::vector<std::string>{box("Can't write target file: gameB.078. Insufficient disk space?",
                                     "Writing Error", "MB_ICONEXCLAMATION")});
    EXPECT_TRUE(ends_with_clean_up(done.result.transcript));
    // The finished piece survives the later failure, and it starts with ROM data because the
    // source's 512-byte header is not copied.
    EXPECT_EQ(read_bytes(dir_ / "gameA.078"), slice(rom, 0, 8 * MBIT_BYTES));
    EXPECT_LE(std::filesystem::file_size(dir_ / "gameB.078"), 1000u);
}

TEST_F(EngineTest, FirstCopierHeaderThatCannotBeWrittenEndsBeforeTheFrame) {
    write_bytes(dir_ / "game.078", patterned(8 * MBIT_BYTES, 2));
    // Ten bytes cannot hold the 512-byte header, which is written before the wait cursor and the
    // drawing start. The ten bytes stay in the output.
    const OperationRun done = run(convert_mgd_to_sfpro, "game.078", "", [] { fault_disk(10); });
    EXPECT_EQ(boxes(done.result.transcript),
              std::vector<std::string>{
                  box("Can't write target file: game.", "Writing Error", "MB_ICONEXCLAMATION")});
    EXPECT_TRUE(frame_never_started(done.result.transcript));
    EXPECT_EQ(std::filesystem::file_size(dir_ / "game"), 10u);
}

TEST_F(EngineTest, LaterCopierHeaderThatCannotBeWrittenEndsThroughTheCleanUp) {
    const Bytes rom = patterned(16 * MBIT_BYTES, 3);
    write_bytes(dir_ / "game.078", rom);
    // Room for all of game.1, 512 bytes of header plus 0x180000 (12 Mbit), and then 100 bytes of
    // the second header. By now the frame is running, so this failure has to pass through the
    // clean-up, unlike one in the first header.
    const OperationRun done =
        run(convert_mgd_to_sfpro, "game.078", "", [] { fault_disk(512 + 0x180000 + 100); });
    EXPECT_EQ(boxes(done.result.transcript),
              std::vector<std::string>{
                  box("Can't write target file: game.2.", "Writing Error", "MB_ICONEXCLAMATION")});
    EXPECT_TRUE(ends_with_clean_up(done.result.transcript));
    EXPECT_EQ(slice(read_bytes(dir_ / "game.1"), 512, 12 * MBIT_BYTES),
              slice(rom, 0, 12 * MBIT_BYTES));
    EXPECT_EQ(std::filesystem::file_size(dir_ / "game.2"), 100u);
}

// With a buffer of 32 KiB from the second attempt, blocks end exactly on the piece limits.
TEST_F(EngineTest, SmallerBufferAfterGlobalCompactEndsBlocksOnThePieceLimits) {
    // Both piece sizes are whole multiples of 0x8000: 8 Mbit is 32 blocks and 12 Mbit is 48. A
    // piece switch must therefore work when no block straddles the limit, without losing a block
    // or creating an empty extra piece.
    const Bytes rom = patterned(24 * MBIT_BYTES, 4);
    write_bytes(dir_ / "game.smc", concat(foreign_header(), rom));
    const auto smaller_buffer = [] {
        fault_alloc(1);
        fault_compact(0x18000); // the low 16 bits: 0x8000
    };
    const OperationRun to_mgd = run(convert_sfpro_to_mgd, "game.smc", "", smaller_buffer);
    EXPECT_TRUE(boxes(to_mgd.result.transcript).empty()) << to_mgd.result.transcript;
    for (char letter = 'A'; letter <= 'C'; ++letter) {
        const std::size_t offset = static_cast<std::size_t>(letter - 'A') * 8 * MBIT_BYTES;
        EXPECT_EQ(read_bytes(dir_ / (std::string("game") + letter + ".078")),
                  slice(rom, offset, 8 * MBIT_BYTES));
    }
    // Feeds the three pieces just written back in. The lower-case name has to find gameA.078, as
    // DOS names ignore case.
    const OperationRun to_sfpro = run(convert_mgd_to_sfpro, "gamea.078", "", smaller_buffer);
    EXPECT_TRUE(boxes(to_sfpro.result.transcript).empty()) << to_sfpro.result.transcript;
    // Asks for 0x200000 bytes where 0x180000 are expected, so surplus data at the end of the piece
    // would show.
    EXPECT_EQ(slice(read_bytes(dir_ / "game.1"), 512, 0x200000), slice(rom, 0, 12 * MBIT_BYTES));
    EXPECT_EQ(slice(read_bytes(dir_ / "game.2"), 512, 0x200000),
              slice(rom, 12 * MBIT_BYTES, 12 * MBIT_BYTES));
    // The full list of names rules out a fourth MGD piece or a third SFPro piece.
    EXPECT_EQ(file_names(dir_.path()),
              (std::vector<std::string>{"game.1", "game.2", "game.smc", "gameA.078", "gameB.078",
                                        "gameC.078"}));
}

// The outputs exist before the buffer is requested, so each row leaves a file behind: empty for
// MGD, and 512 bytes for SFPro, whose copier header is written first. A retry that succeeds with a
// size of 0 has to be reported like a failed one.
TEST_F(EngineTest, NoMemoryAfterBothAttempts) {
    write_bytes(dir_ / "game.smc", concat(foreign_header(), patterned(4 * MBIT_BYTES, 5)));
    write_bytes(dir_ / "game.078", patterned(4 * MBIT_BYTES, 6));
    struct Row {
        const char* what;
        Operation operation;
        const char* name;
        const char* output;
        std::uintmax_t output_size;
        std::function<void()> fault;
    };
    const Row rows[] = {
        {"both attempts fail", convert_sfpro_to_mgd, "game.smc", "game.048", 0,
         [] { fault_alloc(2); }},
        {"nothing free", convert_sfpro_to_mgd, "game.smc", "game.048", 0,
         [] {
             fault_alloc(1);
             fault_compact(0x10000); // low 16 bits 0: a buffer that would move nothing
         }},
        {"header only", convert_mgd_to_sfpro, "game.078", "game", 512, [] { fault_alloc(2); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const OperationRun done = run(row.operation, row.name, "", row.fault);
        EXPECT_EQ(boxes(done.result.transcript), std::vector<std::string>{NO_MEMORY_BOX});
        EXPECT_TRUE(ends_with_clean_up(done.result.transcript));
        EXPECT_EQ(std::filesystem::file_size(dir_ / row.output), row.output_size);
        // Two rows share game.048, and a leftover file would bring up the overwrite question in
        // the next one.
        std::filesystem::remove(dir_ / row.output);
    }
}

// A piece of 100 bytes ends inside its own 512-byte header and so supplies no data. That is not
// reported as an error: as a second piece it adds nothing to the output, and as a single source it
// gives an empty one.
TEST_F(EngineTest, SfproPieceShorterThanItsHeaderEndsThatPiece) {
    const Bytes rom = patterned(4 * MBIT_BYTES, 7);
    write_bytes(dir_ / "game.1", concat(foreign_header(), rom));
    write_bytes(dir_ / "game.2", Bytes(100, 0x11));
    write_bytes(dir_ / "tiny", Bytes(100, 0x22));
    const OperationRun split = run(convert_sfpro_to_mgd, "game.1");
    EXPECT_TRUE(boxes(split.result.transcript).empty()) << split.result.transcript;
    EXPECT_TRUE(ends_with_clean_up(split.result.transcript));
    EXPECT_EQ(read_bytes(dir_ / "game.078"), rom);

    const OperationRun single = run(convert_sfpro_to_mgd, "tiny");
    EXPECT_TRUE(boxes(single.result.transcript).empty()) << single.result.transcript;
    EXPECT_EQ(std::filesystem::file_size(dir_ / "tiny.040"), 0u);
}

// Both rows name the second piece, yet the conversion starts from the first, which does not exist.
// The box therefore names a file the caller never passed.
TEST_F(EngineTest, MissingFirstPieceLeavesAnEmptyOutputAndReportsIt) {
    setup_.draw = true;
    write_bytes(dir_ / "game.2", concat(foreign_header(), patterned(4 * MBIT_BYTES, 8)));
    write_bytes(dir_ / "gameb.078", patterned(4 * MBIT_BYTES, 9));
    struct Row {
        Operation operation;
        const char* name;
        const char* source;
        const char* output;
        Bytes contents;
    };
    // The expected contents show how far each direction got: nothing for MGD, and a header of 512
    // zero bytes for SFPro.
    const Row rows[] = {
        {convert_sfpro_to_mgd, "game.2", "game.1", "game.078", {}},
        {convert_mgd_to_sfpro, "gameb.078", "gamea.078", "game", Bytes(512)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const OperationRun done = run(row.operation, row.name);
        EXPECT_EQ(
            boxes(done.result.transcript),
            std::vector<std::string>{box(std::string("Can't open source file: ") + row.source + ".",
                                         "Reading Error", "MB_ICONEXCLAMATION")});
        EXPECT_TRUE(ends_with_clean_up(done.result.transcript));
        // The one rectangle is the empty outline of the bar. No progress was drawn inside it.
        EXPECT_EQ(lines_starting(done.result.transcript, "rect"),
                  std::vector<std::string>{"rect 200 5 70 450 75 #ff0000 #000000"});
        EXPECT_EQ(read_bytes(dir_ / row.output), row.contents);
    }
}

// A length of 0 would be the divisor of the bar's position, so no step may be drawn. The output
// still gets its header, all zeros because there are no blocks to count.
TEST_F(EngineTest, EmptyMgdSourceDrawsNoBar) {
    setup_.draw = true;
    write_bytes(dir_ / "empty.078", Bytes{});
    const OperationRun done = run(convert_mgd_to_sfpro, "empty.078");
    EXPECT_TRUE(boxes(done.result.transcript).empty()) << done.result.transcript;
    EXPECT_EQ(lines_starting(done.result.transcript, "rect"),
              std::vector<std::string>{"rect 200 5 70 450 75 #ff0000 #000000"});
    EXPECT_EQ(lines_starting(done.result.transcript, "text 200.117 ").front(),
              "text 200.117 \"Converting, MGD format ==> Super Famicom Pro format. [0M]\"");
    EXPECT_EQ(read_bytes(dir_ / "empty"), Bytes(512));
}

// The edges a source of size bytes read in blocks of block bytes draws, header skipped first.
std::vector<int> edges_for_blocks(uint32_t size, uint32_t skipped, uint32_t block) {
    // The skipped header counts as done from the start. With 262656 bytes, 512 skipped and blocks
    // of 65100, the first edge is 450 * 65612 / 262656 = 112.4, drawn at 112. The last block is
    // shortened to what remains, so the final edge is 450.
    std::vector<int> edges;
    for (uint32_t done = skipped; done < size;) {
        done += std::min(block, size - done);
        edges.push_back(static_cast<int>(450.0 * done / size));
    }
    return edges;
}

// After a failed first allocation the retry's buffer and reads are the low 16 bits of the
// largest free block, whatever was asked first; a figure of 0xFFFF reads 0xFFFE at a time,
// never a count that looks like a failed read.
TEST_F(EngineTest, RetryBufferIsTheLargestFreeBlockReported) {
    setup_.draw = true;
    struct Row {
        const char* what;
        Operation operation;
        const char* name;
        uint32_t size;
        uint32_t skipped; // the copier header that is not read into the buffer
        DWORD largest_free;
        uint32_t block;
    };
    // The sizes make the block length visible in the edges. 4 * 65500 bytes take four steps at
    // 65500 but five at the usual 65280, and 4 * 65100 bytes take seven steps at 40000 instead of
    // four. 0x10000 + 40000 checks that the high part of the reported figure is dropped.
    const Row rows[] = {
        {"copy, larger than asked", copy_file, "game.bin", 4 * 65500, 0, 65500, 65500},
        {"normal, larger than asked", convert_sfpro_to_mgd, "game.smc", 512 + 2 * MBIT_BYTES, 512,
         65100, 65100},
        {"copy, smaller than asked", copy_file, "game.bin", 4 * 65100, 0, 0x10000 + 40000, 40000},
        {"Single, 0xFFFF", convert_single_sfpro_to_mgd, "game.smc", 512 + 2 * MBIT_BYTES, 512,
         0x1FFFF, 0xFFFE},
        {"normal, 0xFFFF", convert_mgd_to_sfpro, "game.078", 2 * MBIT_BYTES, 0, 0xFFFF, 0xFFFE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const Bytes source = patterned(row.size, 12);
        write_bytes(dir_ / row.name, source);
        // The copy needs another directory, since it refuses to write onto its own source. The
        // conversions produce new names and can stay in place.
        setup_.target_path = row.operation == copy_file ? "out\\" : "";
        std::filesystem::create_directory(dir_ / "out");
        // Capturing row by reference is fine because the hook is called before run returns.
        const OperationRun done = run(row.operation, row.name, "", [&] {
            fault_alloc(1);
            fault_compact(row.largest_free);
        });
        EXPECT_TRUE(boxes(done.result.transcript).empty()) << done.result.transcript;
        EXPECT_TRUE(ends_with_clean_up(done.result.transcript));
        // The edges are what reveals the size of each read, for the file contents come out the
        // same with any block length.
        EXPECT_EQ(progress_edges(done), edges_for_blocks(row.size, row.skipped, row.block));
        if (row.operation == copy_file) {
            EXPECT_EQ(read_bytes(dir_ / "out" / row.name), source);
        }
        setup_.target_path.clear();
        std::filesystem::remove_all(dir_ / "out");
        // Removes the source and the outputs, since rows reuse names such as game.smc and old
        // outputs would raise overwrite questions. The names are collected first, so nothing is
        // deleted while the directory is being read.
        for (const std::string& file : file_names(dir_.path())) {
            std::filesystem::remove(dir_ / file);
        }
    }
}

} // namespace
