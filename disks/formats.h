// SPDX-License-Identifier: GPL-3.0-or-later
// The floppy formats that copiers and their drives read, with the FAT12 layout each is given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace disks {

struct DiskFormat {
    std::string name; // as the command line takes it: "1.44m"
    int cylinders = 0;
    int heads = 0;
    int sectors = 0; // per track, of 512 bytes
    int cluster_sectors = 0;
    int root_entries = 0;
    uint8_t media = 0;   // media descriptor byte
    int fat_sectors = 0; // sectors of one FAT copy
    // An emulator tells these from the image's size alone; the others need a geometry file.
    bool known_by_size = false;
};

inline constexpr int sector_bytes = 512;

const std::vector<DiskFormat>& disk_formats();
// nullptr for a name that is none of them.
const DiskFormat* find_disk_format(const std::string& name);
// "720k, 1.44m, ..." for messages.
std::string disk_format_names();

int64_t image_bytes(const DiskFormat& format);
int64_t cluster_bytes(const DiskFormat& format);
// The clusters a file system of this format holds for file data.
int64_t data_clusters(const DiskFormat& format);
// The bytes of file data an empty disk takes, counted in whole clusters.
int64_t free_bytes_when_empty(const DiskFormat& format);
// The bytes a file of size takes on the disk: whole clusters.
int64_t bytes_on_disk(const DiskFormat& format, int64_t size);

} // namespace disks
