// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh directory under the system's temporary directory, removed with everything in it
// when the fixture goes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

    // Writes a file (making its directories), relative to the directory.
    void write(const std::filesystem::path& name, std::string_view bytes) const;
    void write(const std::filesystem::path& name, const std::vector<uint8_t>& bytes) const;
    // Makes a subdirectory (and its parents).
    std::filesystem::path make_dir(const std::filesystem::path& name) const;
    // The bytes of a file; empty when it cannot be read.
    std::string read(const std::filesystem::path& name) const;

  private:
    std::filesystem::path path_;
};
