// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "goldfinger/byte_walk.h"

namespace {

// Checks how code_byte_targets turns a code into places to write: it walks an image that may be
// split over several files and gives the file, the position and the value for the data bytes.
// FakeDisk answers its length lookups from a map and notes the names asked for. The first test
// compares exact targets and lookups, the second also reads the WalkEnd that tells how a walk
// stopped, and the third puts each byte value at each of the 14 places of a code and checks the
// bounds.
constexpr int32_t MBIT = 0x20000;
// Bytes in front of the data of an SFPro piece. They count in the file's length but not in a
// code's address, so address 0x10 is position 528.
constexpr int32_t HEADER = 512;

// Files by name with their lengths, and the names the walk asked about.
struct FakeDisk {
    // Names match exactly, case included, so a walk that went from gameA.078 to gameb.078 would
    // find nothing.
    std::map<std::string, int32_t> files;
    // Misses are noted too, so a probe for a piece that does not exist shows up here.
    std::vector<std::string> asked;

    // The lambda holds a pointer to this disk, which must outlive it and stay in place. A name
    // missing from the map gives length 0, while a negative length in the map is passed on as it
    // is.
    LengthLookup lookup() {
        return [this](const char* name) {
            asked.emplace_back(name);
            const auto found = files.find(name);
            return found == files.end() ? 0 : found->second;
        };
    }
};

struct Expected {
    std::string piece;
    // Counted from the start of the file, copier header included.
    int32_t position;
    bool unchanged;
    int value; // ignored when unchanged
};

void expect_targets(const std::vector<CodeByteTarget>& got, const std::vector<Expected>& want) {
    // A wrong count returns from this helper before either vector is indexed past its end; the
    // caller still goes on to its own checks.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("byte " + std::to_string(i));
        EXPECT_EQ(got[i].piece, want[i].piece);
        EXPECT_EQ(got[i].position, want[i].position);
        EXPECT_EQ(got[i].unchanged, want[i].unchanged);
        if (!want[i].unchanged) {
            EXPECT_EQ(got[i].value, want[i].value);
        }
    }
}

struct WalkCase {
    const char* title;
    std::map<std::string, int32_t> files;
    const char* first_name;
    ImageLayout layout;
    const char* code;
    std::vector<Expected> targets;
    std::vector<std::string> asked; // every length looked up, in order
};

