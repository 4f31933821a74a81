// SPDX-License-Identifier: GPL-3.0-or-later
// The Single conversion from SFPro: one file's data after its copier header into one MGD file,
// named by the piece digit or by the size class, never cut.
#include <gtest/gtest.h>

#include "engine/conversions.h"
#include "platform/ascii_case.h"
#include "tests/engine/operation_run.h"
#include "tests/support/image_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs convert_single_sfpro_to_mgd on one source at a time and expects the output to be the source
// without its first 512 bytes. A digit as extension becomes a capital letter on the base name, 1
// to A and 9 to I, with .078; other names get an extension by size. The paired sizes sit on the
// class borders: 262656 is 512 + 2 Mbit and still .040, while one byte more gives .048. The later
// tests cover block-wise progress, refused names, a failed buffer and the floppy command, with
// RunSetup supplying the conditions.
TEST(SingleSfproToMgd, OutputNamesAndDataAfterTheHeader) {
    struct Row {
        const char* source;
        std::size_t size;
        const char* output;
        const char* mbits; // of the headline
    };
    const Row rows[] = {
        {"sf1234.1", 512 + 2 * MBIT_BYTES, "sf1234A.078", "[2M]"},
        {"sf1234.2", 512 + MBIT_BYTES, "sf1234B.078", "[1M]"},
        {"sf1234.9", 512 + MBIT_BYTES, "sf1234I.078", "[1M]"},
        {"sfgame.smc", 262656, "sfgame.040", "[2M]"},
        {"sfgame.smc", 262657, "sfgame.048", "[2M]"},
        {"sfgame.smc", 524800, "sfgame.048", "[4M]"},
        {"sfgame.smc", 524801, "sfgame.058", "[4M]"},
        {"sfgame.smc", 1049088, "sfgame.058", "[8M]"},
        {"sfgame.smc", 1049089, "sfgame.078", "[8M]"},
        {"sfgame.smc", 1573376, "sfgame.078", "[12M]"}, // all 12 Mbit in one file, no letter
        {"sfgame", 262656, "sfgame.040", "[2M]"},
        {"sf123456.smc", 1049088, "sf123456.058", "[8M]"},
        {"sfodd.bin", 300000, "sfodd.048", "[2M]"}, // fits neither layout; the user chose MGD
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.source << " " << row.size);
        TempDir dir;
        const Bytes source = patterned(row.size, static_cast<uint32_t>(row.size));
        write_bytes(dir / row.source, source);
        const OperationRun run = run_operation(convert_single_sfpro_to_mgd, row.source, dir.path());
        EXPECT_EQ(boxes(run), std::vector<std::string>{});
        EXPECT_EQ(entries(dir.path()).size(), 2u);
        EXPECT_TRUE(read_bytes(dir / row.output) == slice(source, 512, row.size));
        EXPECT_EQ(status_texts(run, 117),
                  (std::vector<std::string>{std::string("\"Converting, Super Famicom Pro format "
                                                        "==> MGD format. ") +
                                                row.mbits + " (SINGLE)\"",
                                            "\"\""}));
        EXPECT_EQ(status_texts(run, 119),
                  (std::vector<std::string>{std::string("\"Reading ") + row.source +
                                                "                 Generating " + row.output + "\"",
                                            "\"\""}));
        EXPECT_EQ(read_bytes(dir / row.source), source);
        expect_clean_frame(run);
    }
}

TEST(SingleSfproToMgd, APieceIsConvertedAloneInBlocksOf65280Bytes) {
    TempDir dir;
    const Bytes first = patterned(512 + MBIT_BYTES, 1);
    // Two full blocks and a rest of 17 bytes behind the header, so the last, short block is
    // covered too.
    const Bytes second = patterned(512 + 2 * 65280 + 17, 2);
    // The first piece is there only to show that it is neither read into the result nor converted
    // itself.
    write_bytes(dir / "sf1234.1", first);
    write_bytes(dir / "sf1234.2", second);
    RunSetup setup;
    setup.draw = true;
    const OperationRun run =
        run_operation(convert_single_sfpro_to_mgd, "sf1234.2", dir.path(), setup);
    EXPECT_EQ(boxes(run), std::vector<std::string>{});
    EXPECT_EQ(read_bytes(dir / "sf1234B.078"), slice(second, 512, second.size()));
    EXPECT_EQ(entries(dir.path()),
              (std::vector<std::string>{"sf1234.1", "sf1234.2", "sf1234B.078"}));
    // The skipped header counts as done from the start.
    std::vector<int> edges;
    // Progress is the part of the whole file, header included, scaled to 450 and cut to an
    // integer. The file has 131089 bytes, so the three edges are 225 (from 65792), 449 (from
    // 131072) and 450. Leaving out the 512 would move the first edge to 224.
    for (const std::size_t done : {512 + 65280, 512 + 2 * 65280, 512 + 2 * 65280 + 17}) {
        edges.push_back(static_cast<int>(450.0 * static_cast<double>(done) /
                                         static_cast<double>(second.size())));
    }
    EXPECT_EQ(progress_edges(run), edges);
    expect_clean_frame(run);
}

