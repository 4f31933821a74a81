// SPDX-License-Identifier: GPL-3.0-or-later
// The volumes mounted now, as Qt's storage information sees them, for the desktop's drive
// table (platform/desktop_drives.h).
#pragma once

#include <vector>

#include "platform/desktop_drives.h"

// The volumes mounted now that can be read.
std::vector<MountedVolume> mounted_volumes();
