// SPDX-License-Identifier: GPL-3.0-or-later
// The layout: an image goes whole onto the current disk when it fits there beside what that
// disk already holds; otherwise it starts a fresh disk and its pieces fill disks in order.
#include "disks/disk_plan.h"

#include <algorithm>

namespace disks {
namespace {

constexpr const char* INDEX_NAME = "MULTI-GD";

std::string base_name(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

int64_t disk_bytes(const DiskFormat& format, const std::vector<PlanFile>& files) {
    int64_t used = bytes_on_disk(format, index_bytes(files));
    for (const PlanFile& file : files)
        used += bytes_on_disk(format, file.size);
    return used;
}

// Whether files fit one disk: their clusters and the index's, and a root entry each.
bool fits(const DiskFormat& format, const std::vector<PlanFile>& files) {
    return static_cast<int64_t>(files.size()) + 1 <= format.root_entries &&
           disk_bytes(format, files) <= free_bytes_when_empty(format);
}

} // namespace

int64_t index_bytes(const std::vector<PlanFile>& files) {
    int64_t bytes = 0;
    for (const PlanFile& file : files) {
        if (file.name != INDEX_NAME)
            bytes += static_cast<int64_t>(base_name(file.name).size()) + 2;
    }
    return bytes;
}

std::string index_text(const std::vector<std::string>& names, bool sf_only) {
    std::vector<std::string> bases;
    for (const std::string& name : names) {
        const bool sf = name.size() >= 2 && (name[0] | 0x20) == 's' && (name[1] | 0x20) == 'f';
        if (name != INDEX_NAME && (!sf_only || sf))
            bases.push_back(base_name(name));
    }
    std::sort(bases.begin(), bases.end());
    std::string text;
    for (const std::string& base : bases)
        text += base + "\r\n";
    return text;
}

bool plan_disks(const DiskFormat& format, const std::vector<PlanImage>& images,
                std::vector<PlannedDisk>* disks, std::string* why) {
    disks->clear();
    for (const PlanImage& image : images) {
        for (const PlanFile& piece : image.pieces) {
            if (!fits(format, {piece})) {
                *why = piece.name + " of " + image.source + " (" + std::to_string(piece.size) +
                       " bytes) is larger than a " + format.name + " disk holds (" +
                       std::to_string(free_bytes_when_empty(format) - cluster_bytes(format)) +
                       " bytes beside its index)";
                return false;
            }
        }
    }
    for (const PlanImage& image : images) {
        if (!disks->empty()) {
            std::vector<PlanFile> together = disks->back().files;
            together.insert(together.end(), image.pieces.begin(), image.pieces.end());
            if (fits(format, together)) {
                disks->back().files = together;
                disks->back().bytes_used = disk_bytes(format, together);
                continue;
            }
        }
        bool fresh = true;
        for (const PlanFile& piece : image.pieces) {
            if (!fresh) {
                std::vector<PlanFile> more = disks->back().files;
                more.push_back(piece);
                if (fits(format, more)) {
                    disks->back().files = more;
                    disks->back().bytes_used = disk_bytes(format, more);
                    continue;
                }
            }
            disks->push_back(PlannedDisk{{piece}, disk_bytes(format, {piece})});
            fresh = false;
        }
    }
    return true;
}

} // namespace disks
