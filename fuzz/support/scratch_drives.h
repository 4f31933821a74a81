// SPDX-License-Identifier: GPL-3.0-or-later
// A scratch tree for the fuzz targets that touch files: drives c: and d: are two directories
// of a fresh temporary directory, never the host's own root, removed when the process ends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "hosts/script/script_host.h"

// The scratch directory (made on first use): c/ and d/ inside it.
const std::filesystem::path& scratch_root();
std::filesystem::path scratch_c();
std::filesystem::path scratch_d();
// Options for a script run: c: and d: on the scratch tree, starting in d:'s root.
ScriptOptions scratch_options();
// Removes everything below c/ and d/ (both stay, empty).
void scratch_clear();
void scratch_write(const std::filesystem::path& path, std::string_view bytes);
void scratch_write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> scratch_read(const std::filesystem::path& path);