TEST(CodeByteTargets, AddressesRunOnThroughThePiecesSkippingSfproHeaders) {
    const WalkCase cases[] = {
        {"one-file MGD, address 0",
         {{"GAME.058", MBIT}},
         "GAME.058",
         ImageLayout::MGD,
         "00000123456??.",
         {{"GAME.058", 0, false, 0x12}, {"GAME.058", 1, false, 0x34}, {"GAME.058", 2, false, 0x56}},
         {"GAME.058"}},
        {"one-file MGD, the last byte and then no next piece",
         {{"GAME.058", MBIT}},
         "GAME.058",
         ImageLayout::MGD,
         "1FFFF123456??.",
         {{"GAME.058", 0x1FFFF, false, 0x12}},
         {"GAME.058"}},
        {"one-file MGD, address past the end",
         {{"GAME.058", MBIT}},
         "GAME.058",
         ImageLayout::MGD,
         "20000123456??.",
         {},
         {"GAME.058"}},
        {"one-file SFPro skips the copier header",
         {{"GAME.SMC", HEADER + MBIT}},
         "GAME.SMC",
         ImageLayout::SFPro,
         "00010ABCDEF??.",
         {{"GAME.SMC", 512 + 0x10, false, 0xAB},
          {"GAME.SMC", 512 + 0x11, false, 0xCD},
          {"GAME.SMC", 512 + 0x12, false, 0xEF}},
         {"GAME.SMC"}},
        {"one-file SFPro, an address past the end tries no other file",
         {{"GAME.SMC", HEADER + MBIT}},
         "GAME.SMC",
         ImageLayout::SFPro,
         "1FFFE123456??.",
         {{"GAME.SMC", 512 + 0x1FFFE, false, 0x12}, {"GAME.SMC", 512 + 0x1FFFF, false, 0x34}},
         {"GAME.SMC"}},
        {"split SFPro, the code straddles two pieces",
         {{"GAME.1", HEADER + 8 * MBIT}, {"GAME.2", HEADER + 8 * MBIT}},
         "GAME.1",
         ImageLayout::SFPro,
         "FFFFF123456??.",
         {{"GAME.1", 512 + 0xFFFFF, false, 0x12},
          {"GAME.2", 512, false, 0x34},
          {"GAME.2", 513, false, 0x56}},
         {"GAME.1", "GAME.2"}},
        {"split SFPro, every piece passed adds its header",
         {{"GAME.1", HEADER + MBIT}, {"GAME.2", HEADER + MBIT}, {"GAME.3", HEADER + MBIT}},
         "GAME.1",
         ImageLayout::SFPro,
         "40001123456??.",
         {{"GAME.3", 513, false, 0x12}, {"GAME.3", 514, false, 0x34}, {"GAME.3", 515, false, 0x56}},
         {"GAME.1", "GAME.2", "GAME.3"}},
        {"split MGD without extension, an unchanged byte at the end of a piece",
         {{"SFXXXXA", MBIT}, {"SFXXXXB", MBIT}},
         "SFXXXXA",
         ImageLayout::MGD,
         "1FFFE123x56??.",
         {{"SFXXXXA", 131070, false, 0x12},
          {"SFXXXXA", 131071, true, 0},
          {"SFXXXXB", 0, false, 0x56}},
         {"SFXXXXA", "SFXXXXB"}},
        {"split MGD with extension, pieces of different sizes",
         {{"sfxxxxa.078", 8 * MBIT}, {"sfxxxxb.078", MBIT}},
         "sfxxxxa.078",
         ImageLayout::MGD,
         "FFFFF123456??.",
         {{"sfxxxxa.078", 0xFFFFF, false, 0x12},
          {"sfxxxxb.078", 0, false, 0x34},
          {"sfxxxxb.078", 1, false, 0x56}},
         {"sfxxxxa.078", "sfxxxxb.078"}},
        {"split MGD, the walk runs out of pieces inside a code",
         {{"SFXXXXA", MBIT}, {"SFXXXXB", MBIT}},
         "SFXXXXA",
         ImageLayout::MGD,
         "3FFFF123456??.",
         {{"SFXXXXB", 0x1FFFF, false, 0x12}},
         {"SFXXXXA", "SFXXXXB", "SFXXXXC"}},
        {"SFPro name without a dot has no next piece",
         {{"GAME", HEADER + MBIT}},
         "GAME",
         ImageLayout::SFPro,
         "1FFFF123456??.",
         {{"GAME", 512 + 0x1FFFF, false, 0x12}},
         {"GAME"}},
        {"SFPro name ending in its dot has no next piece",
         {{"GAME.", HEADER + MBIT}},
         "GAME.",
         ImageLayout::SFPro,
         "20000123456??.",
         {},
         {"GAME."}},
        {"a piece digit other than 1 names no first piece: no next piece",
         {{"GAME.9", HEADER + MBIT}},
         "GAME.9",
         ImageLayout::SFPro,
         "20000123456??.",
         {},
         {"GAME.9"}},
        {"MGD name without a dot or piece letter has no next piece",
         {{"SFZ", MBIT}},
         "SFZ",
         ImageLayout::MGD,
         "20000123456??.",
         {},
         {"SFZ"}},
        {"MGD name whose only dot is its first character and no piece letter has none",
         {{".GAME", MBIT}},
         ".GAME",
         ImageLayout::MGD,
         "20000123456??.",
         {},
         {".GAME"}},
        {"first file of length 0",
         {},
         "GAME.1",
         ImageLayout::SFPro,
         "00000123456??.",
         {},
         {"GAME.1"}},
        {"x marks: only the second character counts, in either case",
         {{"GAME.058", MBIT}},
         "GAME.058",
         ImageLayout::MGD,
         "00000FxxFFX??.",
         {{"GAME.058", 0, true, 0}, {"GAME.058", 1, false, 0x0F}, {"GAME.058", 2, true, 0}},
         {"GAME.058"}},
        {"non-digits count 0 in address and data",
         {{"GAME.058", MBIT}},
         "GAME.058",
         ImageLayout::MGD,
         "0G001 1g?Z1??.",
         {{"GAME.058", 0x00001, false, 0x01},
          {"GAME.058", 0x00002, false, 0x00},
          {"GAME.058", 0x00003, false, 0x01}},
         {"GAME.058"}},
        {"an undecided layout gives nothing",
         {{"GAME.058", MBIT}},
         "GAME.058",
         ImageLayout::Neither,
         "00000123456??.",
         {},
         {}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.title);
        FakeDisk disk{c.files, {}};
        expect_targets(code_byte_targets(c.code, c.first_name, c.layout, disk.lookup()), c.targets);
        // The exact list matters: a one-file image must not ask for a second name, a piece must
        // not be measured again for each byte, and an undecided layout must ask for nothing.
        EXPECT_EQ(disk.asked, c.asked);
    }
}

