// SPDX-License-Identifier: GPL-3.0-or-later
// The drive table: each DOS letter's host directory, current directory and removable mark.
#include <array>

#include "platform/ascii_case.h"
#include "platform/dos/drive_state.h"
#include "platform/dos/host_fs.h"
#include "platform/drives.h"

namespace {

// Index 0 stands for 'a'. An entry of drives counts only while present is true at the same index,
// and current is a lower-case letter, or 0 while there is no current drive.
struct DriveTable {
    bool ready = false;
    std::array<Drive, 26> drives;
    std::array<bool, 26> present{};
    char current = 0;
};

// Gives the table without setting it up, which drives_clear needs: through drive_table it would
// set off the defaults that call it.
DriveTable& drive_table_raw() {
    static DriveTable table;
    return table;
}

int index_of(char letter) {
    letter = ascii_lower(letter);
    if (letter < 'a' || letter > 'z')
        return -1;
    return letter - 'a';
}

DriveTable& drive_table() {
    DriveTable& t = drive_table_raw();
    // This does not recurse: drives_set_defaults begins with drives_clear, which sets ready, so
    // the nested calls of drive_table return at once.
    if (!t.ready) {
        drives_set_defaults();
        drives_choose_current(hostfs::current_dir());
    }
    return t;
}

// The names of an absolute path, without empty ones.
std::vector<std::string> split_host(const std::string& path) {
    std::vector<std::string> names;
    size_t start = 0;
    // Leading, doubled and trailing slashes yield empty stretches that are skipped, so "/" gives
    // no names and "/a//b/" gives "a" and "b".
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            names.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

} // namespace

// The pointer leads into the static table: a later drives_set or drives_remove of the letter
// changes what it shows.
Drive* drive_of(char letter) {
    const int i = index_of(letter);
    DriveTable& t = drive_table();
    return i >= 0 && t.present[i] ? &t.drives[i] : nullptr;
}

char drive_current() {
    return drive_table().current;
}

bool drive_make_current(char letter) {
    if (drive_of(letter) == nullptr)
        return false;
    drive_table().current = static_cast<char>('a' + index_of(letter));
    return true;
}

std::string drive_host_path(const Drive& drive, const std::vector<std::string>& names) {
    std::string path = drive.host_dir;
    for (const std::string& name : names) {
        // A root of "/" already ends in the separator: "/" with "home" gives "/home", not
        // "//home".
        if (path.empty() || path.back() != '/')
            path += '/';
        path += name;
    }
    return path;
}

bool drives_set(char letter, const std::string& host_dir) {
    const int i = index_of(letter);
    hostfs::Status st;
    if (i < 0 || !hostfs::status(host_dir, &st) || !st.directory)
        return false;
    const std::string canonical = hostfs::canonical(host_dir);
    if (canonical.empty())
        return false;
    DriveTable& t = drive_table();
    // Setting a letter again starts it afresh: its current directory is the root and the removable
    // answer is asked anew.
    t.drives[i] = Drive{canonical, {}, std::nullopt};
    t.present[i] = true;
    if (t.current == 0)
        t.current = static_cast<char>('a' + i);
    return true;
}

void drives_mark_removable(char letter, bool removable) {
    Drive* drive = drive_of(letter);
    if (drive != nullptr)
        drive->removable = removable;
}

bool drive_removable(const Drive& drive) {
    // The host is asked once per drive; a value from drives_mark_removable is already set here and
    // so takes precedence.
    if (!drive.removable.has_value())
        drive.removable = hostfs::on_removable_medium(drive.host_dir);
    return *drive.removable;
}

bool drives_removable(char letter) {
    const Drive* drive = drive_of(letter);
    return drive != nullptr && drive_removable(*drive);
}

void drives_remove(char letter) {
    const int i = index_of(letter);
    DriveTable& t = drive_table();
    if (i < 0 || !t.present[i])
        return;
    t.present[i] = false;
    t.drives[i] = Drive{};
    if (t.current != 'a' + i)
        return;
    // The current drive went away: the first drive left takes its place.
    t.current = 0;
    for (int j = 0; j < 26 && t.current == 0; ++j) {
        if (t.present[j])
            t.current = static_cast<char>('a' + j);
    }
}

void drives_clear() {
    DriveTable& t = drive_table_raw();
    t = DriveTable{};
    // Marked ready although empty, otherwise the next use would bring the defaults back.
    t.ready = true;
}

void drives_set_defaults() {
    drives_clear();
    drives_set('c', "/");
}

std::string drives_host_dir(char letter) {
    const Drive* drive = drive_of(letter);
    return drive != nullptr ? drive->host_dir : "";
}

std::string drives_letters() {
    std::string letters;
    DriveTable& t = drive_table();
    for (int i = 0; i < 26; ++i) {
        if (t.present[i])
            letters += static_cast<char>('a' + i);
    }
    return letters;
}

// The drive with the deepest root that contains the directory wins. With c: at "/" and d: at
// "/home/user", "/home/user/games" makes d: current, with "games" as its current directory.
void drives_choose_current(const std::string& host_cwd) {
    std::string where = hostfs::canonical(host_cwd);
    if (where.empty())
        where = host_cwd;
    const std::vector<std::string> cwd = split_host(where);
    DriveTable& t = drive_table();
    int best = -1;
    size_t best_length = 0;
    for (int i = 0; i < 26; ++i) {
        if (!t.present[i])
            continue;
        const std::vector<std::string> root = split_host(t.drives[i].host_dir);
        // The size test comes first because std::equal would read past the end of a shorter cwd.
        // Whole names are compared, so "/home/us" does not contain "/home/user".
        const bool prefix =
            root.size() <= cwd.size() && std::equal(root.begin(), root.end(), cwd.begin());
        // A root of "/" has no names and could never exceed a best_length of 0, hence the test of
        // best. Of equal roots the earlier letter stays.
        if (prefix && (best < 0 || root.size() > best_length)) {
            best = i;
            best_length = root.size();
        }
    }
    // No drive contains the directory: the current drive stays as it was.
    if (best < 0)
        return;
    t.current = static_cast<char>('a' + best);
    t.drives[best].cwd.assign(cwd.begin() + static_cast<long>(best_length), cwd.end());
}
