// SPDX-License-Identifier: GPL-3.0-or-later
// Changed ROM data laid out in the image's own layout: one file keeps its header (size field
// updated), split images are cut again as the conversions cut them, a Protected pair is dealt
// again.
#include <gtest/gtest.h>

#include <functional>

#include "engine/copier_header.h"
#include "engine/image_format.h"
#include "patches/image_files.h"
#include "patches/whole_files.h"
#include "tests/support/image_bytes.h"
#include "tests/support/rom_builder.h"
#include "tests/support/temp_dir.h"

namespace {

// Writes small sets of image files to a temporary directory, reads them as one image and asks
// lay_out how changed ROM data would be spread over files again. The layout is only a plan in
// memory: it holds the files with their bytes and the names no longer needed, and changed_files
// picks those that differ from before. The last test covers the step after that, where write_whole
// puts files on disk together or not at all.
constexpr std::size_t MBIT = MBIT_BYTES;

// A fatal googletest assertion cannot be used in a function that returns a value, so a failed read
// is recorded and an empty image returned, on which the caller's next checks fail.
patches::Image read(const std::filesystem::path& file) {
    auto image = patches::read_image(file);
    EXPECT_TRUE(image) << image.error;
    return image ? std::move(*image.value) : patches::Image{};
}

std::vector<std::string> names(const patches::Layout& layout) {
    std::vector<std::string> out;
    for (const auto& f : layout.files) {
        out.push_back(f.path.filename().string());
    }
    return out;
}

TEST(ImageFiles, AOneFileImageKeepsItsHeaderWithTheSizeFieldUpdated) {
    TempDir dir;
    const Bytes header = foreign_header();
    dir.write("game.smc", concat(header, patterned(8 * MBIT, 1)));
    const patches::Image image = read(dir / "game.smc");
    // The 512 header bytes are kept apart from the ROM data and do not count towards its size.
    ASSERT_EQ(image.rom.size(), 8 * MBIT);
    const Bytes grown = patterned(10 * MBIT, 2);
    const auto layout = patches::lay_out(image, grown, dir.path());
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout.value->files.size(), 1u);
    Bytes expected_header = header;
    expected_header[0] = 0xA0; // 10 Mbit in 8 KiB blocks: 160
    expected_header[1] = 0x00;
    EXPECT_TRUE(layout.value->files[0].bytes == concat(expected_header, grown));
}

TEST(ImageFiles, SplitImagesAreCutAgainAsTheConversionsCutThem) {
    TempDir dir;
    dir.write("gamea.078", patterned(8 * MBIT, 1));
    dir.write("gameb.078", patterned(4 * MBIT, 2));
    // Naming the second file is enough to find the whole set, as the file count below shows.
    const patches::Image mgd = read(dir / "gameb.078");
    ASSERT_EQ(mgd.files.size(), 2u);
    // Parts hold at most 8 Mbit here, so 20 Mbit becomes 8 + 8 + 4 and the third file starts at 16
    // Mbit. The 6 Mbit case further down fits in one part, which leaves gameb.078 over; it is
    // listed in gone so that a stale half does not stay beside the new file.
    const Bytes grown = patterned(20 * MBIT, 3);
    const auto three = patches::lay_out(mgd, grown, dir.path());
    ASSERT_TRUE(three);
    EXPECT_EQ(names(*three.value),
              (std::vector<std::string>{"gamea.078", "gameb.078", "gamec.078"}));
    EXPECT_TRUE(three.value->files[2].bytes == slice(grown, 16 * MBIT, 4 * MBIT));
    const auto one = patches::lay_out(mgd, patterned(6 * MBIT, 4), dir.path());
    ASSERT_TRUE(one);
    EXPECT_EQ(names(*one.value), (std::vector<std::string>{"gamea.078"}));
    ASSERT_EQ(one.value->gone.size(), 1u);
    EXPECT_EQ(one.value->gone[0].filename(), "gameb.078");

    dir.write("demo.1", concat(foreign_header(), patterned(12 * MBIT, 5)));
    dir.write("demo.2", concat(foreign_header(), patterned(4 * MBIT, 6)));
    const patches::Image sfpro = read(dir / "demo.1");
    const Bytes longer = patterned(28 * MBIT, 7);
    const auto cut = patches::lay_out(sfpro, longer, dir.path());
    ASSERT_TRUE(cut);
    EXPECT_EQ(names(*cut.value), (std::vector<std::string>{"demo.1", "demo.2", "demo.3"}));
    // Each header is expected to count the data from its own file to the end, not just its own
    // part: 28, then 28 - 12 = 16, then 16 - 12 = 4 Mbit. These are freshly made headers, unlike
    // the foreign ones the files had on reading.
    const int32_t remaining[] = {28 * MBIT, 16 * MBIT, 4 * MBIT};
    for (std::size_t k = 0; k < 3; ++k) {
        const CopierHeader h = copier_header(remaining[k], 0, 0);
        EXPECT_TRUE(slice(cut.value->files[k].bytes, 0, 512) == Bytes(h.begin(), h.end())) << k;
        // The last file holds only 4 Mbit though 12 are asked for, so the comparison relies on
        // slice accepting a range that runs past the end.
        EXPECT_TRUE(slice(cut.value->files[k].bytes, 512, 12 * MBIT) ==
                    slice(longer, k * 12 * MBIT, 12 * MBIT))
            << k;
    }
    // The same size: every file keeps its size and its own header.
    const auto same = patches::lay_out(sfpro, sfpro.rom, dir.path());
    ASSERT_TRUE(same);
    EXPECT_TRUE(patches::changed_files(*same.value).empty());
}

