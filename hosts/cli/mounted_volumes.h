// SPDX-License-Identifier: GPL-3.0-or-later
// The volumes mounted now, found without any toolkit: /proc/self/mounts, and the size of each
// volume whose file system a floppy can have, for the desktop's drive table
// (platform/desktop_drives.h).
#pragma once

#include <vector>

#include "platform/desktop_drives.h"

// Every mount of this process; bytes_total is known only for floppy file systems.
std::vector<MountedVolume> mounted_volumes();
