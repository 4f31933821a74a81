// SPDX-License-Identifier: GPL-3.0-or-later
// What the Convert dialog shares with the dialogs it owns, for the whole run of the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Where outputs go: empty (the current directory) or a prefix ending in '\' or ':', at most
// 30 characters. Only the Set Path dialog changes it; the Convert dialog hands it to every
// operation and the Multi-GD dialog reads it.
extern std::string g_target_path;
inline constexpr std::size_t TARGET_PATH_MAX = 30;

// File-type filter of the Convert dialog's list: 1 lists every file ("*.*"), 0 the names
// beginning with SF ("sf*.*"). The Multi-GD dialog lists by it too.
extern int16_t g_file_type_filter;

// The Convert dialog's entry handed to the Gold Finger dialog, at most 29 characters.
extern std::string g_selected_file_name;
inline constexpr std::size_t SELECTED_NAME_MAX = 29;