TEST(ImageFiles, AProtectedPairIsDealtAgainOrRefused) {
    TempDir dir;
    const Bytes rom = make_rom(4 * MBIT, 0x7FC0, HeaderValues{});
    Bytes a, b;
    for (std::size_t at = 0; at < rom.size(); at += BLOCK_32K) {
        // Blocks of 32 KiB alternate, with even ones going to the B file and odd ones to the A
        // file. Each file gets 8 of the 16 blocks in 4 Mbit.
        Bytes& to = (at / BLOCK_32K) % 2 == 0 ? b : a;
        const Bytes block = slice(rom, at, BLOCK_32K);
        to.insert(to.end(), block.begin(), block.end());
    }
    dir.write("sfa.078", a);
    dir.write("sfb.078", b);
    const patches::Image pair = read(dir / "sfa.078");
    ASSERT_EQ(pair.assembly, romid::Assembly::protected_pair);
    EXPECT_TRUE(pair.rom == rom);
    Bytes changed = rom;
    changed[0x8001] ^= 0xFF; // ROM block 1: the A file's first block
    const auto layout = patches::lay_out(pair, changed, dir.path());
    ASSERT_TRUE(layout);
    const auto written = patches::changed_files(*layout.value);
    // Offset 0x8001 is byte 1 of block 1, which is byte 1 of the A file. The B file's bytes are
    // unchanged, so it must not be listed for writing.
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].path.filename(), "sfa.078");
    EXPECT_EQ(written[0].bytes[1], static_cast<uint8_t>(a[1] ^ 0xFF));
    // Three blocks cannot be dealt into two files of equal length.
    const auto odd = patches::lay_out(pair, patterned(3 * BLOCK_32K, 1), dir.path());
    ASSERT_FALSE(odd);
    EXPECT_NE(odd.error.find("Protected pair"), std::string::npos);
}

TEST(WholeFiles, AllAreWrittenAndNothingIsLeftUnderATemporaryName) {
    TempDir dir;
    dir.write("old.1", Bytes{7});
    // While the files are not yet whole they wait in a staging directory that the caller is
    // told of, and the renames run inside the caller's hold.
    std::vector<std::filesystem::path> staged, unstaged;
    // Set only inside the held hook, so the check after the write also fails if that hook is never
    // called.
    bool held = false;
    patches::WriteHooks hooks;
    hooks.staged = [&](const std::filesystem::path& p) {
        staged.push_back(p);
        EXPECT_TRUE(std::filesystem::is_directory(p));
    };
    hooks.unstaged = [&](const std::filesystem::path& p) { unstaged.push_back(p); };
    // The hook is handed the renames as a function and has to call it itself. The target name must
    // be absent before the call and present after it.
    hooks.held = [&](const std::function<void()>& renames) {
        EXPECT_FALSE(std::filesystem::exists(dir / "new.1"));
        renames();
        held = std::filesystem::exists(dir / "new.1");
    };
    hooks.sync = true;
    // The second argument names files to remove, so old.1 has to be gone from the directory
    // listing checked below.
    const auto done = patches::write_whole(
        {{dir / "new.1", Bytes{1, 2}}, {dir / "new.2", Bytes{3}}}, {dir / "old.1"}, hooks);
    ASSERT_TRUE(done) << done.error;
    EXPECT_TRUE(held);
    ASSERT_EQ(staged.size(), 1u);
    EXPECT_EQ(staged, unstaged);
    // Staging next to the targets keeps both on one filesystem, which a plain rename requires.
    EXPECT_EQ(staged[0].parent_path(), dir.path());
    EXPECT_EQ(file_names(dir.path()), (std::vector<std::string>{"new.1", "new.2"}));
    // A file that cannot be written leaves every other one as it was.
    const auto failed =
        patches::write_whole({{dir / "new.1", Bytes{9}}, {dir / "no-such-dir" / "x", Bytes{9}}});
    ASSERT_FALSE(failed);
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"new.1", "new.2"}));
    // The writable file comes first in the failing list, so writing the files one by one would
    // already have replaced these bytes with 9.
    EXPECT_TRUE(read_bytes(dir / "new.1") == (Bytes{1, 2}));
}

} // namespace
