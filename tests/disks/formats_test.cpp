// SPDX-License-Identifier: GPL-3.0-or-later
// Every format made by mformat: fsck.fat finds nothing wrong, and the boot sector carries the
// published BIOS parameter block values, field by field.
#include <gtest/gtest.h>

#include "disks/fat_image.h"
#include "tests/support/image_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

// Makes an image of each format and compares its boot sector with a row of expected numbers.
// FormatBoot runs once per row, looks the format up by name, makes and checks the image, then
// reads the fields at their fixed offsets. It also compares the free space found in the image with
// the figure the disk planner uses, so a wrong format table shows up here before it spoils a
// layout.
struct BootFields {
    const char* format;
    int64_t image_size;
    int sectors_per_cluster;
    int root_entries;
    int total_sectors;
    int media;
    int fat_sectors;
    int sectors_per_track;
    int heads;
};

// The values a DOS format of each size writes (720k, 1.44m, 2.88m and the 1.68m distribution
// format); the others are mformat's for their geometry.
const BootFields boot_cases[] = {
    {"720k", 737280, 2, 112, 1440, 0xF9, 3, 9, 2},
    {"1.44m", 1474560, 1, 224, 2880, 0xF0, 9, 18, 2},
    {"1.6m", 1638400, 1, 224, 3200, 0xF0, 10, 20, 2},
    {"1.66m", 1699840, 1, 224, 3320, 0xF0, 10, 20, 2},
    {"1.68m", 1720320, 4, 16, 3360, 0xF0, 3, 21, 2},
    {"1.72m", 1763328, 1, 224, 3444, 0xF0, 10, 21, 2},
    {"2.88m", 2949120, 2, 240, 5760, 0xF0, 9, 36, 2},
};

// Low byte first: the bytes 0x55, 0xAA at 510 give 0x55 | 0xAA00 = 0xAA55. The byte at + 1 must
// exist, as nothing checks the range.
int le16(const Bytes& bytes, size_t at) {
    return bytes[at] | (bytes[at + 1] << 8);
}

class FormatBoot : public testing::TestWithParam<BootFields> {};

TEST_P(FormatBoot, MadeImagePassesTheCheckAndCarriesTheFields) {
    const BootFields& want = GetParam();
    const disks::DiskFormat* format = disks::find_disk_format(want.format);
    ASSERT_NE(format, nullptr);
    TempDir dir;
    const std::string image = (dir / "disk.img").string();
    std::string why;
    ASSERT_TRUE(disks::make_image(image, *format, &why)) << why;
    EXPECT_TRUE(disks::check_image(image, &why)) << why;

    const Bytes boot = read_bytes(image);
    // An assertion that stops the test, because the reads below index up to byte 512. The size is
    // total sectors times 512: 3444 * 512 = 1763328 for 1.72m.
    ASSERT_EQ(static_cast<int64_t>(boot.size()), want.image_size);
    EXPECT_EQ(disks::image_bytes(*format), want.image_size);
    EXPECT_EQ(le16(boot, 11), 512) << "bytes per sector";
    EXPECT_EQ(boot[13], want.sectors_per_cluster) << "sectors per cluster";
    EXPECT_EQ(le16(boot, 14), 1) << "reserved sectors";
    EXPECT_EQ(boot[16], 2) << "FAT copies";
    EXPECT_EQ(le16(boot, 17), want.root_entries) << "root entries";
    EXPECT_EQ(le16(boot, 19), want.total_sectors) << "total sectors";
    EXPECT_EQ(boot[21], want.media) << "media descriptor";
    EXPECT_EQ(le16(boot, 22), want.fat_sectors) << "sectors per FAT";
    EXPECT_EQ(le16(boot, 24), want.sectors_per_track) << "sectors per track";
    EXPECT_EQ(le16(boot, 26), want.heads) << "heads";
    // A 32-bit field read as two halves; the shift binds tighter than the |, so only the upper
    // half moves.
    EXPECT_EQ(le16(boot, 28) | le16(boot, 30) << 16, 0) << "hidden sectors";
    EXPECT_EQ(boot[38], 0x29) << "extended boot signature";
    EXPECT_EQ(std::string(boot.begin() + 54, boot.begin() + 62), "FAT12   ");
    EXPECT_EQ(le16(boot, 510), 0xAA55) << "boot sector signature";
    // Offset 0x200 is the second sector, where the first FAT begins because one sector is
    // reserved.
    EXPECT_EQ(boot[0x200], want.media) << "the FAT starts with the media byte";

    // What the file system says is free is what the layout is planned with.
    int64_t free_bytes = -1;
    ASSERT_TRUE(disks::image_free_bytes(image, &free_bytes, &why)) << why;
    EXPECT_EQ(free_bytes, disks::free_bytes_when_empty(*format));
    int64_t cluster = 0;
    ASSERT_TRUE(disks::image_cluster_bytes(image, &cluster, &why)) << why;
    EXPECT_EQ(cluster, want.sectors_per_cluster * 512);
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatBoot, testing::ValuesIn(boot_cases),
                         [](const testing::TestParamInfo<BootFields>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "1.44m" becomes "f1_44m".
                             std::string name = info.param.format;
                             for (char& c : name)
                                 c = c == '.' ? '_' : c;
                             return "f" + name;
                         });

// The lookup is exact and case-sensitive, and gives a null pointer for a name it does not know.
TEST(Formats, UnknownNameIsNone) {
    EXPECT_EQ(disks::find_disk_format("1.2m"), nullptr);
    EXPECT_EQ(disks::find_disk_format("1.44M"), nullptr);
}

} // namespace
