// SPDX-License-Identifier: GPL-3.0-or-later
// The target path in front of every output's bare name, and whether it is on a floppy drive.
#include "engine/target_path.h"

std::string full_target_name(const std::string& target_path, std::string_view name) {
    return target_path + std::string(name);
}

bool is_floppy_target_path(const std::string& path) {
    if (path.size() < 2 || path[1] != ':') {
        return false;
    }
    const char drive = path[0];
    return drive == 'a' || drive == 'A' || drive == 'b' || drive == 'B';
}
