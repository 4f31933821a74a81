// The drives of the desktop program: c: is /, a: and b: are the floppy media mounted at
// start, and the drives file of the user's configuration adds or replaces letters.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

struct MountedVolume {
    std::string device;
    std::string mount_point;
    std::string file_system;
    int64_t bytes_total = 0;
};

// The mount points of the volumes that are floppy media, in the order they get a: and b:
// (a floppy device first, then small FAT volumes such as a USB floppy drive's).
std::vector<std::string> floppy_mount_points(const std::vector<MountedVolume>& volumes);
// The volumes mounted now.
std::vector<MountedVolume> mounted_volumes();
// $XDG_CONFIG_HOME/kestrova/drives, or ~/.config/kestrova/drives; "" without either.
std::string drives_file_path();
// Sets the drive table as above and makes current the drive of start_dir (empty: the working
// directory). What cannot be used is described on problems, a line each, and skipped.
void set_up_desktop_drives(const std::vector<MountedVolume>& volumes,
                           const std::string& drives_file, std::ostream& problems,
                           const std::string& start_dir = "");
