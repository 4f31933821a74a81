// SPDX-License-Identifier: GPL-3.0-or-later
// The geometry file that USB floppy emulators read beside the images (IMG.CFG): for a disk
// size the emulator cannot place by itself, a [::SIZE] section with cylinders, heads and
// sectors of 512 bytes.
#pragma once

#include <string>

#include "disks/formats.h"

namespace disks {

// Whether images of this format need the geometry file.
bool needs_geometry_file(const DiskFormat& format);
// The file's text for images of one format.
std::string geometry_file_text(const DiskFormat& format);

} // namespace disks
