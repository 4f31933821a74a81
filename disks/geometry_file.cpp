// SPDX-License-Identifier: GPL-3.0-or-later
// IMG.CFG: INI-style sections; "[::SIZE]" matches every image of exactly SIZE bytes.
#include "disks/geometry_file.h"

namespace disks {

bool needs_geometry_file(const DiskFormat& format) {
    return !format.known_by_size;
}

std::string geometry_file_text(const DiskFormat& format) {
    return "# " + format.name + " disk images\n[::" + std::to_string(image_bytes(format)) +
           "]\ncyls = " + std::to_string(format.cylinders) +
           "\nheads = " + std::to_string(format.heads) +
           "\nsecs = " + std::to_string(format.sectors) +
           "\nbps = " + std::to_string(sector_bytes) + "\n";
}

} // namespace disks
