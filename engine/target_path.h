// SPDX-License-Identifier: GPL-3.0-or-later
// The target path: empty (the current directory) or a directory prefix ending in '\' or ':',
// in front of every output's bare name.
#pragma once

#include <string>
#include <string_view>

// The target path followed by the bare name.
std::string full_target_name(const std::string& target_path, std::string_view name);
// True for a target path on a floppy drive: "a:", "A:", "b:" or "B:" at its start.
bool is_floppy_target_path(const std::string& path);
