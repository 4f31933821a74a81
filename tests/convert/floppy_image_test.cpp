// SPDX-License-Identifier: GPL-3.0-or-later
// Drive a: as a floppy disk image: the Convert dialog lists the image's files, conversions and
// the floppy follow-up write into the image (each file there once closed), deleting removes
// from it, its free space is the image's own, and an unusable image is refused.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "disks/fat_image.h"
#include "tests/convert/convert_run.h"
#include "tests/support/image_bytes.h"

namespace fs = std::filesystem;

namespace {

std::string make_disk(const TempDir& dir, const char* format,
                      const std::vector<std::pair<std::string, Bytes>>& files = {}) {
    const std::string image = (dir / "disk.img").string();
    std::string why;
    EXPECT_TRUE(disks::make_image(image, *disks::find_disk_format(format), &why)) << why;
    for (const auto& [name, bytes] : files) {
        write_bytes(dir / name, bytes);
        EXPECT_TRUE(disks::copy_into_image(image, {(dir / name).string()}, "", &why)) << why;
    }
    return image;
}

// The image's files and sizes, "NAME=SIZE" in listing order.
std::vector<std::string> image_files(const std::string& image) {
    disks::ImageListing listing;
    std::string why;
    EXPECT_TRUE(disks::list_image(image, &listing, &why)) << why;
    std::vector<std::string> files;
    for (const disks::ImageEntry& entry : listing.entries)
        files.push_back(entry.path + "=" + std::to_string(entry.size));
    return files;
}

Bytes image_file(const TempDir& dir, const std::string& image, const std::string& name) {
    std::string why;
    const std::filesystem::path out = dir / ("out-" + name);
    std::filesystem::remove(out);
    EXPECT_TRUE(disks::copy_from_image(image, name, out.string(), &why)) << why;
    return read_bytes(out);
}

TEST(FloppyImage, ConversionOntoTheImageWritesPiecesAndTheIndex) {
    TempDir dir, disk;
    const std::string image = make_disk(disk, "1.6m", {{"SFOLD.048", patterned(1000, 9)}});
    const Bytes rom = patterned(12 * MBIT_BYTES, 5);
    write_bytes(dir / "sfnew.smc", concat(foreign_header(), rom));
    const ScriptProcess run =
        run_convert(dir,
                    "click 105\ntype 102 a:\\\nclick 1\nselect 108 sfnew.smc\nclick 101\n"
                    "show 102\nclick 1\nselect 108 [-a-]\nclick 101\nshow 108\n",
                    {"a=" + image});
    ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
    // The follow-up lists the image's images, the old one beside the new pieces.
    EXPECT_NE(run.out.find("list 300.102 sel=none \"SFNEWA\" \"SFNEWB\" \"SFOLD\""),
              std::string::npos)
        << run.out;
    // The dialog then lists the image's files under a:.
    EXPECT_NE(last_list(run.out).find("\"[\\\\]\" \"sfnewa.078\" \"sfnewb.078\" \"sfold.048\""),
              std::string::npos)
        << last_list(run.out);
    EXPECT_EQ(image_files(image), (std::vector<std::string>{"SFOLD.048=1000", "SFNEWA.078=1048576",
                                                            "SFNEWB.078=524288", "MULTI-GD=23"}));
    EXPECT_EQ(image_file(disk, image, "SFNEWA.078"), slice(rom, 0, 8 * MBIT_BYTES));
    EXPECT_EQ(image_file(disk, image, "SFNEWB.078"), slice(rom, 8 * MBIT_BYTES, 4 * MBIT_BYTES));
    const Bytes index = image_file(disk, image, "MULTI-GD");
    EXPECT_EQ(std::string(index.begin(), index.end()), "SFNEWA\r\nSFNEWB\r\nSFOLD\r\n");
    std::string why;
    EXPECT_TRUE(disks::check_image(image, &why)) << why;
}

TEST(FloppyImage, AFullImageStopsTheWriteThatDoesNotFit) {
    TempDir dir, disk;
    // 720k holds 730 112 bytes: the first 8 Mbit piece cannot fit.
    const std::string image = make_disk(disk, "720k");
    write_bytes(dir / "sfbig.smc", concat(foreign_header(), patterned(12 * MBIT_BYTES, 6)));
    const ScriptProcess run =
        run_convert(dir, "click 105\ntype 102 a:\\\nclick 1\nselect 108 sfbig.smc\nclick 101\n",
                    {"a=" + image});
    ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
    EXPECT_NE(run.out.find("box \"Can't write target file: a:\\\\sfbigA.078. Insufficient disk "
                           "space?\" \"Writing Error\" MB_ICONEXCLAMATION"),
              std::string::npos)
        << run.out;
    // No follow-up after the failure, and the image is sound.
    EXPECT_EQ(run.out.find("open 300 "), std::string::npos);
    // The piece filled the disk to its last cluster, as on a real floppy, and was kept closed.
    EXPECT_EQ(image_files(image), std::vector<std::string>{"SFBIGA.078=730112"});
    std::string why;
    EXPECT_TRUE(disks::check_image(image, &why)) << why;
}

TEST(FloppyImage, DeleteAndCopyWorkOnTheImage) {
    TempDir dir, disk;
    const std::string image =
        make_disk(disk, "1.44m", {{"SFA.048", patterned(100, 1)}, {"SFB.048", patterned(200, 2)}});
    write_bytes(dir / "sfc.smc", patterned(300, 3));
    const ScriptProcess run = run_convert(dir,
                                          "click 105\ntype 102 a:\\\nclick 1\n"
                                          "select 108 sfc.smc\nclick 106\nclick 1\n"
                                          "select 108 [-a-]\nclick 101\nselect 108 sfa.048\n"
                                          "click 104\nanswer yes\nshow 108\n",
                                          {"a=" + image});
    ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
    EXPECT_EQ(image_files(image), (std::vector<std::string>{"SFB.048=200", "SFC.SMC=300"}))
        << run.out;
    EXPECT_EQ(image_file(disk, image, "SFC.SMC"), patterned(300, 3));
}

TEST(FloppyImage, UnusableImagesAreRefused) {
    TempDir dir, disk;
    write_bytes(disk / "text.img", Bytes(1474560, 'x'));
    const std::string read_only = make_disk(disk, "1.44m");
    chmod(read_only.c_str(), 0444);
    const struct {
        std::string path;
        std::string why;
    } cases[] = {
        {(disk / "none.img").string(), "does not exist"},
        {(disk / "text.img").string(), "is not a FAT disk image"},
        {read_only, "is read-only"},
    };
    for (const auto& c : cases) {
        const ScriptProcess run = run_convert(dir, "", {"a=" + c.path});
        EXPECT_EQ(run.exit_code, 2) << c.path;
        EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
    }
}

} // namespace

