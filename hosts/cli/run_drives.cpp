// SPDX-License-Identifier: GPL-3.0-or-later
// The run's drive letters: the desktop's table, then a letter for every directory a job uses.
#include "hosts/cli/run_drives.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "hosts/cli/mounted_volumes.h"
#include "platform/ascii_case.h"
#include "platform/desktop_drives.h"
#include "platform/drives.h"
#include "platform/host_services.h"

namespace {

// The program keeps at most 29 characters of a typed target path.
constexpr std::size_t TARGET_PATH_LIMIT = 29;

struct Given {
    char letter;
    long last_use;
};

// free_letters stays as run_drives_setup left it; a letter handed out is not taken off it but
// found in given. clock is a counter that touch raises each time, not a time of day, so no two
// entries share a last_use.
struct RunDrives {
    std::string free_letters; // letters no drive had when the run started
    std::vector<Given> given; // letters handed out by run_drive_for
    long clock = 0;
};

RunDrives& state() {
    static RunDrives drives;
    return drives;
}

void touch(char letter) {
    RunDrives& s = state();
    for (Given& g : s.given) {
        if (g.letter == letter) {
            g.last_use = ++s.clock;
            return;
        }
    }
    s.given.push_back({letter, ++s.clock});
}

} // namespace

// The order matters: the desktop's drives, then those of --drive, and only then the free letters,
// so that no letter already mapped counts as free. A drive that cannot be set is reported and the
// run goes on.
void run_drives_setup(std::ostream& problems, const std::vector<std::string>& given) {
    set_up_desktop_drives(mounted_volumes(), drives_file_path(), "kestrova-cli", problems);
    for (const std::string& drive : given) {
        std::string why;
        if (!set_command_line_drive(drive, &why)) {
            problems << "kestrova-cli: --drive " << drive << ": " << why << " (skipped)\n";
        }
    }

    RunDrives& s = state();
    s = RunDrives{};
    const std::string present = drives_letters();
    // Starts at d, so a, b and c are never handed out as free, even when unmapped. With "acdf"
    // present the list begins e, g, h.
    for (char letter = 'd'; letter <= 'z'; ++letter) {
        if (present.find(letter) == std::string::npos) {
            s.free_letters.push_back(letter);
        }
    }
}

// Tries three sources in turn: a drive already rooted at dir, a free letter, then the least
// recently used one. Taking over a letter maps it to another directory, so a caller must pass in
// keep the letters whose paths it still needs.
char run_drive_for(const std::string& dir, const std::string& keep) {
    for (const char letter : drives_letters()) {
        // A plain comparison of text, hence the need for a canonical dir: another spelling of the
        // same directory would use up a second letter.
        if (drives_host_dir(letter) == dir) {
            touch(letter);
            return letter;
        }
    }
    RunDrives& s = state();
    char letter = 0;
    for (const char candidate : s.free_letters) {
        const bool taken = std::any_of(s.given.begin(), s.given.end(), [candidate](const Given& g) {
            return g.letter == candidate;
        });
        if (!taken) {
            letter = candidate;
            break;
        }
    }
    if (letter == 0) {
        const Given* oldest = nullptr;
        for (const Given& g : s.given) {
            const bool busy =
                g.letter == drive_current() || keep.find(g.letter) != std::string::npos;
            // With last uses e=4, f=2 and g=7 and f in keep, e is taken: f is older but busy.
            if (!busy && (oldest == nullptr || g.last_use < oldest->last_use)) {
                oldest = &g;
            }
        }
        if (oldest == nullptr) {
            return 0;
        }
        letter = oldest->letter;
    }
    // Touched only after the mapping succeeds, so a letter that could not be set is not recorded
    // as just used.
    if (!drives_set(letter, dir)) {
        return 0;
    }
    touch(letter);
    return letter;
}

std::string run_drive_named(const std::string& text) {
    // The size is tested first, so text[1] and text[2] exist when read. Setting bit 0x20 folds
    // case: 'C' (0x43) becomes 'c' (0x63). "C:" and "c:/" pass, "C:\X" does not.
    const bool form =
        (text.size() == 2 || (text.size() == 3 && (text[2] == '\\' || text[2] == '/'))) &&
        text[1] == ':' && ((text[0] | 0x20) >= 'a' && (text[0] | 0x20) <= 'z');
    return form ? drives_host_dir(text[0]) : "";
}

bool run_floppy_target(const std::string& dir, std::string* path) {
    for (const char letter : {'a', 'b'}) {
        const std::string root = drives_host_dir(letter);
        if (root.empty()) {
            continue;
        }
        // Worked out from the text alone. With the root /mnt/fd, /mnt/fd/SUB gives "SUB", the root
        // itself gives ".", and /mnt/x gives "../x", which is outside.
        const std::filesystem::path relative = std::filesystem::path(dir).lexically_relative(root);
        if (relative.empty() || *relative.begin() == "..") {
            continue;
        }
        // Built with a backslash after each part, which counts towards the limit: three
        // directories with 8-character names make 3 + 3 * 9 = 30, one too many, so path becomes
        // "".
        std::string text = std::string(1, ascii_upper(letter)) + ":\\";
        std::string host_dir = root;
        for (const std::filesystem::path& part : relative) {
            if (part == ".") {
                continue;
            }
            // A DOS name is looked up within its own directory, so host_dir must go down one level
            // with each part.
            const std::string dos = dos_name_in(host_dir, part.string());
            if (dos.empty()) {
                *path = "";
                return true;
            }
            text += dos + "\\";
            host_dir = host_child(host_dir, part.string());
        }
        *path = text.size() <= TARGET_PATH_LIMIT ? text : "";
        return true;
    }
    return false;
}
