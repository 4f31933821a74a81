// SPDX-License-Identifier: GPL-3.0-or-later
// Identifying images on disk: one file, a copier header, pieces and Protected pairs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "romid/identify.h"
#include "tests/support/rom_builder.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using romid::Assembly;

// Builds ROM images in memory, writes them to a temporary folder whole, headed, cut or dealt, and
// checks what romid::identify makes of the files. Most cases go through identified(), which notes
// a failure and hands back an empty result so that the remaining checks still run. Equal hashes
// are the proof that differently stored files were put together into the same ROM data. The last
// test needs no disk and checks romid::hash_rom against known digests.
constexpr std::size_t PIECE_12MBIT = 12 * MBIT_BYTES;
constexpr std::size_t PIECE_8MBIT = 8 * MBIT_BYTES;

// The header goes in front and the ROM bytes stay as they are, so a headed file that hashes like
// the plain one shows that the header was kept out of the hashed data.
Bytes with_copier_header(const Bytes& rom) {
    return concat(foreign_header(), rom);
}

// The two files of a Protected pair made from rom: 32 KiB blocks dealt, the first to B.
std::pair<Bytes, Bytes> protected_pair(const Bytes& rom) {
    Bytes a;
    Bytes b;
    for (std::size_t at = 0, n = 0; at < rom.size(); at += BLOCK_32K, ++n) {
        const Bytes block = slice(rom, at, BLOCK_32K);
        // Even blocks go to b and odd ones to a. A 16 Mbit image has 64 blocks, so both files get
        // 32, or 8 Mbit. A LoROM header at 0x7FC0 is in block 0 and lands in b; a HiROM header at
        // 0xFFC0 is in block 1 and lands in a.
        Bytes& to = n % 2 == 0 ? b : a;
        to.insert(to.end(), block.begin(), block.end());
    }
    return {a, b};
}

// A failure is recorded with its error text but does not end the test; the caller then gets an
// empty Identification to compare, because the value is read on success only.
romid::Identification identified(const fs::path& file, romid::PieceOrder order = {}) {
    romid::Outcome<romid::Identification> id = romid::identify(file, {order, nullptr});
    EXPECT_TRUE(id) << id.error;
    return id ? *id.value : romid::Identification{};
}

// Pieces are reported as full paths. The folder is stripped because the rows of the tests list
// bare file names.
std::vector<std::string> names(const romid::Identification& id) {
    std::vector<std::string> out;
    for (const std::string& piece : id.pieces) {
        out.push_back(fs::path(piece).filename().string());
    }
    return out;
}

// One 16 Mbit LoROM image laid out on disk in every way the program writes it; each way must
// give the same ROM data.
TEST(Identify, EveryLayoutOfOneImageGivesTheSameRom) {
    const Bytes rom = make_rom(16 * MBIT_BYTES, 0x7FC0, HeaderValues{});
    const auto [a, b] = protected_pair(rom);
    TempDir dir;
    dir.write("plain.bin", rom);
    dir.write("headed.smc", with_copier_header(rom));
    dir.write("SF16.1", with_copier_header(slice(rom, 0, PIECE_12MBIT)));
    // Asks for 12 Mbit where 4 Mbit are left (16 - 12), so this relies on slice stopping at the
    // end of the image.
    dir.write("SF16.2", with_copier_header(slice(rom, PIECE_12MBIT, PIECE_12MBIT)));
    dir.write("SF16A.078", slice(rom, 0, PIECE_8MBIT));
    dir.write("SF16B.078", slice(rom, PIECE_8MBIT, PIECE_8MBIT));
    // These two files are as large as SF16A.078 and SF16B.078 and also end in a and b, so neither
    // size nor letter tells a dealt pair from a plain split.
    dir.write("pro16a.078", a);
    dir.write("pro16b.078", b);

    struct Row {
        const char* file;
        // In image order whichever piece was opened: SF16.2 still lists SF16.1 first. A Protected
        // pair lists its a file first, although b holds the first block.
        std::vector<std::string> pieces;
        Assembly assembly;
        bool copier_header;
        romid::Layout layout;
    };
    using romid::Layout;
    const Row rows[] = {
        {"plain.bin", {"plain.bin"}, Assembly::single, false, Layout::mgd},
        {"headed.smc", {"headed.smc"}, Assembly::single, true, Layout::sfpro},
        {"SF16.1", {"SF16.1", "SF16.2"}, Assembly::split, true, Layout::sfpro},
        {"SF16.2", {"SF16.1", "SF16.2"}, Assembly::split, true, Layout::sfpro},
        {"SF16A.078", {"SF16A.078", "SF16B.078"}, Assembly::split, false, Layout::mgd},
        {"SF16B.078", {"SF16A.078", "SF16B.078"}, Assembly::split, false, Layout::mgd},
        {"pro16b.078", {"pro16a.078", "pro16b.078"}, Assembly::protected_pair, false, Layout::mgd},
    };
    // The rows are compared with this result, so its mapping, checksum and size are first checked
    // against known values; otherwise the rows could agree on something wrong.
    const romid::Identification reference = identified(dir / "plain.bin");
    EXPECT_EQ(reference.location.mapping, romid::Mapping::lorom);
    EXPECT_TRUE(reference.checksum_ok);
    EXPECT_EQ(reference.rom_bytes, rom.size());
    for (const Row& row : rows) {
        const romid::Identification id = identified(dir / row.file);
        EXPECT_EQ(names(id), row.pieces) << row.file;
        EXPECT_EQ(id.assembly, row.assembly) << row.file;
        EXPECT_EQ(id.copier_header, row.copier_header) << row.file;
        EXPECT_EQ(id.layout, row.layout) << row.file;
        // The path stays the file that was asked for, even when it is not the first piece.
        EXPECT_EQ(id.path, (dir / row.file).string());
        EXPECT_EQ(id.rom_bytes, reference.rom_bytes) << row.file;
        EXPECT_EQ(id.hashes.crc32, reference.hashes.crc32) << row.file;
        EXPECT_EQ(id.hashes.sha1, reference.hashes.sha1) << row.file;
        EXPECT_EQ(id.hashes.sha256, reference.hashes.sha256) << row.file;
        EXPECT_EQ(id.location.mapping, romid::Mapping::lorom) << row.file;
        EXPECT_TRUE(id.checksum_ok) << row.file;
    }
}