namespace {

// The whole transcript of a session on a: as an image: a conversion with its follow-up index,
// then a second one that fills the disk. Compared line for line with the committed one.
TEST(FloppyImage, SessionTranscript) {
    TempDir dir, disk;
    const std::string image = make_disk(disk, "1.6m", {{"SFOLD.048", patterned(1000, 9)}});
    write_bytes(dir / "sfnew.smc", concat(foreign_header(), patterned(12 * MBIT_BYTES, 5)));
    write_bytes(dir / "sfmore.smc", concat(foreign_header(), patterned(12 * MBIT_BYTES, 6)));
    const ScriptProcess run = run_convert(dir,
                                          "click 105\ntype 102 a:\\\nclick 1\n"
                                          "select 108 sfnew.smc\nclick 101\nshow 102\nclick 1\n"
                                          "select 108 sfmore.smc\nclick 101\n"
                                          "select 108 [-a-]\nclick 101\nshow 108\n",
                                          {"a=" + image});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const fs::path expected =
        fs::path(KESTROVA_SOURCE_DIR) / "tests/convert/transcripts/floppy_image_session.transcript";
    const Bytes want = read_bytes(expected);
    EXPECT_EQ(run.out, std::string(want.begin(), want.end()));
    // The second conversion's A piece filled the disk: it is kept as far as it was written.
    EXPECT_EQ(image_files(image),
              (std::vector<std::string>{"SFOLD.048=1000", "SFNEWA.078=1048576", "SFNEWB.078=524288",
                                        "MULTI-GD=23", "SFMOREA.078=46080"}));
}

} // namespace

namespace {

// Convert Protected onto the image ends with its follow-up index too, and Get Info reads a file
// of the image.
TEST(FloppyImage, ProtectedAndGetInfoOnTheImage) {
    TempDir dir, disk;
    const std::string image = make_disk(disk, "1.44m");
    write_bytes(dir / "sfprot.smc", concat(foreign_header(), patterned(8 * MBIT_BYTES, 3)));
    const ScriptProcess run = run_convert(dir,
                                          "click 105\ntype 102 a:\\\nclick 1\n"
                                          "select 108 sfprot.smc\nclick 116\nshow 102\nclick 1\n"
                                          "select 108 [-a-]\nclick 101\nclick 109\n"
                                          "select 108 sfprota.078\nclick 102\n",
                                          {"a=" + image});
    ASSERT_EQ(run.exit_code, 0) << run.err << run.out;
    EXPECT_NE(run.out.find("list 300.102 sel=none \"SFPROTA\" \"SFPROTB\""), std::string::npos)
        << run.out;
    EXPECT_EQ(image_files(image), (std::vector<std::string>{"SFPROTA.078=524288",
                                                            "SFPROTB.078=524288", "MULTI-GD=18"}));
    // Get Info reads the file from the image: its name and its size of 4 Mbit.
    EXPECT_NE(run.out.find("box \"Filename: sfprota.078\\n\\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("File Size: 4 MBit"), std::string::npos) << run.out;
}

} // namespace
