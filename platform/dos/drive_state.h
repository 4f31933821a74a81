// SPDX-License-Identifier: GPL-3.0-or-later
// The drives as the DOS services see them: each drive's host directory and its own current
// directory, kept as host names below the drive's root.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/host_services.h"

struct Drive {
    std::string host_dir;         // canonical, absolute
    std::vector<std::string> cwd; // host names below host_dir
    // Outputs reach the device before they count as written. Asked of the host when first
    // needed: most runs never write to most drives.
    mutable std::optional<bool> removable;
};

// Whether the drive's medium can be taken out (a USB stick, a card, a floppy).
bool drive_removable(const Drive& drive);

// nullptr when the letter (either case) has no drive. The first use of the drives, when nobody
// set them up, gives the defaults with the current drive chosen from the process's directory.
Drive* drive_of(char letter);
bool drive_make_current(char letter);
// The host path of a place on a drive.
std::string drive_host_path(const Drive& drive, const std::vector<std::string>& names);