// The piece letter would make the base name nine characters long, one more than a DOS 8.3 name
// allows. An eight-character base with .smc is accepted in the table above because no letter is
// added to it.
TEST(SingleSfproToMgd, AnEightCharacterBaseWithAPieceDigitIsRefused) {
    TempDir dir;
    write_bytes(dir / "sf123456.1", patterned(512 + MBIT_BYTES, 1));
    const OperationRun run = run_operation(convert_single_sfpro_to_mgd, "sf123456.1", dir.path());
    EXPECT_EQ(boxes(run), std::vector<std::string>{
                              ok_box("Cannot create target file: sf123456A.078. There's something "
                                     "wrong with the filename",
                                     "Message")});
    // The source is still the only entry, so the name is refused before any output is created.
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"sf123456.1"});
    expect_clean_frame(run);
}

// A source already named as its own output (an 8 Mbit SFPro file called game.058) must not be
// emptied by the creation of that output.
TEST(SingleSfproToMgd, AnOutputThatIsTheSourceItselfIsRefused) {
    TempDir dir;
    // 1049088 is 512 + 8 Mbit, the largest size that still gets .058, so the output name comes out
    // equal to the source name.
    const Bytes source = patterned(1049088, 3);
    write_bytes(dir / "game.058", source);
    const std::string lower = ascii_lowered(dos_dir_of(dir.path()));
    // The same directory is reached once through an empty target path and once through its full
    // path in lower case. Comparing the spelling of the two paths would miss the second case.
    for (const std::string& path : {std::string(), lower}) {
        SCOPED_TRACE(path);
        RunSetup setup;
        setup.target_path = path;
        const OperationRun run =
            run_operation(convert_single_sfpro_to_mgd, "game.058", dir.path(), setup);
        EXPECT_EQ(boxes(run),
                  std::vector<std::string>{
                      ok_box("Can't open target file: " + path + "game.058.", "Writing Error")});
        EXPECT_EQ(read_bytes(dir / "game.058"), source);
        // No cursor lines: the run stops before the conversion proper begins.
        EXPECT_EQ(cursor_lines(run), std::vector<std::string>{});
        expect_clean_frame(run);
    }
}

TEST(SingleSfproToMgd, ABufferThatCannotBeHadLeavesTheOutputEmpty) {
    TempDir dir;
    write_bytes(dir / "sfgame.smc", patterned(512 + MBIT_BYTES, 1));
    RunSetup setup;
    setup.fail_allocations = 2;
    const OperationRun run =
        run_operation(convert_single_sfpro_to_mgd, "sfgame.smc", dir.path(), setup);
    EXPECT_EQ(boxes(run), std::vector<std::string>{ok_box(
                              "Memory Allocation Error. Please release more memory.", "Error")});
    // This direction writes no header, so the output created before the buffer request is left at
    // 0 bytes, where the opposite conversion leaves 512.
    EXPECT_EQ(std::filesystem::file_size(dir / "sfgame.040"), 0u);
    expect_clean_frame(run);
}

TEST(SingleSfproToMgd, AFloppyTargetPathRunsTheMultiGdCommandAfterTheOutputIsClosed) {
    TempDir dir;
    TempDir floppy;
    const Bytes source = patterned(512 + MBIT_BYTES, 1);
    write_bytes(dir / "sfgame.smc", source);
    // The floppy pass writes to its own directory, so the second pass, which writes beside the
    // source, finds no earlier output and asks nothing.
    for (const char* path : {"a:", ""}) {
        SCOPED_TRACE(path);
        RunSetup setup;
        setup.target_path = path;
        // Drive a: is mapped to a second temporary directory, which is where the output is looked
        // for afterwards.
        setup.drives = {{'a', floppy.path().string()}};
        const OperationRun run =
            run_operation(convert_single_sfpro_to_mgd, "sfgame.smc", dir.path(), setup);
        const bool on_floppy = path[0] != 0;
        // An ASSERT, because the first call is indexed below and the list must not be empty then.
        ASSERT_EQ(run.multi_gd_calls.size(), on_floppy ? 1u : 0u);
        if (on_floppy) {
            EXPECT_EQ(run.multi_gd_calls[0].open_files,
                      1); // the source alone; the output is closed
        }
        EXPECT_EQ(read_bytes((on_floppy ? floppy.path() : dir.path()) / "sfgame.040"),
                  slice(source, 512, source.size()));
        expect_clean_frame(run);
    }
}

} // namespace