TEST(Identify, APairIsReadAsTheOrderItIsAskedFor) {
    // A HiROM image this time: its header at 0xFFC0 falls in the second 32 KiB block, which
    // protected_pair deals to a.
    const Bytes rom = make_rom(16 * MBIT_BYTES, 0xFFC0, [] {
        HeaderValues s;
        s.map_mode = 0x21;
        return s;
    }());
    const auto [a, b] = protected_pair(rom);
    TempDir dir;
    dir.write("gamea.078", a);
    dir.write("gameb.078", b);
    const std::string want = identified(dir.path() / "gamea.078").hashes.sha1;
    const romid::Identification dealt =
        identified(dir / "gamea.078", romid::PieceOrder::protected_pair);
    EXPECT_EQ(dealt.assembly, Assembly::protected_pair);
    EXPECT_EQ(dealt.hashes.sha1, want); // automatic order chose the pair too
    // Joined end to end, the data begins with block 1 instead of block 0. The length is the same
    // but the bytes are in another order, so the hash has to differ.
    const romid::Identification joined = identified(dir / "gamea.078", romid::PieceOrder::split);
    EXPECT_EQ(joined.assembly, Assembly::split);
    EXPECT_NE(joined.hashes.sha1, want);

    // Pieces of unequal size are no Protected pair.
    TempDir odd;
    odd.write("gamea.078", slice(rom, 0, PIECE_8MBIT));
    odd.write("gameb.078", slice(rom, PIECE_8MBIT, 4 * MBIT_BYTES));
    // An order that was asked for is not quietly replaced: 8 Mbit and 4 Mbit give an error here,
    // not a split image.
    const auto refused =
        romid::identify(odd / "gamea.078", {romid::PieceOrder::protected_pair, nullptr});
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error.find("equal size"), std::string::npos) << refused.error;
}

