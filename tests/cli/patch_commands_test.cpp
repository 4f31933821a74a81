// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli patch apply, patch make, fix, gold convert and gold export through the real
// binary: images in every layout patched and written back in it, patches refused for another
// ROM, outputs whole or absent, and gold export agreeing with gold apply byte for byte.
#include <gtest/gtest.h>

#include "romid/pieces.h"
#include "romid/rom_data.h"
#include "tests/cli/cli_process.h"
#include "tests/support/image_bytes.h"
#include "tests/support/rom_builder.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Sizes below are written in megabits of 0x20000 bytes, so 8 * PATCH_MBIT is 0x100000 and a 16
// Mbit image is 2 MiB.
constexpr std::size_t PATCH_MBIT = MBIT_BYTES;

// ROM data with a valid LoROM header.
Bytes lorom(std::size_t mbits, uint32_t seed) {
    // Two images built with different seeds share their size and header position and differ in
    // content, which is what the refusal test needs.
    return make_rom(mbits * PATCH_MBIT, 0x7FC0, HeaderValues{}, Checksum::good, seed);
}

// Collects every second 32 KiB block, starting with block 0 or block 1 by parity. A 16 Mbit ROM
// has 64 blocks, so each parity gives 32 of them, 8 Mbit in all.
Bytes blocks_of(const Bytes& rom, std::size_t parity) {
    Bytes out;
    for (std::size_t at = parity * BLOCK_32K; at < rom.size(); at += 2 * BLOCK_32K) {
        const Bytes block = slice(rom, at, BLOCK_32K);
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

// The layouts an image can come in, each written from its ROM data into dir; the first name
// is the file to hand the command.
struct Layout {
    const char* what;
    std::vector<std::string> names;
    // The files come back in the order of names, because write_layout pairs the two by index. A
    // layout needs a name for each file it returns.
    std::vector<Bytes> (*files)(const Bytes& rom);
};

// Tests also pick rows by position: LAYOUTS[2] for the MGD pieces and LAYOUTS[3] for the SFPro
// pieces. A row inserted before those would silently change what they test.
const Layout LAYOUTS[] = {
    {"SFPro, one file",
     {"game.smc"},
     [](const Bytes& rom) { return std::vector<Bytes>{concat(foreign_header(), rom)}; }},
    {"MGD, one file", {"game.048"}, [](const Bytes& rom) { return std::vector<Bytes>{rom}; }},
    {"MGD pieces",
     {"gamea.078", "gameb.078"},
     [](const Bytes& rom) {
         // The third argument of slice is a length, so rom.size() asks for more than is left after
         // 8 Mbit and relies on slice stopping at the end of the data.
         return std::vector<Bytes>{slice(rom, 0, 8 * PATCH_MBIT),
                                   slice(rom, 8 * PATCH_MBIT, rom.size())};
     }},
    {"SFPro pieces",
     {"game.1", "game.2"},
     [](const Bytes& rom) {
         // The cut is at 12 Mbit, which leaves 4 Mbit for the second piece of a 16 Mbit ROM. Each
         // piece carries a copier header of its own.
         return std::vector<Bytes>{
             concat(foreign_header(), slice(rom, 0, 12 * PATCH_MBIT)),
             concat(foreign_header(), slice(rom, 12 * PATCH_MBIT, rom.size()))};
     }},
    {"Protected pair",
     {"sfa.078", "sfb.078"},
     [](const Bytes& rom) {
         // The odd blocks go into the first file and the even ones into the second, so the header
         // at 0x7FC0, in block 0, lies in sfb.078.
         return std::vector<Bytes>{blocks_of(rom, 1), blocks_of(rom, 0)};
     }},
};

void write_layout(const fs::path& dir, const Layout& layout, const Bytes& rom) {
    const std::vector<Bytes> files = layout.files(rom);
    for (std::size_t k = 0; k < files.size(); ++k) {
        write_bytes(dir / layout.names[k], files[k]);
    }
}

// The ROM data of the image that file belongs to, as identification reads it.
Bytes rom_of(const fs::path& file) {
    // Any piece will do as the argument: find_pieces gathers the rest of the image and the order
    // is worked out from the files, not from the caller.
    const auto rom = romid::read_rom(romid::find_pieces(file).files, romid::PieceOrder::automatic);
    // A failed read is recorded here and gives empty bytes, so the caller's comparison fails too
    // instead of reading a value that is not there.
    EXPECT_TRUE(rom) << rom.error;
    return rom ? rom.value->bytes : Bytes{};
}

// Layouts of several files need more than 12 Mbit, or the cuts at 8 and 12 Mbit would leave the
// second file without ROM data. One file can stay at 4 Mbit, which keeps the test small.
std::size_t mbits_of(const Layout& layout) {
    return layout.names.size() == 1 ? 4 : 16;
}

TEST(CliPatch, APatchMadeOnRomDataIsAppliedInEveryLayoutAndWrittenBackInIt) {
    for (const Layout& layout : LAYOUTS) {
        const TempDir dir;
        const Bytes rom = lorom(mbits_of(layout), 3);
        Bytes hacked = rom;
        // One change near the start and one at the very end touch both files of each two-file
        // layout. In the Protected pair, 0x100 is in block 0 and so in sfb.078, while the last
        // byte is in block 63 and so in sfa.078.
        hacked[0x100] ^= 0xFF;
        hacked[rom.size() - 1] ^= 0x0F; // in the last piece
        // The patch is made between bare ROM data files, so its offsets count no copier header.
        // Applied to an SFPro file, it must land 512 bytes further into the file.
        write_bytes(dir / "original.sfc", rom);
        write_bytes(dir / "hacked.sfc", hacked);
        // The two runs differ in nothing but the output's name, so its extension is what selects
        // the patch format.
        for (const char* kind : {"hack.ips", "hack.bps"}) {
            const CliProcess made =
                run_cli(dir.path(), {"patch", "make", "original.sfc", "hacked.sfc", "-o", kind});
            ASSERT_EQ(made.exit_code, 0) << made.err;
            // Each patch gets a directory of its own with unpatched files, since apply without -o
            // writes over its input.
            const fs::path work = dir.make_dir(std::string(layout.what) + " " + kind);
            write_layout(work, layout, rom);
            const std::vector<Bytes> before = layout.files(rom);
            const CliProcess run =
                run_cli(work, {"patch", "apply", (dir / kind).string(), layout.names[0]});
            ASSERT_EQ(run.exit_code, 0) << layout.what << " " << kind << ": " << run.err;
            EXPECT_TRUE(rom_of(work / layout.names[0]) == hacked) << layout.what << " " << kind;
            // Same names, same sizes, same copier headers: the layout is the input's.
            EXPECT_EQ(file_names(work),
                      (std::vector<std::string>(layout.names.begin(), layout.names.end())))
                << layout.what;
            for (std::size_t k = 0; k < layout.names.size(); ++k) {
                const Bytes after = read_bytes(work / layout.names[k]);
                EXPECT_EQ(after.size(), before[k].size()) << layout.what << " " << k;
                // ROM data here is a whole number of megabits, so a remainder of 512 marks a file
                // with a copier header: 4 Mbit plus header is 524800 bytes, and 524800 % 131072 is
                // 512.
                if (after.size() % PATCH_MBIT == 512) {
                    EXPECT_TRUE(slice(after, 0, 512) == slice(before[k], 0, 512)) << layout.what;
                }
            }
        }
    }
}

TEST(CliPatch, AGrownImageIsCutAgainIntoMorePiecesAndItsOwnDirectoryIsLeftAlone) {
    const TempDir dir;
    const Bytes rom = lorom(16, 4);
    Bytes grown = rom;
    const Bytes added = patterned(8 * PATCH_MBIT, 5);
    // 16 Mbit grows to 24, which in pieces of 8 Mbit makes three files where there were two.
    grown.insert(grown.end(), added.begin(), added.end());
    write_bytes(dir / "original.sfc", rom);
    write_bytes(dir / "grown.sfc", grown);
    ASSERT_EQ(run_cli(dir.path(), {"patch", "make", "original.sfc", "grown.sfc", "-o", "g.bps"})
                  .exit_code,
              0);
    const fs::path in = dir.make_dir("in");
    const fs::path out = dir.make_dir("out");
    write_layout(in, LAYOUTS[2], rom);
    // The second piece is named on purpose: the whole image must be found from it, and the output
    // must still start at gamea.078.
    const CliProcess run = run_cli(
        dir.path(), {"patch", "apply", "g.bps", (in / "gameb.078").string(), "-o", out.string()});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(file_names(out), (std::vector<std::string>{"gamea.078", "gameb.078", "gamec.078"}));
    EXPECT_TRUE(rom_of(out / "gamea.078") == grown);
    // With -o the input stays as it was. The run after this one has no -o and so patches the
    // pieces in place.
    EXPECT_TRUE(read_bytes(in / "gameb.078") == slice(rom, 8 * PATCH_MBIT, 8 * PATCH_MBIT));

    // Two pieces of one image given: the image is patched once.
    const CliProcess both =
        run_cli(in, {"patch", "apply", (dir / "g.bps").string(), "gamea.078", "gameb.078"});
    EXPECT_EQ(both.exit_code, 0) << both.err;
    EXPECT_NE(both.out.find("gameb.078: a piece of"), std::string::npos) << both.out;
    // A second pass would meet an image that no longer matches the source the BPS patch records,
    // so success with this result shows a single one.
    EXPECT_TRUE(rom_of(in / "gamea.078") == grown);
}

TEST(CliPatch, APatchForAnotherRomIsRefusedUnlessForcedAndAFailureWritesNothing) {
    const TempDir dir;
    const Bytes rom = lorom(4, 6);
    // Same size and same kind of header as rom, so a check of the size alone could not tell the
    // two apart.
    Bytes other = lorom(4, 7);
    Bytes other_hacked = other;
    other_hacked[0x200] ^= 1;
    write_bytes(dir / "other.sfc", other);
    write_bytes(dir / "other_hacked.sfc", other_hacked);
    ASSERT_EQ(run_cli(dir.path(), {"patch", "make", "other.sfc", "other_hacked.sfc", "-o", "o.bps"})
                  .exit_code,
              0);
    write_bytes(dir / "game.smc", concat(foreign_header(), rom));
    const CliProcess refused = run_cli(dir.path(), {"patch", "apply", "o.bps", "game.smc"});
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_NE(refused.err.find("is for another ROM"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
    // The whole file is compared, copier header included, so a partial write would show as well.
    EXPECT_TRUE(read_bytes(dir / "game.smc") == concat(foreign_header(), rom));

    // A BPS patch forced onto another ROM builds a target whose CRC32 is not the patch's:
    // refused all the same, and nothing is written.
    const CliProcess forced =
        run_cli(dir.path(), {"patch", "apply", "--force", "o.bps", "game.smc"});
    EXPECT_EQ(forced.exit_code, 1);
    EXPECT_NE(forced.err.find("result's CRC32"), std::string::npos) << forced.err;
    // The full listing also catches a temporary file left behind, which a look at game.smc alone
    // would miss.
    EXPECT_EQ(entries(dir.path()),
              (std::vector<std::string>{"game.smc", "o.bps", "other.sfc", "other_hacked.sfc"}));

    // An output directory that cannot take the files: nothing left behind.
    const CliProcess nowhere = run_cli(
        dir.path(), {"patch", "apply", "o.bps", "other.sfc", "-o", (dir / "missing").string()});
    // The patch does fit other.sfc, so the missing output directory is the one reason left to
    // fail. The listing below also shows that it is not created.
    EXPECT_EQ(nowhere.exit_code, 1);
    EXPECT_EQ(entries(dir.path()),
              (std::vector<std::string>{"game.smc", "o.bps", "other.sfc", "other_hacked.sfc"}));
}

TEST(CliFix, WritesTheChecksumIntoThePieceThatHoldsItAndRefusesImagesWithoutAHeader) {
    const TempDir dir;
    const Bytes good = lorom(16, 8);
    Bytes bad = good;
    bad[0x7FDC] = 0x12; // the complement: the pair no longer holds
    bad[0x7FDE] = 0x34;
    // The header at 0x7FC0 falls in the first 12 Mbit, so it is in game.1, at file offset 0x81C0
    // after the copier header. The command is given game.2 and must write to the other file.
    write_layout(dir.path(), LAYOUTS[3], bad);
    const Bytes second = read_bytes(dir / "game.2");
    const CliProcess run = run_cli(dir.path(), {"fix", "game.2"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.out.find("LoROM header at 0x007FC0"), std::string::npos) << run.out;
    // Equality with the original image shows that the checksum bytes are restored and that nothing
    // else has changed.
    EXPECT_TRUE(rom_of(dir / "game.1") == good);
    EXPECT_TRUE(read_bytes(dir / "game.2") == second);
    // A repaired image is a success with nothing to do, not an error.
    const CliProcess again = run_cli(dir.path(), {"fix", "game.1"});
    EXPECT_EQ(again.exit_code, 0);
    EXPECT_NE(again.out.find("already hold"), std::string::npos) << again.out;

    write_bytes(dir / "blank.bin", Bytes(4 * PATCH_MBIT, 0));
    const CliProcess none = run_cli(dir.path(), {"fix", "blank.bin"});
    EXPECT_EQ(none.exit_code, 1);
    EXPECT_NE(none.err.find("no internal cartridge header"), std::string::npos) << none.err;
    EXPECT_TRUE(read_bytes(dir / "blank.bin") == Bytes(4 * PATCH_MBIT, 0));
}

TEST(CliGold, ExportAgreesWithApplyByteForByteInEveryLayout) {
    // The last code crosses the boundary of the MGD pieces at 8 Mbit. The walk takes a
    // Protected pair's files end to end, as they lie on the disk; the patch, on the ROM data
    // dealt back, changes the same bytes.
    const std::vector<std::string> codes = {"0123456789A4E0", "0200011xx22F30", "FFFFF010203B30"};
    for (const Layout& layout : LAYOUTS) {
        const TempDir dir;
        // All layouts use 16 Mbit here, even the single files, because the last code writes past
        // the first 8 Mbit. On the 4 Mbit image further down the same code is refused.
        const Bytes rom = lorom(16, 9);
        const fs::path applied = dir.make_dir("applied");
        const fs::path exported = dir.make_dir("exported");
        // Both directories start from the same bytes. One takes the codes directly, the other
        // takes them through the exported IPS patch, and the files must end up equal.
        write_layout(applied, layout, rom);
        write_layout(exported, layout, rom);
        std::vector<std::string> apply = {"gold", "apply", layout.names[0]};
        std::vector<std::string> do_export = {"gold", "export", layout.names[0], "-o",
                                              (dir / "codes.ips").string()};
        apply.insert(apply.end(), codes.begin(), codes.end());
        do_export.insert(do_export.end(), codes.begin(), codes.end());
        const CliProcess a = run_cli(applied, apply);
        ASSERT_EQ(a.exit_code, 0) << layout.what << ": " << a.err;
        const CliProcess e = run_cli(exported, do_export);
        ASSERT_EQ(e.exit_code, 0) << layout.what << ": " << e.err;
        const CliProcess p =
            run_cli(exported, {"patch", "apply", (dir / "codes.ips").string(), layout.names[0]});
        ASSERT_EQ(p.exit_code, 0) << layout.what << ": " << p.err;
        for (const std::string& name : layout.names) {
            EXPECT_TRUE(read_bytes(applied / name) == read_bytes(exported / name))
                << layout.what << ": " << name;
        }
        // Guards against an empty agreement: if neither way had changed anything, the comparisons
        // above would pass too.
        EXPECT_FALSE(read_bytes(applied / layout.names[0]) == layout.files(rom)[0]) << layout.what;
    }
    // A byte past the image's end cannot be in the patch: the code is refused, nothing written.
    const TempDir dir;
    // 4 Mbit ends at 0x80000, well below the address 0xFFFFF that the code starts from.
    write_bytes(dir / "small.sfc", lorom(4, 9));
    const CliProcess beyond =
        run_cli(dir.path(), {"gold", "export", "small.sfc", "FFFFF010203B30", "-o", "x.ips"});
    EXPECT_EQ(beyond.exit_code, 1);
    EXPECT_NE(beyond.err.find("FFFFF010203B30: a byte it writes lies beyond the end of the image"),
              std::string::npos)
        << beyond.err;
    EXPECT_FALSE(fs::exists(dir / "x.ips"));
}

TEST(CliGold, ConvertSaysWhyACodeCannotBecomeAGoldFingerCode) {
    const TempDir dir;
    // The size matters to the 208000:01 row: LoROM bank 0x20 maps to 0x20 * 0x8000 = 0x100000,
    // which is inside a 2 MiB image but needs a 21st address bit.
    write_bytes(dir / "big.sfc", lorom(16, 10)); // 2 MiB of LoROM
    const struct {
        const char* code;
        const char* said;
    } cases[] = {
        {"7E1DCC:FF", "writes work RAM, not ROM: it cannot become a ROM patch or a Gold Finger"},
        {"002100:0F", "writes a register, not ROM"},
        {"00FFC0:EA", "Gold Finger: 07FC0EAxxxxC90"},
        {"208000:01", "ROM offset 0x100000 lies beyond 1 MiB: a Gold Finger code's address has "
                      "only 20 bits"},
        {"7E1DCCFF", "Game Genie: EEFA-9E78"},
        {"0123456789A4E0", "0x001234: raw 009234:56"},
    };
    // The image given with --for supplies the mapping. As LoROM, 00FFC0 becomes offset 0x07FC0,
    // the address that opens the expected Gold Finger code, and offset 0x001234 is shown as
    // 009234.
    for (const auto& c : cases) {
        const CliProcess run = run_cli(dir.path(), {"gold", "convert", "--for", "big.sfc", c.code});
        // A code that was read but cannot be converted still exits 0, since the explanation is the
        // answer. Text that is no code at all exits 1, as HELLO does below.
        EXPECT_EQ(run.exit_code, 0) << c.code << ": " << run.err;
        EXPECT_NE(run.out.find(c.said), std::string::npos) << c.code << ":\n" << run.out;
    }
    const CliProcess unread = run_cli(dir.path(), {"gold", "convert", "HELLO"});
    EXPECT_EQ(unread.exit_code, 1);
    EXPECT_NE(unread.err.find("kestrova-cli: HELLO: not a cheat code"), std::string::npos);
    const CliProcess refused = run_cli(
        dir.path(), {"gold", "export", "big.sfc", "7E1DCC:FF", "-o", (dir / "x.ips").string()});
    // Export is stricter than convert: the work RAM code that convert merely explained is an error
    // here, because it has no byte in the ROM to patch.
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_FALSE(fs::exists(dir / "x.ips"));
}

} // namespace
