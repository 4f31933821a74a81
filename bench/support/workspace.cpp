// SPDX-License-Identifier: GPL-3.0-or-later
// A benchmark's own directory under the temporary folder, its files and its timed commands.
#include "workspace.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

namespace bench {

namespace fs = std::filesystem;

std::vector<char> test_rom(std::size_t size, uint32_t seed) {
    std::vector<char> rom(size);
    uint32_t state = seed;
    for (char& byte : rom) {
        // A linear congruential step modulo 2^32 through unsigned wraparound. The top byte is
        // taken because the low bits of such a state repeat after short periods; seed 0 gives 0x3C
        // first.
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    return rom;
}

Workspace::Workspace(const std::string& stem) {
    static constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    // Both bounds are inclusive, hence the - 1: indices run from 0 to 35.
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
    // mkdir fails when the name is taken, so the directory made is this run's alone.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = stem;
        for (int i = 0; i < 6; ++i)
            name += letters[pick(random)];
        const fs::path candidate = fs::temp_directory_path() / name;
        // path is set only once the directory exists; when the constructor throws instead, the
        // destructor does not run and removes nothing.
        if (::mkdir(candidate.c_str(), 0777) == 0) {
            path = candidate;
            return;
        }
        // Only a taken name is worth another draw. Other errors would meet the next name too, so
        // they end the loop at once.
        if (errno != EEXIST)
            throw std::system_error(errno, std::generic_category(), candidate.string());
    }
    throw std::runtime_error("no free workspace name for " + stem);
}

Workspace::~Workspace() {
    // With an error_code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

void Workspace::write_sfpro(const std::string& name, const std::vector<char>& rom) const {
    std::ofstream sfpro(path / name, std::ios::binary);
    // The temporary string lives until the end of this statement, long enough for write to read
    // it.
    sfpro.write(std::string(512, '\0').data(), 512);
    sfpro.write(rom.data(), static_cast<std::streamsize>(rom.size()));
}

void Workspace::write_file(const std::string& name, std::string_view bytes) const {
    std::ofstream(path / name, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

fs::path Workspace::fresh(const std::string& dir) const {
    std::error_code ignored;
    fs::remove_all(path / dir, ignored);
    // Makes missing parents too, and throws when it fails, unlike the removal above.
    fs::create_directories(path / dir);
    return path / dir;
}

double Workspace::shell_seconds(const std::string& command) const {
    // The && keeps the command from running elsewhere when cd fails. The time includes the shell's
    // own start.
    const std::string line = "cd '" + path.string() + "' && " + command;
    const auto start = std::chrono::steady_clock::now();
    if (std::system(line.c_str()) != 0)
        return -1.0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace bench
