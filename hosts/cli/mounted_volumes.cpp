// SPDX-License-Identifier: GPL-3.0-or-later
// The mounts of this process read from /proc/self/mounts, the sizes of floppy-like volumes.
#include "hosts/cli/mounted_volumes.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// /proc/self/mounts writes blanks and backslashes in paths as octal escapes (\040).
std::string unescaped(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (std::all_of(digits.begin(), digits.end(),
                            [](char c) { return c >= '0' && c <= '7'; })) {
                out.push_back(static_cast<char>(std::stoi(digits, nullptr, 8)));
                i += 3;
                continue;
            }
        }
        out.push_back(field[i]);
    }
    return out;
}

int64_t volume_bytes(const std::string& point) {
    struct statvfs info {};
    if (::statvfs(point.c_str(), &info) != 0) {
        return 0;
    }
    return static_cast<int64_t>(info.f_blocks) * static_cast<int64_t>(info.f_frsize);
}

} // namespace

std::vector<MountedVolume> mounted_volumes() {
    std::ifstream mounts("/proc/self/mounts");
    std::vector<MountedVolume> volumes;
    std::string line;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        MountedVolume volume;
        if (!(fields >> volume.device >> volume.mount_point >> volume.file_system)) {
            continue;
        }
        volume.device = unescaped(volume.device);
        volume.mount_point = unescaped(volume.mount_point);
        // Asking every mount its size could wait on a network file system that went away.
        if (is_floppy_file_system(volume.file_system)) {
            volume.bytes_total = volume_bytes(volume.mount_point);
        }
        volumes.push_back(volume);
    }
    return volumes;
}
