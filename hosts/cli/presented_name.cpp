// SPDX-License-Identifier: GPL-3.0-or-later
// --name: private directories of links that show a source and its pieces under another name.
#include "hosts/cli/presented_name.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "hosts/cli/signal_cleanup.h"
#include "platform/host_services.h"

namespace {

namespace fs = std::filesystem;

// Each directory made, with its slot for removal on a signal.
std::vector<std::pair<std::string, int>>& made() {
    static std::vector<std::pair<std::string, int>> dirs;
    return dirs;
}

// "GAME.SMC" into "GAME" and "SMC"; no extension when there is no dot after the first
// character.
void split_dos(const std::string& dos, std::string* base, std::string* extension) {
    const std::size_t dot = dos.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        *base = dos;
        extension->clear();
        return;
    }
    *base = dos.substr(0, dot);
    *extension = dos.substr(dot + 1);
}

// Another file whose base differs from base in its last character alone, with the same
// extension, such as GAMEB.078 beside GAMEA.078: the next piece of an image whose pieces are
// told apart inside the base name, which NAME would replace.
bool base_sibling(const std::string& base, const std::string& extension,
                  const std::string& other_base, const std::string& other_extension) {
    return other_extension == extension && other_base.size() == base.size() && base.size() > 1 &&
           other_base != base &&
           other_base.compare(0, base.size() - 1, base, 0, base.size() - 1) == 0;
}

} // namespace

namespace {

// A private directory for links, made and registered for removal on a signal.
bool make_link_dir(std::string* dir, std::string* why) {
    std::error_code error;
    const fs::path temp = fs::temp_directory_path(error);
    std::string pattern = (error ? fs::path("/tmp") : temp).string() + "/kestrova-cli.XXXXXX";
    const SignalsHeld held; // made and registered for removal, or neither
    if (::mkdtemp(pattern.data()) == nullptr) {
        *why = "cannot make a directory for links in " + temp.string();
        return false;
    }
    made().push_back({pattern, cleanup_register(pattern)});
    *dir = pattern;
    return true;
}

} // namespace

bool present_as(const std::string& source_dir, const std::vector<std::string>& hosts,
                const std::vector<std::string>& names, std::string* dir, std::string* why) {
    if (!make_link_dir(dir, why)) {
        return false;
    }
    for (std::size_t i = 0; i < hosts.size() && i < names.size(); ++i) {
        std::error_code error;
        fs::create_symlink(host_child(source_dir, hosts[i]), fs::path(*dir) / names[i], error);
        if (error) {
            *why = "cannot present " + hosts[i] + " as " + names[i] + ": " + error.message();
            return false;
        }
    }
    return true;
}

bool present_under_name(const std::string& source_dir, const std::string& source_host_name,
                        const std::string& source_dos_name, const std::string& name,
                        std::string* dir, std::string* host_name, std::string* why) {
    std::error_code error;
    const fs::path temp = fs::temp_directory_path(error);
    std::string pattern = (error ? fs::path("/tmp") : temp).string() + "/kestrova-cli.XXXXXX";
    {
        const SignalsHeld held; // made and registered for removal, or neither
        if (::mkdtemp(pattern.data()) == nullptr) {
            *why = "cannot make a directory for --name in " + temp.string();
            return false;
        }
        made().push_back({pattern, cleanup_register(pattern)});
    }
    *dir = pattern;

    if (source_dos_name.empty()) {
        std::string base;
        std::string extension;
        split_dos(source_host_name, &base, &extension);
        const bool usable = !extension.empty() && extension.size() <= 3 &&
                            std::all_of(extension.begin(), extension.end(), [](char c) {
                                return dos_name_char(static_cast<unsigned char>(c));
                            });
        *host_name = usable ? name + "." + extension : name;
        fs::create_symlink(host_child(source_dir, source_host_name), fs::path(pattern) / *host_name,
                           error);
        if (error) {
            *why =
                "cannot present " + source_host_name + " as " + *host_name + ": " + error.message();
            return false;
        }
        return true;
    }
    std::string base;
    std::string extension;
    split_dos(source_dos_name, &base, &extension);
    std::vector<ListedName> listing;
    if (!dos_listing(source_dir, &listing)) {
        *why = "cannot read the directory " + source_dir;
        return false;
    }
    for (const ListedName& listed : listing) {
        const ListedName* entry = &listed;
        std::string entry_base;
        std::string entry_extension;
        split_dos(entry->dos, &entry_base, &entry_extension);
        if (entry->directory) {
            continue;
        }
        if (base_sibling(base, extension, entry_base, entry_extension)) {
            *why = "--name cannot bring " + entry->host +
                   " along, which may be another piece of the same image; convert it under "
                   "its own name";
            return false;
        }
        if (entry_base != base) {
            continue;
        }
        const std::string link = entry_extension.empty() ? name : name + "." + entry_extension;
        fs::create_symlink(host_child(source_dir, entry->host), fs::path(pattern) / link, error);
        if (error) {
            *why = "cannot present " + entry->host + " as " + link + ": " + error.message();
            return false;
        }
        if (entry->dos == source_dos_name) {
            *host_name = link;
        }
    }
    return !host_name->empty() || (*why = "the source is not in its directory", false);
}

void remove_presentations() {
    for (const auto& [dir, slot] : made()) {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
            fs::remove(entry.path(), error); // the link, not what it points to
        }
        fs::remove(dir, error);
        cleanup_forget(slot);
    }
    made().clear();
}
