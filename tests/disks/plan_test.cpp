// SPDX-License-Identifier: GPL-3.0-or-later
// Laying pieces over disks: order, sharing, never a cut piece, the index's room, the root
// directory's limit, and a piece too large for the format.
#include <gtest/gtest.h>

#include "disks/disk_plan.h"
#include "disks/geometry_file.h"

namespace {

using disks::PlanFile;
using disks::PlanImage;

// Gives plan_disks lists of images with their pieces and compares the file names that land on each
// disk. layout reduces a plan to those names, and the helpers below build the inputs, so a case is
// just a format, its images and the expected disks. Sizes are in bytes, with 131072 to the
// megabit. The last tests check the index size and the geometry text.
constexpr int64_t MBIT = 131072;

// A refusal comes back as the single entry "refused", so it compares like any other layout; why is
// written only then. The format name must be a known one, as the lookup result is dereferenced
// unchecked.
std::vector<std::vector<std::string>> layout(const std::string& format,
                                             const std::vector<PlanImage>& images,
                                             std::string* why = nullptr) {
    std::vector<disks::PlannedDisk> planned;
    std::string failure;
    if (!disks::plan_disks(*disks::find_disk_format(format), images, &planned, &failure)) {
        if (why != nullptr)
            *why = failure;
        return {{"refused"}};
    }
    std::vector<std::vector<std::string>> names;
    for (const disks::PlannedDisk& disk : planned) {
        names.emplace_back();
        for (const PlanFile& file : disk.files)
            names.back().push_back(file.name);
    }
    return names;
}

PlanImage mgd32() {
    return {"game.smc",
            {{"SFGAMEA.078", 8 * MBIT},
             {"SFGAMEB.078", 8 * MBIT},
             {"SFGAMEC.078", 8 * MBIT},
             {"SFGAMED.078", 8 * MBIT}}};
}

// count files of 10 bytes, P00 onwards.
PlanImage small_files(int count) {
    // Adding 100 and cutting the first digit pads to two digits: 7 gives "107", then "P07". This
    // holds for counts up to 100.
    PlanImage image{"s.smc", {}};
    for (int i = 0; i < count; ++i)
        image.pieces.push_back({"P" + std::to_string(100 + i).substr(1), 10});
    return image;
}

// The range excludes end, and the names must match those of small_files.
std::vector<std::string> small_names(int first, int end) {
    std::vector<std::string> names;
    for (int i = first; i < end; ++i)
        names.push_back("P" + std::to_string(100 + i).substr(1));
    return names;
}

struct PlanCase {
    const char* name;
    const char* format;
    std::vector<PlanImage> images;
    std::vector<std::vector<std::string>> disks;
};

TEST(DiskPlan, Layouts) {
    // An empty 1.44m disk has 1457664 bytes free: two 4 Mbit pieces take 1048576, and a third
    // would need 1572864. In the 2.88m case SFGAMEA would fit beside SFA, but the four pieces of
    // its image would not, so that image starts on a new disk. The 1.68m root has 16 entries, one
    // of them for the index.
    const PlanCase cases[] = {
        {"a piece a disk on 1.44m",
         "1.44m",
         {mgd32()},
         {{"SFGAMEA.078"}, {"SFGAMEB.078"}, {"SFGAMEC.078"}, {"SFGAMED.078"}}},
        {"small images share a disk",
         "1.44m",
         {{"a.smc", {{"SFA.048", 4 * MBIT}}},
          {"b.smc", {{"SFB.048", 4 * MBIT}}},
          {"c.smc", {{"SFC.048", 4 * MBIT}}}},
         {{"SFA.048", "SFB.048"}, {"SFC.048"}}},
        {"an image that does not fit beside another starts a fresh disk",
         "2.88m",
         {{"a.smc", {{"SFA.048", 4 * MBIT}}}, mgd32()},
         {{"SFA.048"}, {"SFGAMEA.078", "SFGAMEB.078"}, {"SFGAMEC.078", "SFGAMED.078"}}},
        {"pieces fill a disk to the index's room",
         "1.6m",
         {{"g.smc", {{"G.1", 4 * MBIT}, {"G.2", 4 * MBIT}, {"G.3", 4 * MBIT}, {"G.4", 4 * MBIT}}}},
         {{"G.1", "G.2", "G.3"}, {"G.4"}}},
        {"the 1.68m root directory holds 15 files beside the index",
         "1.68m",
         {small_files(16)},
         {small_names(0, 15), small_names(15, 16)}},
    };
    for (const PlanCase& c : cases)
        EXPECT_EQ(layout(c.format, c.images), c.disks) << c.name;
}

TEST(DiskPlan, ExactFitCountsClustersAndTheIndex) {
    const disks::DiskFormat& f = *disks::find_disk_format("1.44m");
    const int64_t room = disks::free_bytes_when_empty(f) - 512; // the index takes one cluster
    EXPECT_EQ(layout("1.44m", {{"x", {{"X.BIN", room}}}}),
              (std::vector<std::vector<std::string>>{{"X.BIN"}}));
    std::string why;
    // One byte more rounds up to another cluster, which an empty disk does not have, so the plan
    // is refused.
    EXPECT_EQ(layout("1.44m", {{"x", {{"X.BIN", room + 1}}}}, &why),
              (std::vector<std::vector<std::string>>{{"refused"}}));
    EXPECT_NE(why.find("X.BIN of x"), std::string::npos) << why;
    // Two files of half a cluster each still take two clusters.
    EXPECT_EQ(layout("1.44m", {{"x", {{"X.BIN", room - 512}, {"Y.BIN", 256}, {"Z.BIN", 256}}}}),
              (std::vector<std::vector<std::string>>{{"X.BIN", "Y.BIN"}, {"Z.BIN"}}));
}

TEST(DiskPlan, IndexBytesAreTheBaseNameLines) {
    // Each line is the name without extension plus CR LF: 7 + 2, 4 + 2 and 5 + 2. The piece sizes
    // play no part.
    EXPECT_EQ(disks::index_bytes({{"SFGAMEA.078", 1}, {"GAME.1", 1}, {"NOEXT", 1}}), 9 + 6 + 7);
}

TEST(GeometryFile, SectionForTheSizeOnlyWhereNeeded) {
    EXPECT_FALSE(disks::needs_geometry_file(*disks::find_disk_format("1.44m")));
    EXPECT_TRUE(disks::needs_geometry_file(*disks::find_disk_format("1.6m")));
    // The section is keyed by the image size, which must equal the product of the geometry: 82 * 2
    // * 21 * 512 = 1763328.
    EXPECT_EQ(disks::geometry_file_text(*disks::find_disk_format("1.72m")),
              "# 1.72m disk images\n[::1763328]\ncyls = 82\nheads = 2\nsecs = 21\nbps = 512\n");
}

} // namespace
