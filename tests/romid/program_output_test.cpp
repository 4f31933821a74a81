// SPDX-License-Identifier: GPL-3.0-or-later
// The files the program itself writes for one image (pieces, a Protected pair) are identified
// as that image.
#include <gtest/gtest.h>

#include <string>

#include "romid/identify.h"
#include "tests/support/rom_builder.h"
#include "tests/support/run_script.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(ProgramOutput, ConvertedFilesGiveTheSameRom) {
    const Bytes rom = make_rom(16 * MBIT_BYTES, 0x7FC0, HeaderValues{});
    const Bytes image = concat(foreign_header(), rom);
    TempDir dir;
    dir.write("sfn.smc", image);
    dir.write("sfp.smc", image);
    // Normal conversion to MGD pieces, Protected conversion to a pair, and the MGD pieces back
    // to SFPro pieces, all through the Convert dialog.
    const ScriptProcess run = run_kestrova_script(dir.path(), "menu 1050\n"
                                                              "select 108 sfn.smc\nclick 101\n"
                                                              "select 108 sfp.smc\nclick 116\n"
                                                              "select 108 sfna.078\nclick 101\n"
                                                              "click 2\n");
    ASSERT_EQ(run.exit_code, 0) << run.err;
    ASSERT_EQ(run.out.find("box "), std::string::npos) << run.out;

    const romid::Hashes want = romid::hash_rom(rom);
    struct Row {
        const char* file;
        romid::Assembly assembly;
        std::size_t pieces;
    };
    const Row rows[] = {
        {"sfn.smc", romid::Assembly::single, 1},
        {"sfnA.078", romid::Assembly::split, 2},
        {"sfnB.078", romid::Assembly::split, 2},
        {"sfpA.078", romid::Assembly::protected_pair, 2},
        {"sfpB.078", romid::Assembly::protected_pair, 2},
        {"sfn.1", romid::Assembly::split, 2},
        {"sfn.2", romid::Assembly::split, 2},
    };
    for (const Row& row : rows) {
        const auto id = romid::identify(dir / row.file);
        ASSERT_TRUE(id) << row.file << ": " << id.error;
        EXPECT_EQ(id.value->assembly, row.assembly) << row.file;
        EXPECT_EQ(id.value->pieces.size(), row.pieces) << row.file;
        EXPECT_EQ(id.value->rom_bytes, rom.size()) << row.file;
        EXPECT_EQ(id.value->hashes.sha256, want.sha256) << row.file;
        EXPECT_EQ(id.value->location.mapping, romid::Mapping::lorom) << row.file;
        EXPECT_TRUE(id.value->checksum_ok) << row.file;
    }
}

} // namespace
