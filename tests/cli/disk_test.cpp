// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli disk: images laid out over disks and back byte for byte, each disk's index as
// the Multi-GD command writes it for a folder of the same files, the geometry file, and the
// single-image commands with their refusals.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "disks/fat_image.h"
#include "tests/cli/cli_process.h"
#include "tests/support/image_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// One disk format with what disk make should leave in the output directory. The order of disks
// matters, because the test joins the extracted pieces in that order to rebuild the ROM.
struct LayoutCase {
    const char* format;
    std::vector<std::string> disks;
    // True where an IMG.CFG with the disk geometry is expected beside the images, as for 1.6m but
    // not for 1.44m.
    bool geometry_file;
};

std::string text_of(const fs::path& path) {
    const Bytes bytes = read_bytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Adds nothing but the parameter. The instantiation below registers its tests under
// Formats/DiskMake, so the plain TEST cases named DiskMake form a suite of their own and do not
// clash with this fixture.
class DiskMake : public testing::TestWithParam<LayoutCase> {};

// 32 Mbit make four pieces of 1048576 bytes, and two of them are too much for either format, hence
// four disks with one piece each. The ROM is compared without the header that was put in front of
// it.
TEST_P(DiskMake, ThirtyTwoMbitOverDisksComesBackWhole) {
    const LayoutCase& c = GetParam();
    TempDir dir;
    const Bytes rom = patterned(32 * MBIT_BYTES, 7);
    write_bytes(dir / "sfbig.smc", concat(foreign_header(), rom));
    dir.make_dir("out");
    const CliProcess run =
        run_cli(dir.path(), {"disk", "make", "--format", c.format, "-o", "out", "sfbig.smc"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    std::vector<std::string> expected = c.disks;
    // The configuration file goes to the front because upper-case names sort before disk01.img in
    // the listing.
    if (c.geometry_file)
        expected.insert(expected.begin(), "IMG.CFG");
    EXPECT_EQ(file_names(dir / "out"), expected);

    Bytes joined;
    for (const std::string& disk : c.disks) {
        const fs::path image = dir / "out" / disk;
        std::string why;
        EXPECT_TRUE(disks::check_image(image.string(), &why)) << disk << why;
        // Each disk is extracted into its own folder, since all of them contain a file called
        // MULTI-GD.
        const fs::path files = dir / ("x-" + disk);
        fs::create_directory(files);
        const CliProcess extract =
            run_cli(dir.path(), {"disk", "extract", image.string(), "-o", files.string()});
        ASSERT_EQ(extract.exit_code, 0) << extract.err;
        for (const std::string& name : file_names(files)) {
            // The index is no part of the ROM. The other names sort in piece order, so appending
            // them disk by disk restores the image.
            if (name != "MULTI-GD")
                joined = concat(joined, read_bytes(files / name));
        }
        // The index is the one the Multi-GD command writes for a folder of these files.
        const std::string index = text_of(files / "MULTI-GD");
        // The extracted index is removed first, so that the comparison reads one the multigd
        // command has just written and not the copy from the disk.
        fs::remove(files / "MULTI-GD");
        const CliProcess multigd = run_cli(dir.path(), {"multigd", "--all", files.string()});
        ASSERT_EQ(multigd.exit_code, 0) << multigd.err;
        EXPECT_EQ(index, text_of(files / "MULTI-GD")) << disk;
    }
    EXPECT_EQ(joined, rom);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DiskMake,
    testing::Values(
        LayoutCase{"1.44m", {"disk01.img", "disk02.img", "disk03.img", "disk04.img"}, false},
        LayoutCase{"1.6m", {"disk01.img", "disk02.img", "disk03.img", "disk04.img"}, true}),
    [](const testing::TestParamInfo<LayoutCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a test name, so the dot is
        // replaced: 1.44m becomes f1_44m. A format without a dot in second place, such as 720k,
        // would become f720k.
        return info.param.format[1] == '.' ? std::string("f1_") + (info.param.format + 2)
                                           : std::string("f") + info.param.format;
    });

// The two 4 Mbit images fill 1048576 bytes of the first disk. Piece SFBIGA needs as much again,
// 2097152 in all, which is more than the 1763328 of a 1.72m image. SFBIGB alone would still fit
// there, but it is expected on the second disk with its other piece.
TEST(DiskMake, SmallImagesShareADiskWithItsOwnIndexAndEmulatorNames) {
    TempDir dir;
    write_bytes(dir / "sfone.smc", concat(foreign_header(), patterned(4 * MBIT_BYTES, 1)));
    write_bytes(dir / "sftwo.smc", concat(foreign_header(), patterned(4 * MBIT_BYTES, 2)));
    write_bytes(dir / "sfbig.smc", concat(foreign_header(), patterned(12 * MBIT_BYTES, 3)));
    dir.make_dir("out");
    const CliProcess run =
        run_cli(dir.path(), {"disk", "make", "--format", "1.72m", "--names", "dska", "--json", "-o",
                             "out", "sfone.smc", "sftwo.smc", "sfbig.smc"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(file_names(dir / "out"),
              (std::vector<std::string>{"DSKA0000.IMG", "DSKA0001.IMG", "IMG.CFG"}));
    const json document = json::parse(run.out);
    std::vector<std::vector<std::string>> layout;
    for (const json& disk : document["disks"]) {
        layout.emplace_back();
        for (const json& file : disk["files"])
            layout.back().push_back(file["name"]);
    }
    // The big image does not fit beside the small ones: it starts a disk of its own.
    EXPECT_EQ(layout, (std::vector<std::vector<std::string>>{{"SFONE.048", "SFTWO.048"},
                                                             {"SFBIGA.078", "SFBIGB.078"}}));
    const CliProcess list =
        run_cli(dir.path(), {"disk", "list", "--json", (dir / "out/DSKA0000.IMG").string()});
    ASSERT_EQ(list.exit_code, 0) << list.err;
    const json listed = json::parse(list.out)["results"][0];
    EXPECT_EQ(listed["multigd"], (json{{"present", true}, {"matches", true}}));
    // SFONE.048, SFTWO.048 and the index: disk list counts MULTI-GD as a file, while the layout
    // reported by disk make above leaves it out.
    EXPECT_EQ(listed["files"].size(), 3u);
    // The section name holds the size of the image in bytes, which must agree with the geometry
    // under it: 82 * 2 * 21 * 512 = 1763328.
    EXPECT_EQ(text_of(dir / "out/IMG.CFG"),
              "# 1.72m disk images\n[::1763328]\ncyls = 82\nheads = 2\nsecs = 21\nbps = 512\n");
}

// An image is cut into pieces of 1048576 bytes, and a piece is not split further over disks, so a
// 720k disk of 737280 bytes can never take one. plan and make must both refuse with the same
// message.
TEST(DiskMake, APieceLargerThanTheFormatIsNamedAndNothingIsWritten) {
    TempDir dir;
    write_bytes(dir / "sfbig.smc", concat(foreign_header(), patterned(12 * MBIT_BYTES, 4)));
    dir.make_dir("out");
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"disk", "plan", "--format", "720k", "sfbig.smc"},
          std::vector<std::string>{"disk", "make", "--format", "720k", "-o", "out", "sfbig.smc"}}) {
        const CliProcess run = run_cli(dir.path(), command);
        EXPECT_EQ(run.exit_code, 1) << command[1];
        EXPECT_NE(run.err.find("sfbigA.078 of sfbig.smc (1048576 bytes) is larger than a 720k "
                               "disk holds"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(entries(dir / "out"), std::vector<std::string>{}) << command[1];
    }
}

TEST(DiskCommands, NewAddListAndTheirRefusals) {
    TempDir dir;
    ASSERT_EQ(run_cli(dir.path(), {"disk", "new", "d.img", "--format", "1.68m"}).exit_code, 0);
    const CliProcess again = run_cli(dir.path(), {"disk", "new", "d.img", "--format", "1.44m"});
    EXPECT_EQ(again.exit_code, 1);
    // 1720320 is the size of the 1.68m image made first. A 1.44m image would have 1474560 bytes,
    // so the size alone shows that the second command did not replace it.
    EXPECT_EQ(read_bytes(dir / "d.img").size(), 1720320u) << "an existing image is kept";
    // An unknown format is an error in the command line and ends with 2, unlike the 1 of the
    // refusals around it.
    EXPECT_EQ(run_cli(dir.path(), {"disk", "new", "e.img", "--format", "1.2m"}).exit_code, 2);

    write_bytes(dir / "SFA.048", patterned(1000, 1));
    // The lower-case name is deliberate: the listing below expects it on the disk as SFB.048. The
    // index then holds SFA and SFB with a CR LF each, which gives its 10 bytes.
    write_bytes(dir / "sfb.048", patterned(3000, 2));
    ASSERT_EQ(run_cli(dir.path(), {"disk", "add", "d.img", "SFA.048", "sfb.048"}).exit_code, 0);
    const CliProcess list = run_cli(dir.path(), {"disk", "list", "d.img"});
    ASSERT_EQ(list.exit_code, 0) << list.err;
    // 2 KiB clusters: the index, SFA and SFB take 1 + 1 + 2 of them.
    EXPECT_EQ(list.out,
              "SFA.048  1000\nSFB.048  3000\nMULTI-GD  10\nfree: " +
                  std::to_string(disks::free_bytes_when_empty(*disks::find_disk_format("1.68m")) -
                                 4 * 2048) +
                  " bytes\nMULTI-GD: matches\n");

    // A file that does not fit leaves the image as it was.
    const Bytes before = read_bytes(dir / "d.img");
    // 1709000 bytes is less than the size of the whole image, so the refusal depends on counting
    // what the file system and the files already added take up.
    write_bytes(dir / "SFHUGE.078", patterned(1709000, 3));
    const CliProcess full = run_cli(dir.path(), {"disk", "add", "d.img", "SFHUGE.078"});
    EXPECT_EQ(full.exit_code, 1);
    EXPECT_NE(full.err.find("do not fit"), std::string::npos) << full.err;
    EXPECT_EQ(read_bytes(dir / "d.img"), before);
    // The base has nine characters and a space in it, so it is no 8.3 name. The add is refused,
    // and the image again has to stay the same byte for byte.
    write_bytes(dir / "long name.smc", patterned(10, 4));
    EXPECT_EQ(run_cli(dir.path(), {"disk", "add", "d.img", "long name.smc"}).exit_code, 1);
    EXPECT_EQ(read_bytes(dir / "d.img"), before);

    write_bytes(dir / "plain.txt", Bytes(100, 'x'));
    const CliProcess not_fat = run_cli(dir.path(), {"disk", "list", "plain.txt"});
    EXPECT_EQ(not_fat.exit_code, 1);
    EXPECT_NE(not_fat.err.find("plain.txt: not a FAT disk image"), std::string::npos)
        << not_fat.err;
}

} // namespace

namespace {

// --drive a=IMAGE, then -o a: converts onto the image, the floppy follow-up writing its index;
// an image that cannot be used is said and the letter left without a drive.
TEST(DiskCommands, ConvertOntoAnImageGivenAsDriveA) {
    TempDir dir;
    // A 1.6m disk has room for both pieces of the 12 Mbit game, 1572864 bytes together, so one
    // image can take the whole conversion.
    ASSERT_EQ(run_cli(dir.path(), {"disk", "new", "a.img", "--format", "1.6m"}).exit_code, 0);
    const Bytes rom = patterned(12 * MBIT_BYTES, 8);
    write_bytes(dir / "sfgame.smc", concat(foreign_header(), rom));
    const CliProcess run =
        run_cli(dir.path(), {"--drive", "a=a.img", "convert", "-q", "-o", "a:", "sfgame.smc"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const CliProcess list = run_cli(dir.path(), {"disk", "list", "a.img"});
    // The index is 18 bytes, two names of seven characters with CR LF each, and takes one unit of
    // 512. Both pieces are exact multiples of 512, so nothing more is lost to rounding.
    EXPECT_EQ(list.out,
              "SFGAMEA.078  1048576\nSFGAMEB.078  524288\nMULTI-GD  18\nfree: " +
                  std::to_string(disks::free_bytes_when_empty(*disks::find_disk_format("1.6m")) -
                                 1048576 - 524288 - 512) +
                  " bytes\nMULTI-GD: matches\n");

    // The missing image only causes a message and is skipped, but the conversion then has no drive
    // a: to write to, which is why the run still ends with 1.
    const CliProcess bad =
        run_cli(dir.path(), {"--drive", "a=none.img", "convert", "-o", "a:", "sfgame.smc"});
    EXPECT_EQ(bad.exit_code, 1);
    EXPECT_NE(bad.err.find("--drive a=none.img: disk image \"none.img\" does not exist (skipped)"),
              std::string::npos)
        << bad.err;
}

} // namespace
