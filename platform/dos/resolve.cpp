// SPDX-License-Identifier: GPL-3.0-or-later
// From DOS names to host paths: drive letters, separators, "." and "..", names without case.
#include "platform/dos/resolve.h"

#include <cerrno>
#include <cstring>

#include "platform/ascii_case.h"
#include "platform/dos/dir_table.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/host_fs.h"

static bool is_separator(char c) {
    return c == '\\' || c == '/';
}

static bool is_drive_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

static std::vector<std::string> split_dos(const std::string& text) {
    std::vector<std::string> names;
    std::string name;
    for (char c : text) {
        if (is_separator(c)) {
            if (!name.empty())
                names.push_back(name);
            name.clear();
        } else {
            name += c;
        }
    }
    if (!name.empty())
        names.push_back(name);
    return names;
}

bool dos_resolve(const char* name, bool leaf_allowed, DosPlace* place) {
    if (name == nullptr) {
        errno = EINVAL;
        return false;
    }
    const size_t length = std::strlen(name);
    if (length > dos_name_limit) {
        errno = ENAMETOOLONG;
        return false;
    }
    if (length == 0) {
        errno = ENOENT;
        return false;
    }
    std::string rest = name;
    char letter = drive_current();
    if (length >= 2 && name[1] == ':' && is_drive_letter(name[0])) {
        letter = ascii_lower(name[0]);
        rest = rest.substr(2);
    }
    const Drive* drive = letter != 0 ? drive_of(letter) : nullptr;
    if (drive == nullptr) {
        errno = ENOENT;
        return false;
    }
    place->drive = letter;
    place->root = drive;
    place->dirs =
        (!rest.empty() && is_separator(rest[0])) ? std::vector<std::string>{} : drive->cwd;
    place->leaf.clear();

    std::vector<std::string> names = split_dos(rest);
    const bool names_dir = rest.empty() || is_separator(rest.back()) || names.empty() ||
                           names.back() == "." || names.back() == "..";
    if (leaf_allowed && !names_dir) {
        place->leaf = names.back();
        names.pop_back();
    }
    for (const std::string& part : names) {
        if (part == ".")
            continue;
        if (part == "..") {
            if (!place->dirs.empty())
                place->dirs.pop_back();
            continue;
        }
        const DirTable* table = dir_table(dos_host_dir(*place));
        if (table == nullptr)
            return false;
        // A directory is named as DOS can name it: by its 8.3 name (as the list shows it), or
        // by a host name that is itself a valid 8.3 name. "x[y" or "a b" reach nothing, though
        // a host directory may have that name: the list shows it only under its alias.
        const DirEntry* entry = table->find(part);
        if (entry != nullptr && entry->dos != dos_upper(part) && !dos_valid_83(part))
            entry = nullptr;
        if (entry == nullptr || !entry->directory) {
            errno = ENOENT;
            return false;
        }
        place->dirs.push_back(entry->host);
    }
    return true;
}

std::string dos_host_dir(const DosPlace& place) {
    return drive_host_path(*place.root, place.dirs);
}

bool dos_existing(const char* name, std::string* host_path, std::string* host_dir,
                  std::string* host_name, bool* directory) {
    DosPlace place;
    if (!dos_resolve(name, true, &place))
        return false;
    if (place.leaf.empty()) {
        errno = EISDIR;
        return false;
    }
    const std::string dir = dos_host_dir(place);
    const DirTable* table = dir_table(dir);
    if (table == nullptr)
        return false;
    const DirEntry* entry = table->find(place.leaf);
    if (entry == nullptr) {
        errno = ENOENT;
        return false;
    }
    *host_path = host_child(dir, entry->host);
    if (host_dir != nullptr)
        *host_dir = dir;
    if (host_name != nullptr)
        *host_name = entry->host;
    if (directory != nullptr)
        *directory = entry->directory;
    return true;
}

std::string host_child(const std::string& host_dir, const std::string& name) {
    return host_dir == "/" ? "/" + name : host_dir + "/" + name;
}

std::string dos_name_in(const std::string& host_dir, const std::string& host) {
    const DirTable* table = dir_table(host_dir);
    const DirEntry* entry = table != nullptr ? table->find_host(host) : nullptr;
    return entry != nullptr ? entry->dos : "";
}

bool dos_listing(const std::string& host_dir, std::vector<ListedName>* out) {
    const DirTable* table = dir_table(host_dir);
    if (table == nullptr)
        return false;
    out->clear();
    for (const DirEntry* entry : table->by_dos_name()) {
        if (!entry->removed)
            out->push_back(ListedName{entry->host, entry->dos, entry->directory});
    }
    return true;
}

std::string dos_dir_text(char drive, const std::vector<std::string>& dirs) {
    std::string text = dos_upper(std::string(1, drive)) + ":\\";
    const Drive* root = drive_of(drive);
    if (root == nullptr)
        return text;
    // A directory that can be reached is listed in each directory above it: the names given
    // there so far tell most of the path without reading those directories again (a busy
    // one such as /tmp changes all the time, and is long to read).
    hostfs::Status st;
    const bool present =
        !dirs.empty() && hostfs::status(drive_host_path(*root, dirs), &st) && st.directory;
    std::vector<std::string> above;
    for (size_t i = 0; i < dirs.size(); ++i) {
        const std::string parent = drive_host_path(*root, above);
        std::string dos = dir_settled_name(parent, dirs[i], present);
        if (dos.empty())
            dos = dos_name_in(parent, dirs[i]);
        // A directory that vanished under us still shows by a name of its own.
        if (dos.empty())
            dos = dos_valid_83(dirs[i]) ? dos_upper(dirs[i]) : dos_alias(dos_alias_key(dirs[i]), 1);
        text += (i > 0 ? "\\" : "") + dos;
        above.push_back(dirs[i]);
    }
    return text;
}
