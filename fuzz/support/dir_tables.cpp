// SPDX-License-Identifier: GPL-3.0-or-later
// The check that every directory table of the DOS layer names the entries a fresh scan would.
#include "fuzz/support/dir_tables.h"

#include <chrono>
#include <vector>

#include "platform/dos/dir_table.h"

namespace {

// Compares the directory tables that the DOS layer keeps with new scans of the same directories.
// settle_dirs goes before a run and table_differs_from_scan after it. Both take their directories
// from dirs_below, which lists root first, leaves out symlinked directories and returns what it
// has so far if the walk fails. Tables are compared as names_of lists in by_dos_name order, so a
// changed order counts as a difference too.
std::vector<std::filesystem::path> dirs_below(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> dirs = {root};
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_directory(error) && !it->is_symlink(error)) {
            dirs.push_back(it->path());
        }
    }
    return dirs;
}

struct Named {
    std::string host;
    std::string dos;
    bool directory;
    bool operator==(const Named&) const = default;
};

// Copies the strings, so the list holds no pointers into the table.
std::vector<Named> names_of(const DirTable& table) {
    std::vector<Named> names;
    for (const DirEntry* entry : table.by_dos_name()) {
        names.push_back({entry->host, entry->dos, entry->directory});
    }
    return names;
}

} // namespace

void settle_dirs(const std::filesystem::path& root) {
    const auto an_hour_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const std::filesystem::path& dir : dirs_below(root)) {
        std::error_code error;
        // A directory whose time cannot be set keeps the time it has.
        std::filesystem::last_write_time(dir, an_hour_ago, error);
    }
}

std::string table_differs_from_scan(const std::filesystem::path& root) {
    for (const std::filesystem::path& dir : dirs_below(root)) {
        DirTable* kept_table = dir_table(dir.string());
        if (kept_table == nullptr) {
            continue; // the layer cannot read it: nothing kept to compare
        }
        // Taken before the second dir_table call, which may rebuild the table that kept_table
        // points to.
        const std::vector<Named> kept = names_of(*kept_table);
        // Long settled, but not at the time the layer remembers: it must scan again.
        std::error_code error;
        // settle_dirs dates a directory one hour back, so two hours back is a different time even
        // if nothing has touched it since.
        std::filesystem::last_write_time(
            dir, std::filesystem::file_time_type::clock::now() - std::chrono::hours(2), error);
        const DirTable* scanned_table = dir_table(dir.string());
        if (scanned_table == nullptr) {
            return dir.string() + ": kept, but cannot be scanned again";
        }
        const std::vector<Named> scanned = names_of(*scanned_table);
        // The directory flag counts here but is not printed: if both lists read alike, that flag
        // differs.
        if (kept != scanned) {
            std::string why = dir.string() + ": kept";
            for (const Named& n : kept) {
                why += " " + n.host + "=" + n.dos;
            }
            why += "; scanned";
            for (const Named& n : scanned) {
                why += " " + n.host + "=" + n.dos;
            }
            return why;
        }
    }
    return "";
}