// A walk stops at the image's end: it never enters a file that merely has a similar name
// (game.tmc beside game.smc, gamf.078 beside game.078), says when a byte to be written had no
// place, and names a piece that exists but could not be measured (a negative length).
TEST(CodeByteTargets, TheWalkEndsAtTheImageAndSaysWhy) {
    // In the first case address 0xF0000 lies 0x70000 past the 0x80000 data bytes of game.smc, and
    // game.tmc is long enough to hold that place, so a walk that merely raised a letter would
    // return targets there. The pieces G.1 to G.9 are a header without data, so address 0 runs
    // through them; ':' follows '9' in ASCII, and G.: must stay out although it has room.
    const struct {
        const char* title;
        std::map<std::string, int32_t> files;
        const char* first_name;
        ImageLayout layout;
        const char* code;
        // Number of targets returned. A byte past the end gives none, even when it is marked
        // unchanged.
        std::size_t written;
        // 1FFFF11xxxx has two bytes past the end but no value to lose, so this stays false;
        // 1FFFF112233 loses 22 and 33, so it is true.
        bool beyond;
        const char* unreadable;
    } cases[] = {
        {"one-file SFPro beside a file of the raised name",
         {{"game.smc", HEADER + 4 * MBIT}, {"game.tmc", 600000}},
         "game.smc",
         ImageLayout::SFPro,
         "F000011223315Z",
         0,
         true,
         ""},
        {"one-file MGD beside a file of the raised name",
         {{"game.078", MBIT}, {"gamf.078", MBIT}},
         "game.078",
         ImageLayout::MGD,
         "1FFFF112233??.",
         1,
         true,
         ""},
        {"bytes past the end marked unchanged lose nothing",
         {{"game.078", MBIT}},
         "game.078",
         ImageLayout::MGD,
         "1FFFF11xxxx??.",
         1,
         false,
         ""},
        {"an empty image has room for no byte",
         {{"game.078", 0}},
         "game.078",
         ImageLayout::MGD,
         "00000112233??.",
         0,
         true,
         ""},
        {"a first file that cannot be measured",
         {{"game.078", -1}},
         "game.078",
         ImageLayout::MGD,
         "00000112233??.",
         0,
         true,
         "game.078"},
        {"a later piece that exists but cannot be measured",
         {{"GAME.1", HEADER + MBIT}, {"GAME.2", -1}},
         "GAME.1",
         ImageLayout::SFPro,
         "1FFFF112233??.",
         1,
         true,
         "GAME.2"},
        {"split SFPro ends after piece 9",
         {{"G.1", HEADER},
          {"G.2", HEADER},
          {"G.3", HEADER},
          {"G.4", HEADER},
          {"G.5", HEADER},
          {"G.6", HEADER},
          {"G.7", HEADER},
          {"G.8", HEADER},
          {"G.9", HEADER},
          {"G.:", HEADER + MBIT}},
         "G.1",
         ImageLayout::SFPro,
         "00000112233??.",
         0,
         true,
         ""},
        {"split MGD pieces named by the program, in upper case",
         {{"gameA.078", MBIT}, {"gameB.078", MBIT}},
         "gameA.078",
         ImageLayout::MGD,
         "1FFFF112233??.",
         3,
         false,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        FakeDisk disk{c.files, {}};
        WalkEnd end;
        const auto targets = code_byte_targets(c.code, c.first_name, c.layout, disk.lookup(), &end);
        EXPECT_EQ(targets.size(), c.written);
        // operator[] gives a name that is not on the disk a length of 0, so a target in such a
        // file fails here as well.
        for (const CodeByteTarget& t : targets)
            EXPECT_GT(disk.files[t.piece], t.position) << t.piece;
        EXPECT_EQ(end.beyond_image, c.beyond);
        EXPECT_EQ(end.unreadable, c.unreadable);
    }
}

TEST(CodeByteTargets, EveryByteValueStaysWithinThePieces) {
    // Any 14 bytes: every target lies inside its piece, behind the copier header of an SFPro
    // piece.
    FakeDisk sfpro{{{"GAME.1", HEADER + 8 * MBIT}, {"GAME.2", HEADER + 4 * MBIT}}, {}};
    FakeDisk mgd{{{"SFXXXXA.078", 8 * MBIT}, {"SFXXXXB.078", 4 * MBIT}}, {}};
    // The first address is the start of the image. FFFFF is the last byte of an 8 MBIT piece, so
    // that code crosses into the second one. BFFFE is the last place but one of the 12 MBIT in
    // total, so its third byte falls off the end; its pairs are also marked unchanged.
    const std::string seeds[] = {"00000123456??.", "FFFFF123456??.", "BFFFE1x3x5x??."};
    for (const std::string& seed : seeds) {
        for (std::size_t position = 0; position < 14; ++position) {
            // The counter is an int because an unsigned char never reaches 256 and the loop would
            // not end.
            for (int value = 0; value < 256; ++value) {
                std::string code = seed;
                code[position] = static_cast<char>(value);
                for (auto* disk : {&sfpro, &mgd}) {
                    const bool is_sfpro = disk == &sfpro;
                    const auto targets = code_byte_targets(
                        code, is_sfpro ? "GAME.1" : "SFXXXXA.078",
                        is_sfpro ? ImageLayout::SFPro : ImageLayout::MGD, disk->lookup());
                    // A code carries three data bytes; fewer targets come back when the address
                    // leads past the end.
                    ASSERT_LE(targets.size(), 3u);
                    for (const CodeByteTarget& t : targets) {
                        // Has to come before files[] below, which would add a missing name to a
                        // disk that later rounds share.
                        ASSERT_EQ(disk->files.count(t.piece), 1u) << t.piece;
                        EXPECT_GE(t.position, is_sfpro ? HEADER : 0);
                        EXPECT_LT(t.position, disk->files[t.piece]);
                    }
                }
            }
        }
    }
}

} // namespace
