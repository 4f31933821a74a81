// SPDX-License-Identifier: GPL-3.0-or-later
// Files in and out of an image through mtools, the listing's parser, and the user's own mtools
// configuration having no say.
#include <cstdlib>
#include <gtest/gtest.h>

#include "disks/fat_image.h"
#include "tests/support/image_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

// Takes real images through the whole cycle of making, copying in, listing, copying out and
// deleting, with check_image as the judge of the file system afterwards. Failing calls return
// false, and the tests pass a string to receive the reason. The last test feeds fixed listing text
// straight to parse_directory_listing and so needs no image.
TEST(ImageFiles, CopiedInListedOutAndDeleted) {
    TempDir dir;
    const std::string image = (dir / "disk.img").string();
    std::string why;
    ASSERT_TRUE(disks::make_image(image, *disks::find_disk_format("1.68m"), &why)) << why;
    const Bytes a = patterned(5000, 1), b = patterned(3, 2);
    write_bytes(dir / "gameA.078", a);
    write_bytes(dir / "README", b);
    ASSERT_TRUE(disks::copy_into_image(
        image, {(dir / "gameA.078").string(), (dir / "README").string()}, "", &why))
        << why;
    disks::ImageListing listing;
    ASSERT_TRUE(disks::list_image(image, &listing, &why)) << why;
    ASSERT_EQ(listing.entries.size(), 2u);
    // The image keeps 8.3 names only: the mixed-case name is its upper-case short name.
    EXPECT_EQ(listing.entries[0].path, "GAMEA.078");
    EXPECT_EQ(listing.entries[0].size, 5000);
    EXPECT_EQ(listing.entries[1].path, "README");
    // 2 KiB clusters: 5000 bytes take three, 3 bytes one.
    EXPECT_EQ(listing.free_bytes,
              disks::free_bytes_when_empty(*disks::find_disk_format("1.68m")) - 4 * 2048);
    ASSERT_TRUE(disks::copy_from_image(image, "GAMEA.078", (dir / "out").string(), &why)) << why;
    EXPECT_EQ(read_bytes(dir / "out"), a);
    ASSERT_TRUE(disks::delete_from_image(image, "GAMEA.078", &why)) << why;
    ASSERT_TRUE(disks::list_image(image, &listing, &why)) << why;
    ASSERT_EQ(listing.entries.size(), 1u);
    // Checked again after the deletion, since a directory entry removed without freeing its
    // clusters would leave the FAT inconsistent.
    EXPECT_TRUE(disks::check_image(image, &why)) << why;
}

TEST(ImageFiles, AFileThatDoesNotFitFailsAndLeavesTheImageSound) {
    TempDir dir;
    const std::string image = (dir / "disk.img").string();
    std::string why;
    ASSERT_TRUE(disks::make_image(image, *disks::find_disk_format("720k"), &why)) << why;
    // 800000 bytes exceed even the whole 720k image of 737280 bytes, so the copy must fail
    // whatever the layout.
    write_bytes(dir / "BIG.BIN", patterned(800000, 3));
    EXPECT_FALSE(disks::copy_into_image(image, {(dir / "BIG.BIN").string()}, "", &why));
    // A copy that fails for lack of room must not leave clusters allocated to no file.
    EXPECT_TRUE(disks::check_image(image, &why)) << why;
}

TEST(ImageFiles, NotAnImageIsReported) {
    TempDir dir;
    write_bytes(dir / "text.img", Bytes(4096, 'x'));
    disks::ImageListing listing;
    std::string why;
    // Two different failures: text.img exists but holds no FAT file system, while missing.img does
    // not exist at all.
    EXPECT_FALSE(disks::list_image((dir / "text.img").string(), &listing, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(disks::list_image((dir / "missing.img").string(), &listing, &why));
}

TEST(ImageFiles, UserConfigurationIsIgnored) {
    // A ~/.mtoolsrc that would keep long names and skip the checks must change nothing.
    TempDir home;
    home.write(".mtoolsrc",
               "MTOOLS_NO_VFAT=0\nMTOOLS_LOWER_CASE=1\nMTOOLS_DATE_STRING=\"mm/dd\"\n");
    const char* old_home = std::getenv("HOME");
    // Copied into a string before setenv runs, because the pointer from getenv may not survive a
    // change to the environment.
    const std::string saved = old_home != nullptr ? old_home : "";
    setenv("HOME", home.path().c_str(), 1);
    // The setting is tried by both routes, the file in the home directory and the environment
    // variable.
    setenv("MTOOLS_LOWER_CASE", "1", 1);
    TempDir dir;
    const std::string image = (dir / "disk.img").string();
    std::string why;
    ASSERT_TRUE(disks::make_image(image, *disks::find_disk_format("1.44m"), &why)) << why;
    write_bytes(dir / "GAME.SMC", patterned(10, 4));
    ASSERT_TRUE(disks::copy_into_image(image, {(dir / "GAME.SMC").string()}, "", &why)) << why;
    disks::ImageListing listing;
    ASSERT_TRUE(disks::list_image(image, &listing, &why)) << why;
    // The environment belongs to the whole process, so it is put back before the remaining checks.
    unsetenv("MTOOLS_LOWER_CASE");
    setenv("HOME", saved.c_str(), 1);
    ASSERT_EQ(listing.entries.size(), 1u);
    EXPECT_EQ(listing.entries[0].path, "GAME.SMC");
}

struct ListingCase {
    const char* name;
    const char* text;
    std::vector<std::string> paths;
    int64_t free_bytes;
};

TEST(ImageFiles, ListingParser) {
    // The cases fix these rules: name and extension columns are joined by a dot and put in upper
    // case, a name without extension gets no dot, "." and ".." are dropped, other directories
    // stay, and a long name after the time is ignored. Digit groups are joined, so "1 451 008" is
    // 1451008, and the "5 003 bytes" of the file total must not be taken for free space.
    const ListingCase cases[] = {
        {"files and a directory",
         " Volume in drive : has no label\n Volume Serial Number is 4D12-0D98\n"
         "Directory for ::/\n\nGAMEA    078      5000 2026-12-26   0:29 \n"
         "readme   txt         3 2026-12-26   0:29 \nSUB          <DIR>     2026-12-26   0:30 \n"
         "        3 files               5 003 bytes\n                          1 451 008 bytes "
         "free\n",
         {"GAMEA.078", "README.TXT", "SUB"},
         1451008},
        {"dot entries and a long name",
         "Directory for ::/SUB\n\n.            <DIR>     2026-12-26   0:31 \n"
         "..           <DIR>     2026-12-26   0:31 \n"
         "LONGNA~1 TXT      1200 2026-12-26   0:31  Long name file.txt\n"
         "                            256 512 bytes free\n",
         {"LONGNA~1.TXT"},
         256512},
        {"empty",
         "Directory for ::/\n\nNo files\n                          1 457 664 bytes free\n",
         {},
         1457664},
        {"no extension", "MULTI-GD            20 2026-12-26   0:31 \n", {"MULTI-GD"}, 0},
    };
    for (const ListingCase& c : cases) {
        std::vector<disks::ImageEntry> entries;
        // The last case has no "bytes free" line and expects 0.
        int64_t free_bytes = 0;
        disks::parse_directory_listing(c.text, &entries, &free_bytes);
        std::vector<std::string> paths;
        for (const disks::ImageEntry& e : entries)
            paths.push_back(e.path);
        EXPECT_EQ(paths, c.paths) << c.name;
        EXPECT_EQ(free_bytes, c.free_bytes) << c.name;
    }
}

} // namespace
