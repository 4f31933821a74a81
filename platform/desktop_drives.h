// SPDX-License-Identifier: GPL-3.0-or-later
// The drive table a desktop program starts with: c: is /, a: and b: are the floppy media
// mounted at start, and the drives file of the user's configuration adds or replaces letters.
// Each host lists the mounted volumes its own way; which of them are floppy media, and how the
// table is set up from them and the drives file, is decided here for every host.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

struct MountedVolume {
    std::string device;
    std::string mount_point;
    std::string file_system;
    int64_t bytes_total = 0; // 0 when unknown
};

// The file systems a floppy medium is formatted with. A volume of any other file system is a
// floppy only by its device, so a host need not ask its size.
bool is_floppy_file_system(const std::string& file_system);
// The mount points of the volumes that are floppy media, in the order they get a: and b:
// (a floppy device first, then small FAT volumes such as a USB floppy drive's), at most two.
std::vector<std::string> floppy_mount_points(const std::vector<MountedVolume>& volumes);
// $XDG_CONFIG_HOME/kestrova/drives, or ~/.config/kestrova/drives; "" without either.
std::string drives_file_path();
// A drive given on a command line, "L=DIR" or "L=IMAGE" (a FAT floppy disk image file). False
// with why when it cannot be used; a letter given an unusable image then has no drive.
bool set_command_line_drive(const std::string& assignment, std::string* why);
// Sets the drive table as above and makes current the drive of start_dir (empty: the working
// directory). What cannot be used is described on problems, a line each starting with
// "program: ", and skipped.
void set_up_desktop_drives(const std::vector<MountedVolume>& volumes,
                           const std::string& drives_file, const std::string& program,
                           std::ostream& problems, const std::string& start_dir = "");
