// SPDX-License-Identifier: GPL-3.0-or-later
// Laying converted images out over floppy disks: the pieces of one image in order on
// consecutive disks, a piece never cut, small images sharing a disk, room left on every disk
// for its MULTI-GD index.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "disks/formats.h"

namespace disks {

struct PlanFile {
    std::string name; // an 8.3 name
    int64_t size = 0;
};

// One image: its pieces in order.
struct PlanImage {
    std::string source;
    std::vector<PlanFile> pieces;
};

struct PlannedDisk {
    std::vector<PlanFile> files;
    int64_t bytes_used = 0; // in whole clusters, the index included
};

// The bytes of the MULTI-GD index that lists these files: a line of each base name.
int64_t index_bytes(const std::vector<PlanFile>& files);
// The MULTI-GD index the Multi-GD command writes for a directory of these 8.3 names: each base
// name but the index's own, in byte order, with CR LF; sf_only keeps the names that begin
// with SF (the SF*.* filter). Used to tell whether a disk's index is what it should be.
std::string index_text(const std::vector<std::string>& names, bool sf_only);

// Fills disks, or returns false with why naming the piece that no disk of the format holds.
bool plan_disks(const DiskFormat& format, const std::vector<PlanImage>& images,
                std::vector<PlannedDisk>* disks, std::string* why);

} // namespace disks
