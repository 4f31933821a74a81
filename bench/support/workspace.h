// SPDX-License-Identifier: GPL-3.0-or-later
// A benchmark's own directory under the temporary folder: made afresh under a name that no other
// run holds (two benchmarks started at once never share one), with the images its commands
// work on, emptied output folders, shell commands timed in it, and removed at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// size bytes of ROM data, the same for the same seed.
std::vector<char> test_rom(std::size_t size, uint32_t seed);

struct Workspace {
    std::filesystem::path path;

    // A new directory named stem followed by six random lower-case letters and digits, made
    // only if no such directory is there yet. The stem sets the name's shape (short like a
    // user's folder, or too long for a DOS name), which the program's costs depend on.
    explicit Workspace(const std::string& stem);
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // rom behind a 512-byte header of zeros, as an SFPro image, at name in the workspace.
    void write_sfpro(const std::string& name, const std::vector<char>& rom) const;
    // bytes as the whole file name in the workspace.
    void write_file(const std::string& name, std::string_view bytes) const;
    // An empty directory of that name in the workspace.
    std::filesystem::path fresh(const std::string& dir) const;
    // Seconds that a shell command takes, run in the workspace; -1 when it failed.
    double shell_seconds(const std::string& command) const;
};

} // namespace bench
