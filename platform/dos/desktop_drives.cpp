// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's drive table: which mounted volumes become a: and b:, where the user's drives
// file is, and how vanished media and unusable lines are dealt with (a message and a skipped
// entry, the rest still used).
#include "platform/desktop_drives.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/drives.h"

namespace {

// The largest floppy medium: 2.88 MB.
constexpr int64_t LARGEST_FLOPPY = 2949120;

// Searching backwards from position 0 can match only at the start, so this is a plain prefix test:
// "/dev/fd0" passes, "/mnt/dev/fd0" does not.
bool is_floppy_device(const std::string& device) {
    return device.rfind("/dev/fd", 0) == 0;
}

// The size decides as well as the file system: a vfat volume of 4 GB is over the limit and takes
// no floppy letter, and neither does one whose total is 0 or negative.
bool is_floppy_sized_fat(const MountedVolume& volume) {
    return is_floppy_file_system(volume.file_system) && volume.bytes_total > 0 &&
           volume.bytes_total <= LARGEST_FLOPPY;
}

} // namespace

bool is_floppy_file_system(const std::string& file_system) {
    return file_system == "vfat" || file_system == "msdos" || file_system == "fat" ||
           file_system == "fat12";
}

// Volumes on a floppy device come first, by device name, then small FAT volumes in the order
// given. With a small FAT /dev/sdb1, /dev/fd1 and /dev/fd0 listed, the result is the mount points
// of fd0 and fd1, and sdb1 is left out.
std::vector<std::string> floppy_mount_points(const std::vector<MountedVolume>& volumes) {
    std::vector<const MountedVolume*> devices;
    std::vector<const MountedVolume*> small_fat;
    for (const MountedVolume& volume : volumes) {
        if (is_floppy_device(volume.device)) {
            devices.push_back(&volume);
        } else if (is_floppy_sized_fat(volume)) {
            small_fat.push_back(&volume);
        }
    }
    std::stable_sort(
        devices.begin(), devices.end(),
        [](const MountedVolume* a, const MountedVolume* b) { return a->device < b->device; });
    std::vector<std::string> mount_points;
    for (const auto* group : {&devices, &small_fat}) {
        for (const MountedVolume* volume : *group) {
            // The caller turns positions into letters, so a third entry would become c:.
            if (mount_points.size() < 2) {
                mount_points.push_back(volume->mount_point);
            }
        }
    }
    return mount_points;
}

// A relative path in either variable counts as unset. An empty result means there is no drives
// file, which set_up_desktop_drives accepts.
std::string drives_file_path() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') {
        return std::string(config) + "/kestrova/drives";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.config/kestrova/drives";
    }
    return "";
}

bool set_command_line_drive(const std::string& assignment, std::string* why) {
    // The length is tested first, so the indexing stays in range; "c=" is refused for its empty
    // path.
    const bool letter_ok = assignment.size() >= 3 && assignment[1] == '=' &&
                           ((assignment[0] >= 'a' && assignment[0] <= 'z') ||
                            (assignment[0] >= 'A' && assignment[0] <= 'Z'));
    if (!letter_ok) {
        *why = "expected L=DIR or L=IMAGE, got \"" + assignment + "\"";
        return false;
    }
    const std::string path = assignment.substr(2);
    std::error_code error;
    // With an error code, a path that cannot be examined gives false instead of throwing, and is
    // then tried as an image.
    if (!std::filesystem::is_directory(path, error))
        return drives_set_image(assignment[0], path, why);
    if (!drives_set(assignment[0], path)) {
        *why = "\"" + path + "\" is not a readable directory";
        return false;
    }
    return true;
}

void set_up_desktop_drives(const std::vector<MountedVolume>& volumes,
                           const std::string& drives_file, const std::string& program,
                           std::ostream& problems, const std::string& start_dir) {
    drives_set_defaults();
    const std::vector<std::string> floppies = floppy_mount_points(volumes);
    for (std::size_t i = 0; i < floppies.size(); ++i) {
        // The letter follows the position, not the successes: when the first floppy fails, the
        // second is still b:.
        const char letter = static_cast<char>('a' + i);
        if (drives_set(letter, floppies[i])) {
            drives_mark_removable(letter, true);
        } else {
            problems << program << ": the floppy at " << floppies[i] << " cannot be read; no drive "
                     << letter << ":\n";
        }
    }
    std::error_code error;
    if (!drives_file.empty() && std::filesystem::exists(drives_file, error)) {
        std::vector<std::string> lines;
        if (!drives_load_file(drives_file, &lines)) {
            // After a failed load the last line serves as the reason; the list is then emptied so
            // that none is also reported as skipped.
            const std::string why = lines.empty() ? std::string("unreadable") : lines.back();
            problems << program << ": cannot read " << drives_file << " (" << why
                     << "); its drives are left out\n";
            lines.clear();
        }
        for (const std::string& line : lines) {
            problems << program << ": " << line << " (skipped)\n";
        }
    }
    if (!start_dir.empty()) {
        drives_choose_current(start_dir);
        return;
    }
    const std::filesystem::path cwd = std::filesystem::current_path(error);
    // A successful call clears the error code, so a failure left by the exists test above cannot
    // force "/" here.
    drives_choose_current(error ? std::string("/") : cwd.string());
}
