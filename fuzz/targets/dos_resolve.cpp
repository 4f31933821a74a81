// SPDX-License-Identifier: GPL-3.0-or-later
// Path resolution on any DOS name: whatever it resolves to lies inside its drive's root, unless
// the way passes through a link that the drive's tree itself holds; the last name never holds a
// separator. Drive c: has nested directories, a long-named one and a link to a directory outside.
//
// Input: the first byte chooses whether a last name is allowed; the rest is the name.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/scratch_drives.h"
#include "hosts/script/script_run.h"
#include "platform/dos/resolve.h"

namespace {

void prepare_tree() {
    static bool prepared = false;
    if (prepared) {
        return;
    }
    prepared = true;
    scratch_clear();
    const std::filesystem::path c = scratch_c();
    std::filesystem::create_directories(c / "a" / "b");
    std::filesystem::create_directories(c / "Long Directory Name" / "inner");
    std::filesystem::create_directories(scratch_root() / "outside");
    scratch_write(scratch_root() / "outside" / "secret.smc", "outside");
    std::filesystem::create_directory_symlink(scratch_root() / "outside", c / "link");
    scratch_write(c / "a" / "game.smc", "game");
    std::filesystem::create_directories(scratch_d() / "x");
    ScriptOptions options = scratch_options();
    options.start_dir = (c / "a" / "b").string();
    std::string why;
    fuzz_check(prepare_drives(options, &why), why);
}

bool inside(const std::string& path, const std::string& root) {
    return path == root || path.rfind(root + "/", 0) == 0;
}

// A host path below root, checked name by name: inside by its text, and inside once every link
// is followed unless one of its directories is a link.
void check_inside(const std::string& host, const std::string& root, const std::string& name) {
    fuzz_check(inside(host, root), "\"" + name + "\" leaves its drive: " + host);
    std::filesystem::path walked = root;
    const std::filesystem::path below = std::filesystem::path(host).lexically_relative(root);
    for (const auto& part : below) {
        fuzz_check(part != "..", "\"" + name + "\" climbs by name: " + host);
        walked /= part;
        std::error_code error;
        if (std::filesystem::is_symlink(walked, error)) {
            return;
        }
    }
    std::error_code error;
    const std::filesystem::path real = std::filesystem::weakly_canonical(host, error);
    fuzz_check(error || inside(real.string(), root),
               "\"" + name + "\" leaves its drive without a link: " + real.string());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    prepare_tree();
    const bool leaf_allowed = (data[0] & 1) != 0;
    const std::string name(reinterpret_cast<const char*>(data + 1),
                           strnlen(reinterpret_cast<const char*>(data + 1), size - 1));
    DosPlace place;
    if (dos_resolve(name.c_str(), leaf_allowed, &place)) {
        fuzz_check(place.root != nullptr, "a resolved name without a drive");
        check_inside(dos_host_dir(place), place.root->host_dir, name);
        fuzz_check(place.leaf.find_first_of("\\/") == std::string::npos,
                   "a last name with a separator: " + place.leaf);
        fuzz_check(leaf_allowed || place.leaf.empty(), "a last name where none is allowed");
    }
    std::string host_path;
    std::string host_dir;
    if (dos_existing(name.c_str(), &host_path, &host_dir)) {
        DosPlace again;
        fuzz_check(dos_resolve(name.c_str(), true, &again), "an existing name does not resolve");
        check_inside(host_path, again.root->host_dir, name);
        std::error_code error;
        fuzz_check(std::filesystem::exists(std::filesystem::symlink_status(host_path, error)),
                   "an existing name names nothing: " + host_path);
    }
    return 0;
}
