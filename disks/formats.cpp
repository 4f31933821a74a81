// SPDX-License-Identifier: GPL-3.0-or-later
// The formats' geometry and FAT12 layout. The standard sizes keep the values of the published
// BIOS parameter blocks (720k, 1.44m, 2.88m, and the 1.68m distribution format with 2 KiB
// clusters and 16 root entries); the others take mformat's own choice for their geometry (one
// sector a cluster, 224 root entries), which fsck.fat accepts.
#include "disks/formats.h"

namespace disks {

const std::vector<DiskFormat>& disk_formats() {
    static const std::vector<DiskFormat> formats = {
        {"720k", 80, 2, 9, 2, 112, 0xF9, 3, true},    {"1.44m", 80, 2, 18, 1, 224, 0xF0, 9, true},
        {"1.6m", 80, 2, 20, 1, 224, 0xF0, 10, false}, {"1.66m", 83, 2, 20, 1, 224, 0xF0, 10, false},
        {"1.68m", 80, 2, 21, 4, 16, 0xF0, 3, false},  {"1.72m", 82, 2, 21, 1, 224, 0xF0, 10, false},
        {"2.88m", 80, 2, 36, 2, 240, 0xF0, 9, true},
    };
    return formats;
}

const DiskFormat* find_disk_format(const std::string& name) {
    for (const DiskFormat& format : disk_formats()) {
        if (format.name == name)
            return &format;
    }
    return nullptr;
}

std::string disk_format_names() {
    std::string names;
    for (const DiskFormat& format : disk_formats())
        names += (names.empty() ? "" : ", ") + format.name;
    return names;
}

int64_t image_bytes(const DiskFormat& format) {
    return int64_t{format.cylinders} * format.heads * format.sectors * sector_bytes;
}

int64_t cluster_bytes(const DiskFormat& format) {
    return int64_t{format.cluster_sectors} * sector_bytes;
}

int64_t data_clusters(const DiskFormat& format) {
    const int64_t total = int64_t{format.cylinders} * format.heads * format.sectors;
    const int64_t root_sectors =
        (int64_t{format.root_entries} * 32 + sector_bytes - 1) / sector_bytes;
    const int64_t data_sectors = total - 1 - 2 * int64_t{format.fat_sectors} - root_sectors;
    return data_sectors / format.cluster_sectors;
}

int64_t free_bytes_when_empty(const DiskFormat& format) {
    return data_clusters(format) * cluster_bytes(format);
}

int64_t bytes_on_disk(const DiskFormat& format, int64_t size) {
    const int64_t cluster = cluster_bytes(format);
    return (size + cluster - 1) / cluster * cluster;
}

} // namespace disks
