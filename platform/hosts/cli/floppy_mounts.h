// The floppy media mounted now, found without any toolkit: /proc/self/mounts and the size of
// each FAT volume.
#pragma once

#include <string>
#include <vector>

// Mount points in the order they get a: and b: (a floppy device first, then FAT volumes of
// floppy size such as a USB floppy drive's), at most two.
std::vector<std::string> floppy_mount_points();
