// SPDX-License-Identifier: GPL-3.0-or-later
// SFPro to MGD and back on images of every size from 1 to 32 Mbit: the pieces fall on the
// exact bytes, the headers announce what follows, and the ROM data comes back unchanged.
#include <algorithm>
#include <string>

#include "engine/conversions.h"
#include "platform/ascii_case.h"
#include "tests/engine/engine_fixture.h"

namespace {

struct Piece {
    std::string name;
    std::size_t offset; // into the ROM data
    std::size_t size;   // of the ROM data it holds
};

// The MGD files that the normal conversion makes of an n Mbit image named game.smc.
std::vector<Piece> expected_mgd(std::size_t mbit) {
    const std::size_t size = mbit * MBIT_BYTES;
    if (mbit <= 8) {
        const char* name = mbit <= 2 ? "game.040" : mbit <= 4 ? "game.048" : "game.058";
        return {{name, 0, size}};
    }
    std::vector<Piece> pieces;
    for (std::size_t offset = 0, letter = 0; offset < size; offset += 8 * MBIT_BYTES, ++letter) {
        pieces.push_back({std::string("game") + static_cast<char>('A' + letter) + ".078", offset,
                          std::min(8 * MBIT_BYTES, size - offset)});
    }
    return pieces;
}

// The SFPro files that the normal conversion makes of an n Mbit MGD image with base "game".
std::vector<Piece> expected_sfpro(std::size_t mbit) {
    const std::size_t size = mbit * MBIT_BYTES;
    if (mbit <= 12) {
        return {{"game", 0, size}};
    }
    std::vector<Piece> pieces;
    for (std::size_t offset = 0, digit = 1; offset < size; offset += 12 * MBIT_BYTES, ++digit) {
        pieces.push_back(
            {"game." + std::to_string(digit), offset, std::min(12 * MBIT_BYTES, size - offset)});
    }
    return pieces;
}

// The lower-case name that the Convert dialog's list gives for a file.
std::string listed(const std::string& name) {
    return ascii_lowered(name);
}

class RoundTrip : public EngineTest, public testing::WithParamInterface<std::size_t> {};

TEST_P(RoundTrip, SfproToMgdToSfproGivesTheSameRomData) {
    const std::size_t mbit = GetParam();
    const Bytes rom = patterned(mbit * MBIT_BYTES, static_cast<uint32_t>(mbit));
    const Bytes image = concat(foreign_header(), rom);
    write_bytes(dir_ / "game.smc", image);

    const OperationRun to_mgd = run(convert_sfpro_to_mgd, "game.smc");
    EXPECT_TRUE(boxes(to_mgd.result.transcript).empty()) << to_mgd.result.transcript;
    EXPECT_TRUE(ends_with_clean_up(to_mgd.result.transcript));
    const std::vector<Piece> mgd = expected_mgd(mbit);
    std::vector<std::string> names{"game.smc"};
    for (const Piece& piece : mgd) {
        SCOPED_TRACE(piece.name);
        EXPECT_EQ(read_bytes(dir_ / piece.name), slice(rom, piece.offset, piece.size));
        names.push_back(piece.name);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(file_names(dir_.path()), names);

    // Back from the first MGD piece; the MGD files are left as they were.
    const OperationRun to_sfpro = run(convert_mgd_to_sfpro, listed(mgd.front().name).c_str());
    EXPECT_TRUE(boxes(to_sfpro.result.transcript).empty()) << to_sfpro.result.transcript;
    EXPECT_TRUE(ends_with_clean_up(to_sfpro.result.transcript));
    const std::vector<Piece> sfpro = expected_sfpro(mbit);
    for (std::size_t i = 0; i < sfpro.size(); ++i) {
        const Piece& piece = sfpro[i];
        SCOPED_TRACE(piece.name);
        const Bytes file = read_bytes(dir_ / piece.name);
        ASSERT_EQ(file.size(), 512 + piece.size);
        EXPECT_EQ(file[0], piece.size / 8192);
        EXPECT_EQ(file[1], 0);
        EXPECT_EQ(file[2], i + 1 < sfpro.size() ? 0x40 : 0x00);
        EXPECT_TRUE(
            std::all_of(file.begin() + 3, file.begin() + 512, [](uint8_t b) { return b == 0; }));
        EXPECT_EQ(slice(file, 512, piece.size), slice(rom, piece.offset, piece.size));
        names.push_back(piece.name);
    }
    for (const Piece& piece : mgd) {
        EXPECT_EQ(read_bytes(dir_ / piece.name), slice(rom, piece.offset, piece.size));
    }
    EXPECT_EQ(read_bytes(dir_ / "game.smc"), image);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(file_names(dir_.path()), names);
}

INSTANTIATE_TEST_SUITE_P(EveryMbit, RoundTrip, testing::Range<std::size_t>(1, 33),
                         [](const auto& info) { return std::to_string(info.param) + "Mbit"; });

} // namespace