TEST(Identify, PiecesAreFoundAsTheConversionsFindThem) {
    // The same bytes serve for the files below, so their contents cannot decide what belongs
    // together; names, copier headers and empty files do.
    const Bytes piece = make_rom(4 * MBIT_BYTES, 0x7FC0, HeaderValues{});
    TempDir dir;
    dir.write("gap.1", with_copier_header(piece));
    dir.write("gap.3", with_copier_header(piece));  // gap.2 missing: not part of gap.1's image
    dir.write("lone.2", with_copier_header(piece)); // no lone.1
    dir.write("empty.1", with_copier_header(piece));
    // An empty file ends the run of pieces. Opening empty.1 must not take it in or step over it to
    // empty.3, and empty.3 must not reach back past it.
    dir.write("empty.2", Bytes());
    dir.write("empty.3", with_copier_header(piece));
    dir.write("datc.048", piece); // an MGD name whose letter is a piece letter, no data.048
    dir.write("data.048", piece);
    dir.write("demo.1", piece); // a digit but no copier header: MGD, so its letter rule holds
    // The pieces differ in the case of their names. Opening mixed.2 must find this one and report
    // it in its spelling on disk.
    dir.write("Mixed.1", with_copier_header(piece));
    dir.write("mixed.2", with_copier_header(piece));
    dir.write("x.smc", with_copier_header(piece));
    struct Row {
        const char* file;
        std::vector<std::string> pieces;
    };
    const Row rows[] = {
        {"gap.1", {"gap.1"}},
        {"gap.3", {"gap.3"}},
        {"lone.2", {"lone.2"}},
        {"empty.1", {"empty.1"}},
        {"empty.3", {"empty.3"}},
        {"datc.048", {"datc.048"}}, // data.048 then datb.048 missing: datc stands alone
        {"data.048", {"data.048"}},
        {"demo.1", {"demo.1"}},
        {"mixed.2", {"Mixed.1", "mixed.2"}}, // names are matched without regard to case
        {"x.smc", {"x.smc"}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(names(identified(dir / row.file)), row.pieces) << row.file;
    }
}

TEST(Identify, ExplicitPiecesAreReadInTheGivenOrder) {
    const Bytes rom = make_rom(16 * MBIT_BYTES, 0x7FC0, HeaderValues{});
    TempDir dir;
    dir.write("first", slice(rom, 0, PIECE_12MBIT));
    dir.write("second", slice(rom, PIECE_12MBIT, PIECE_12MBIT));
    dir.write("whole", rom);
    // These names carry no piece number or letter, so the order of the list alone says which file
    // comes first.
    const auto id = romid::identify_pieces({dir / "first", dir / "second"});
    // ASSERT, not EXPECT, because the value is dereferenced next.
    ASSERT_TRUE(id) << id.error;
    EXPECT_EQ(id.value->hashes.sha256, identified(dir / "whole").hashes.sha256);
    EXPECT_EQ(id.value->assembly, Assembly::split);
}

TEST(Identify, FilesThatCannotBeReadGiveAnErrorNamingThem) {
    TempDir dir;
    dir.make_dir("folder");
    for (const char* name : {"missing.smc", "folder"}) {
        const auto id = romid::identify(dir / name);
        EXPECT_FALSE(id) << name;
        // The message must contain the file's name, so that a user who passes several files can
        // tell which one failed.
        EXPECT_NE(id.error.find(name), std::string::npos) << id.error;
    }
    // A file of 2 GiB (sparse, so it costs no disk) is refused before anything is read.
    dir.write("huge.bin", Bytes());
    // 0x80000000 is 2147483648 bytes, one more than a signed 32-bit size can hold.
    fs::resize_file(dir / "huge.bin", 0x80000000ull);
    const auto huge = romid::identify(dir / "huge.bin");
    EXPECT_FALSE(huge);
    EXPECT_NE(huge.error.find("too large"), std::string::npos) << huge.error;

    // With both pieces missing, the error names the first in the list.
    const auto none = romid::identify_pieces({dir / "missing.1", dir / "missing.2"});
    EXPECT_FALSE(none);
    EXPECT_NE(none.error.find("missing.1"), std::string::npos) << none.error;
}

TEST(Identify, AnImageWithoutAHeaderStillHasItsHashes) {
    TempDir dir;
    dir.write("zero.bin", Bytes(MBIT_BYTES, 0));
    dir.write("empty.bin", Bytes());
    // Finding no header is not a failure, not even for a file of no bytes: identified() expects
    // success for both.
    for (const char* name : {"zero.bin", "empty.bin"}) {
        const romid::Identification id = identified(dir / name);
        EXPECT_EQ(id.location.mapping, romid::Mapping::unknown) << name;
        EXPECT_FALSE(id.header) << name;
        EXPECT_FALSE(id.checksum_ok) << name;
        // A SHA-1 digest is 20 bytes, written as 40 hex digits.
        EXPECT_EQ(id.hashes.sha1.size(), 40u) << name;
    }
    // The empty input's digests are the well-known ones of no data.
    const romid::Identification empty = identified(dir / "empty.bin");
    // The hex text keeps its leading zeros, so a CRC of 0 still has eight digits.
    EXPECT_EQ(empty.hashes.crc32_hex, "00000000");
    EXPECT_EQ(empty.hashes.sha1, "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(empty.hashes.sha256,
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(empty.layout, romid::Layout::neither);
}

TEST(Hashes, MatchTheStandardTestVectors) {
    const std::string text = "123456789";
    // The size of the string leaves out the terminating zero, which would change the digests.
    const romid::Hashes h =
        romid::hash_rom(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    EXPECT_EQ(h.crc32, 0xCBF43926u);
    EXPECT_EQ(h.crc32_hex, "cbf43926");
    const std::string abc = "abc";
    const romid::Hashes g =
        romid::hash_rom(std::span(reinterpret_cast<const uint8_t*>(abc.data()), abc.size()));
    EXPECT_EQ(g.sha1, "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(g.sha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

} // namespace
