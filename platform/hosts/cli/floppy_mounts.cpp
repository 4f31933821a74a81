/*
 * Reads the kernel's mount table line by line and picks out at most two mount points that can
 * serve as floppy drives. Entries on a /dev/fd device are taken by name alone, while FAT file
 * systems must also pass a size check through statvfs. The two kinds are gathered apart, so that
 * floppy devices come first wherever they stand in the table.
 */
#include "platform/hosts/cli/floppy_mounts.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace {

// The largest floppy medium: 2.88 MB.
constexpr int64_t LARGEST_FLOPPY = 2949120;

struct Mount {
    std::string device;
    std::string point;
    std::string type;
};

// /proc/self/mounts writes blanks and backslashes in paths as octal escapes (\040).
std::string unescaped(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (std::all_of(digits.begin(), digits.end(),
                            [](char c) { return c >= '0' && c <= '7'; })) {
                // For "\040" the octal digits give 32, a blank. i then rests on the last digit and
                // the loop's own step moves past it.
                out.push_back(static_cast<char>(std::stoi(digits, nullptr, 8)));
                i += 3;
                continue;
            }
        }
        out.push_back(field[i]);
    }
    return out;
}

bool is_fat(const std::string& type) {
    return type == "vfat" || type == "msdos" || type == "fat" || type == "fat12";
}

int64_t volume_bytes(const std::string& point) {
    struct statvfs info {};
    // A volume that cannot be queried counts as 0 bytes, which the caller's bytes > 0 test turns
    // down.
    if (::statvfs(point.c_str(), &info) != 0) {
        return 0;
    }
    return static_cast<int64_t>(info.f_blocks) * static_cast<int64_t>(info.f_frsize);
}

} // namespace

std::vector<std::string> floppy_mount_points() {
    std::ifstream mounts("/proc/self/mounts");
    std::vector<Mount> devices;
    std::vector<Mount> small_fat;
    std::string line;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        Mount m;
        if (!(fields >> m.device >> m.point >> m.type)) {
            continue;
        }
        // Decoded only after the split: a blank restored earlier would cut the path in two.
        m.device = unescaped(m.device);
        m.point = unescaped(m.point);
        if (m.device.rfind("/dev/fd", 0) == 0) {
            devices.push_back(m);
        } else if (is_fat(m.type)) {
            const int64_t bytes = volume_bytes(m.point);
            if (bytes > 0 && bytes <= LARGEST_FLOPPY) {
                small_fat.push_back(m);
            }
        }
    }
    // Puts /dev/fd0 before /dev/fd1; one device mounted twice keeps its table order.
    std::stable_sort(devices.begin(), devices.end(),
                     [](const Mount& a, const Mount& b) { return a.device < b.device; });
    std::vector<std::string> points;
    for (const auto* group : {&devices, &small_fat}) {
        for (const Mount& m : *group) {
            if (points.size() < 2) {
                points.push_back(m.point);
            }
        }
    }
    return points;
}
