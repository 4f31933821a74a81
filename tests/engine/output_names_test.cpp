// SPDX-License-Identifier: GPL-3.0-or-later
// The output names of every conversion, both directions, all three modes.
#include <gtest/gtest.h>

#include "engine/image_format.h"
#include "engine/output_names.h"
#include "engine/target_guard.h"

namespace {

TEST(OutputNames, SizeClassBoundaries) {
    struct Row {
        int32_t size;
        const char* normal;
        const char* single;
    };
    const Row rows[] = {
        {0, ".040", ".040"},
        {SIZE_CLASS_2MBIT, ".040", ".040"},
        {SIZE_CLASS_2MBIT + 1, ".048", ".048"},
        {SIZE_CLASS_4MBIT, ".048", ".048"},
        {SIZE_CLASS_4MBIT + 1, ".058", ".058"},
        {SIZE_CLASS_8MBIT, ".058", ".058"},
        {SIZE_CLASS_8MBIT + 1, "A.078", ".078"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.size);
        EXPECT_STREQ(size_class_extension(row.size, NameMode::Normal), row.normal);
        EXPECT_STREQ(size_class_extension(row.size, NameMode::Single), row.single);
    }
}

// size: S of the selected file, or T of a split image (with pieces k).
TEST(OutputNames, SfproToMgd) {
    struct Row {
        const char* source;
        int32_t size;
        uint16_t pieces;
        const char* normal;
        int normal_letter;
        const char* single;
        const char* protected_a;
        const char* protected_b;
    };
    const Row rows[] = {
        // No '.': the whole name and the size class.
        {"game", 0x40200, 1, "game.040", -1, "game.040", "gameA.078", "gameB.078"},
        {"game", 0x80200, 1, "game.048", -1, "game.048", "gameA.078", "gameB.078"},
        {"game", 0x100200, 1, "game.058", -1, "game.058", "gameA.078", "gameB.078"},
        {"game", 0x100201, 1, "gameA.078", 4, "game.078", "gameA.078", "gameB.078"},
        // A '.' without a piece digit: the base name and the size class.
        {"game.smc", 1049088, 1, "game.058", -1, "game.058", "gameA.078", "gameB.078"},
        {"game.smc", 1573376, 1, "gameA.078", 4, "game.078", "gameA.078", "gameB.078"},
        {"sfgame.smc", 300000, 1, "sfgame.048", -1, "sfgame.048", "sfgameA.078", "sfgameB.078"},
        {".smc", 0x40200, 1, ".smc.040", -1, ".smc.040", ".smcA.078", ".smcB.078"},
        // A piece digit: T against 8 Mbit plus the k headers; Single takes the digit's letter.
        {"game.3", 1574400, 3, "gameA.078", 4, "gameC.078", "gameA.078", "gameB.078"},
        {"game.1", 0x100400, 2, "game.078", -1, "gameA.078", "gameA.078", "gameB.078"},
        {"game.2", 0x100401, 2, "gameA.078", 4, "gameB.078", "gameA.078", "gameB.078"},
        {"game.9", 0x100200, 1, "game.078", -1, "gameI.078", "gameA.078", "gameB.078"},
        {"sf1234.1", 0, 0, "sf1234.078", -1, "sf1234A.078", "sf1234A.078", "sf1234B.078"},
        // Upper case stays; letters added are upper case.
        {"GAME.SMC", 0x40200, 1, "GAME.040", -1, "GAME.040", "GAMEA.078", "GAMEB.078"},
        // Eight characters before the '.': the split name gets nine (refused when created).
        {"sf123456.1", 0x200400, 2, "sf123456A.078", 8, "sf123456A.078", "sf123456A.078",
         "sf123456B.078"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        const OutputName normal =
            mgd_name_normal(parse_selected_name(row.source), row.size, row.pieces);
        EXPECT_EQ(normal.name, row.normal);
        EXPECT_EQ(normal.piece_index, row.normal_letter);
        EXPECT_EQ(mgd_name_single(parse_selected_name(row.source), row.size), row.single);
        EXPECT_EQ(mgd_name_protected(parse_selected_name(row.source), 'A'), row.protected_a);
        EXPECT_EQ(mgd_name_protected(parse_selected_name(row.source), 'B'), row.protected_b);
    }
}

// total: T of the whole image (for Protected, the A file plus the B file).
TEST(OutputNames, MgdToSfpro) {
    struct Row {
        const char* source;
        int32_t total;
        const char* normal;
        int normal_digit;
        const char* single;
        const char* protected_name; // "" when the conversion refuses the name
        int protected_digit;
    };
    const Row rows[] = {
        // A piece letter: the base name without it; split above 12 Mbit.
        {"demo16a.078", 16 * MBIT, "demo16.1", 7, "demo16.1", "demo16.1", 7},
        {"demo16b.078", 16 * MBIT, "demo16.1", 7, "demo16.2", "demo16.1", 7},
        {"sf1234c.078", 8 * MBIT, "sf1234", -1, "sf1234.3", "sf1234", -1},
        {"sf1234d.078", 12 * MBIT, "sf1234", -1, "sf1234.4", "sf1234", -1},
        {"sf1234a.078", 12 * MBIT + 1, "sf1234.1", 7, "sf1234.1", "sf1234.1", 7},
        {"data.048", 4 * MBIT, "dat", -1, "dat.1", "dat", -1},
        {"romfila", 4 * MBIT, "romfil", -1, "romfil.1", "romfil", -1},
        {"romfila", 16 * MBIT, "romfil.1", 7, "romfil.1", "romfil.1", 7},
        // No piece letter, a '.': the base name.
        {"demo8.078", 8 * MBIT, "demo8", -1, "demo8", "", -1},
        {"DEMO16A.078", 8 * MBIT, "DEMO16A", -1, "DEMO16A", "", -1},
        {"game.078", 12 * MBIT, "game", -1, "game", "", -1},
        {"game.078", 12 * MBIT + 1, "game.1", 5, "game", "", -1},
        {"sf1234e.078", 8 * MBIT, "sf1234e", -1, "sf1234e", "", -1},
        // Neither: ".pro", or ".1" when split.
        {"romfile", 4 * MBIT, "romfile.pro", -1, "romfile.pro", "", -1},
        {"romfile", 24 * MBIT, "romfile.1", 8, "romfile.pro", "", -1},
        {"sf1234x", 8 * MBIT, "sf1234x.pro", -1, "sf1234x.pro", "", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        const OutputName normal = sfpro_name_normal(parse_selected_name(row.source), row.total);
        EXPECT_EQ(normal.name, row.normal);
        EXPECT_EQ(normal.piece_index, row.normal_digit);
        EXPECT_EQ(sfpro_name_single(parse_selected_name(row.source)), row.single);
        const OutputName joined = sfpro_name_protected(parse_selected_name(row.source), row.total);
        EXPECT_EQ(joined.name, row.protected_name);
        EXPECT_EQ(joined.piece_index, row.protected_digit);
    }
}

// Every name an output takes: a new piece only where data runs past a piece's limit.
TEST(OutputPieceNames, OnePieceForEveryLimitStartedAndOneForAnOutputInOneFile) {
    const uint32_t sfpro = 0x180000;
    const uint32_t mgd = 0x100000;
    const struct {
        OutputName first;
        uint32_t data;
        uint32_t limit;
        std::vector<std::string> names;
    } cases[] = {
        {{"game.1", 5}, 0, sfpro, {"game.1"}},
        {{"game.1", 5}, sfpro, sfpro, {"game.1"}},
        {{"game.1", 5}, sfpro + 1, sfpro, {"game.1", "game.2"}},
        {{"game.1", 5}, 3 * sfpro, sfpro, {"game.1", "game.2", "game.3"}},
        {{"gameA.078", 4}, mgd + 1, mgd, {"gameA.078", "gameB.078"}},
        {{"game.058", -1}, mgd, mgd, {"game.058"}},
        {{"game", -1}, 4 * sfpro, sfpro, {"game"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(output_piece_names(c.first, c.data, c.limit), c.names)
            << c.first.name << " " << c.data;
    }
}

} // namespace
