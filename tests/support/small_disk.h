// SPDX-License-Identifier: GPL-3.0-or-later
// Small file systems of their own for tests of a disk that fills up: a child process mounts
// them where asked, in a mount namespace nobody else sees, and runs the test's body there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Runs body in a child process that has a file system of bytes bytes mounted on each of dirs,
// and gives what body reported ("" for all well), or "skip" when this host lets no process
// mount one.
std::string with_small_disks(const std::vector<std::filesystem::path>& dirs, int64_t bytes,
                             const std::function<std::string()>& body);
