// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/temp_dir.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device random;
    std::mt19937_64 generator(random());
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A valid 8.3 name ("kt" and six digits) stands for itself in DOS paths; a longer one
        // would get an alias, and aliases shift while other tests add and remove directories
        // beside it.
        const fs::path candidate =
            fs::temp_directory_path() / ("kt" + std::to_string(100000 + generator() % 900000));
        std::error_code error;
        if (fs::create_directory(candidate, error)) {
            // The canonical form, so that it matches the working directory a process sees.
            path_ = fs::canonical(candidate);
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary directory");
}

TempDir::~TempDir() {
    std::error_code error;
    fs::remove_all(path_, error);
}

void TempDir::write(const fs::path& name, std::string_view bytes) const {
    const fs::path file = path_ / name;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

void TempDir::write(const fs::path& name, const std::vector<uint8_t>& bytes) const {
    write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

fs::path TempDir::make_dir(const fs::path& name) const {
    const fs::path dir = path_ / name;
    fs::create_directories(dir);
    return dir;
}

std::string TempDir::read(const fs::path& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}
