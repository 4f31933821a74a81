// SPDX-License-Identifier: GPL-3.0-or-later
// The scratch drives c: and d: of the fuzz targets, in a fresh temporary directory.
#include "fuzz/support/scratch_drives.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz/support/fuzz_check.h"

namespace {

// Gives the fuzz targets two host directories to use as drives c: and d:. The first call of
// scratch_root makes a temporary directory holding both, and scratch_options, scratch_clear and
// the two path functions all start from it. scratch_write and scratch_read move whole files at any
// path they are given. A failed setup or write goes to fuzz_check, while clearing and reading
// report no errors.
void remove_scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(scratch_root(), ignored);
}

void empty_dir(const std::filesystem::path& dir) {
    std::error_code error;
    // Puts the drive's directory back if a run removed it.
    std::filesystem::create_directories(dir, error);
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        // A run may leave a directory without its owner's permissions; give them back first.
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(entry.path(), error);
    }
}

} // namespace

const std::filesystem::path& scratch_root() {
    // A function-local static is initialised once, so later calls return the same path.
    static const std::filesystem::path root = [] {
        std::string templ =
            (std::filesystem::temp_directory_path() / "kestrova-fuzz-XXXXXX").string();
        // mkdtemp writes the name it chose over the X's, so templ must be writable and holds the
        // real path afterwards.
        fuzz_check(mkdtemp(templ.data()) != nullptr, "cannot make the scratch directory");
        std::filesystem::path made = std::filesystem::canonical(templ);
        std::filesystem::create_directories(made / "c");
        std::filesystem::create_directories(made / "d");
        std::atexit(remove_scratch);
        return made;
    }();
    return root;
}

std::filesystem::path scratch_c() {
    return scratch_root() / "c";
}

std::filesystem::path scratch_d() {
    return scratch_root() / "d";
}

ScriptOptions scratch_options() {
    ScriptOptions options;
    options.drives = {{'c', scratch_c().string()}, {'d', scratch_d().string()}};
    options.start_dir = scratch_d().string();
    return options;
}

void scratch_clear() {
    empty_dir(scratch_c());
    empty_dir(scratch_d());
}

void scratch_write(const std::filesystem::path& path, std::string_view bytes) {
    // Lets a caller write into a subdirectory that is not there yet, as for d/sub/sfinner.078.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    fuzz_check(out.good(), "cannot write a scratch file");
}

void scratch_write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    scratch_write(path,
                  std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<uint8_t> scratch_read(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        // A missing file reads like an empty one; a caller that must tell them apart checks first,
        // as unexplained_source_change does.
        return {};
    }
    std::vector<uint8_t> bytes(size);
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // Cuts the vector to what was read, so a file that cannot be opened gives no bytes instead of
    // zeros.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}
