// SPDX-License-Identifier: GPL-3.0-or-later
// Split sources: read from the first piece whichever piece was selected, output pieces that
// run on across the source pieces and end on the exact byte.
#include "engine/conversions.h"
#include "tests/engine/engine_fixture.h"

namespace {

// A piece with a header of its own: a header byte left in the data would show.
Bytes sfpro_piece(const Bytes& data) {
    return concat(foreign_header(), data);
}

std::string status_2(const OperationRun& run) {
    // Only the first matching line is returned, so the tests see which source piece was read first
    // and not the pieces opened later. With no match the result is an empty string, which fails
    // the comparison and avoids front() on an empty vector.
    const auto lines = lines_starting(run.result.transcript, "text 200.119 ");
    return lines.empty() ? "" : lines.front();
}

// The parameter is the name of the piece the user selects. Each value runs the same body with the
// same expectations, which is how the tests show that the selection makes no difference.
class SplitSources : public EngineTest, public testing::WithParamInterface<const char*> {};

TEST_P(SplitSources, SfproPiecesOf12And4MbitFillTheMgdPiecesAcrossTheirBoundary) {
    // The sources join at 12 Mbit while the outputs split at 8 Mbit, so the join falls in the
    // middle of gameB.078. The two seeds differ, so swapped pieces would show.
    const Bytes first = patterned(12 * MBIT_BYTES, 1);
    const Bytes second = patterned(4 * MBIT_BYTES, 2);
    write_bytes(dir_ / "game.1", sfpro_piece(first));
    write_bytes(dir_ / "game.2", sfpro_piece(second));

    const OperationRun done = run(convert_sfpro_to_mgd, GetParam());
    EXPECT_TRUE(boxes(done.result.transcript).empty()) << done.result.transcript;
    // The text must name game.1 even in the run that selects game.2.
    EXPECT_EQ(status_2(done),
              "text 200.119 \"Reading game.1                 Generating gameA.078\"");
    EXPECT_EQ(read_bytes(dir_ / "gameA.078"), slice(first, 0, 8 * MBIT_BYTES));
    // gameB.078 takes the last 4 Mbit of the first piece and all 4 Mbit of the second, 8 Mbit in
    // all.
    EXPECT_EQ(read_bytes(dir_ / "gameB.078"),
              concat(slice(first, 8 * MBIT_BYTES, 4 * MBIT_BYTES), second));
    // The 16 Mbit of data end exactly on an output edge. The full listing shows that no empty
    // third piece is made there.
    EXPECT_EQ(file_names(dir_.path()),
              (std::vector<std::string>{"game.1", "game.2", "gameA.078", "gameB.078"}));
    EXPECT_EQ(read_bytes(dir_ / "game.1"), sfpro_piece(first));
    EXPECT_EQ(read_bytes(dir_ / "game.2"), sfpro_piece(second));
}

INSTANTIATE_TEST_SUITE_P(SelectedPiece, SplitSources, testing::Values("game.1", "game.2"),
                         [](const auto& info) { return std::string(info.param).substr(5); });

// Together the pieces hold 8 Mbit, which fits one MGD file, so the output is game.078 without a
// piece letter.
TEST_F(EngineTest, TwoSfproPiecesOf4MbitMakeOneMgdFile) {
    const Bytes first = patterned(4 * MBIT_BYTES, 3);
    const Bytes second = patterned(4 * MBIT_BYTES, 4);
    write_bytes(dir_ / "game.1", sfpro_piece(first));
    write_bytes(dir_ / "game.2", sfpro_piece(second));

    const OperationRun done = run(convert_sfpro_to_mgd, "game.2");
    EXPECT_TRUE(boxes(done.result.transcript).empty()) << done.result.transcript;
    EXPECT_EQ(read_bytes(dir_ / "game.078"), concat(first, second));
    EXPECT_EQ(file_names(dir_.path()), (std::vector<std::string>{"game.078", "game.1", "game.2"}));
}

TEST_F(EngineTest, ThreeSfproPiecesOf4MbitMakeTwoMgdPieces) {
    Bytes rom;
    for (char digit = '1'; digit <= '3'; ++digit) {
        // The digit's character code is also the seed, so each piece gets different data.
        const Bytes data = patterned(4 * MBIT_BYTES, static_cast<uint32_t>(digit));
        write_bytes(dir_ / (std::string("game.") + digit), sfpro_piece(data));
        rom = concat(rom, data);
    }
    const OperationRun done = run(convert_sfpro_to_mgd, "game.3");
    EXPECT_TRUE(boxes(done.result.transcript).empty()) << done.result.transcript;
    EXPECT_EQ(read_bytes(dir_ / "gameA.078"), slice(rom, 0, 8 * MBIT_BYTES));
    // The 12 Mbit leave only 4 for the second output. Comparing whole files also checks that it is
    // not padded to 8 Mbit.
    EXPECT_EQ(read_bytes(dir_ / "gameB.078"), slice(rom, 8 * MBIT_BYTES, 4 * MBIT_BYTES));
}

class SplitMgd : public EngineTest, public testing::WithParamInterface<const char*> {};

TEST_P(SplitMgd, FourMgdPiecesOf8MbitMakeSfproPiecesOf12Mbit) {
    Bytes rom;
    for (char letter = 'a'; letter <= 'd'; ++letter) {
        const Bytes data = patterned(8 * MBIT_BYTES, static_cast<uint32_t>(letter));
        write_bytes(dir_ / (std::string("demo32") + letter + ".078"), data);
        rom = concat(rom, data);
    }
    const OperationRun done = run(convert_mgd_to_sfpro, GetParam());
    EXPECT_TRUE(boxes(done.result.transcript).empty()) << done.result.transcript;
    EXPECT_EQ(status_2(done),
              "text 200.119 \"Reading demo32a.078                 Generating demo32.1\"");
    // Expected pieces, with offsets into the joined 32 Mbit image. Header byte 0 counts 8 KiB
    // blocks: 12 Mbit is 1572864 / 8192 = 192 = 0xC0, and 8 Mbit gives 128 = 0x80. Header byte 2
    // is 0x40 while another piece follows and 0 in the last.
    const struct {
        const char* name;
        std::size_t offset;
        std::size_t size;
        uint8_t blocks;
        uint8_t follows;
    } pieces[] = {
        {"demo32.1", 0, 12 * MBIT_BYTES, 0xC0, 0x40},
        {"demo32.2", 12 * MBIT_BYTES, 12 * MBIT_BYTES, 0xC0, 0x40},
        {"demo32.3", 24 * MBIT_BYTES, 8 * MBIT_BYTES, 0x80, 0x00},
    };
    for (const auto& piece : pieces) {
        SCOPED_TRACE(piece.name);
        const Bytes file = read_bytes(dir_ / piece.name);
        // A wrong size ends the test here, before the header bytes are indexed.
        ASSERT_EQ(file.size(), 512 + piece.size);
        EXPECT_EQ(file[0], piece.blocks);
        EXPECT_EQ(file[2], piece.follows);
        EXPECT_EQ(slice(file, 512, piece.size), slice(rom, piece.offset, piece.size));
    }
    // Four sources and three outputs.
    EXPECT_EQ(file_names(dir_.path()).size(), 7u);
}

INSTANTIATE_TEST_SUITE_P(SelectedPiece, SplitMgd,
                         testing::Values("demo32a.078", "demo32b.078", "demo32d.078"),
                         [](const auto& info) { return std::string(1, info.param[6]); });

// The final 'a' of "data" is taken for a piece letter and dropped, so the output is named "dat".
TEST_F(EngineTest, MgdNameEndingInALetterIsTheFirstPieceOfASplitImage) {
    const Bytes data = patterned(4 * MBIT_BYTES, 5);
    write_bytes(dir_ / "data.048", data);
    const OperationRun done = run(convert_mgd_to_sfpro, "data.048");
    EXPECT_TRUE(boxes(done.result.transcript).empty()) << done.result.transcript;
    // The header is 512 bytes, 6 listed and 506 zeros. Its first byte is 524288 / 8192 = 64 =
    // 0x40, and byte 2 is 0 because no piece follows.
    EXPECT_EQ(read_bytes(dir_ / "dat"),
              concat(Bytes{0x40, 0, 0, 0, 0, 0}, concat(Bytes(506), data)));
}

// An upper-case A is not taken for a piece letter, so it stays in the output name DEMO16A. A
// source without an extension has none to drop, and its output gets ".pro", which keeps it apart
// from the source.
TEST_F(EngineTest, UpperCaseLetterAndNoDotNamesConvertAlone) {
    const Bytes data = patterned(4 * MBIT_BYTES, 6);
    write_bytes(dir_ / "DEMO16A.078", data);
    write_bytes(dir_ / "romfile", data);
    EXPECT_TRUE(boxes(run(convert_mgd_to_sfpro, "DEMO16A.078").result.transcript).empty());
    EXPECT_TRUE(boxes(run(convert_mgd_to_sfpro, "romfile").result.transcript).empty());
    EXPECT_EQ(slice(read_bytes(dir_ / "DEMO16A"), 512, data.size()), data);
    EXPECT_EQ(slice(read_bytes(dir_ / "romfile.pro"), 512, data.size()), data);
}

} // namespace
