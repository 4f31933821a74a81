// SPDX-License-Identifier: GPL-3.0-or-later
// A real temporary directory as drive c:, current, for the DOS file services.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/drives.h"
#include "platform/seams.h"

// GoogleTest brings in the host's <sys/stat.h>, whose old S_IREAD and S_IWRITE macros would
// hide dos::S_IREAD and dos::S_IWRITE.
#undef S_IREAD
#undef S_IWRITE

class DosDir : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string templ =
            (std::filesystem::temp_directory_path() / "kestrova-dos-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        root = std::filesystem::canonical(templ);
        drives_clear();
        ASSERT_TRUE(drives_set('c', root.string()));
        drives_choose_current(root.string());
    }
    void TearDown() override {
        fault_disk(-1);
        std::error_code ignored;
        std::filesystem::permissions(root, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(root, ignored);
        drives_set_defaults();
    }

    void put(const std::string& name, const std::string& data = "") {
        std::filesystem::create_directories((root / name).parent_path());
        std::ofstream(root / name, std::ios::binary) << data;
    }
    std::string get(const std::string& name) {
        std::ifstream in(root / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    bool has(const std::string& name) { return std::filesystem::exists(root / name); }
    void mkdir(const std::string& name) { std::filesystem::create_directories(root / name); }
    // Dates a directory's last change an hour back, so that a table of it is trusted at once.
    void settle(const std::string& name = ".") {
        const auto dir = root / name;
        std::filesystem::last_write_time(dir, std::filesystem::last_write_time(dir) -
                                                  std::chrono::hours(1));
    }

    std::filesystem::path root;
};
