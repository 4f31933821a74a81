// SPDX-License-Identifier: GPL-3.0-or-later
// The Convert dialog's file list: filling it, reading its selection for a command, entering
// the drive or directory of an entry, and the current directory label above it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win16.h"

// Size of the entry text of one command (29 characters and the terminator).
inline constexpr int ENTRY_TEXT_SIZE = 30;
// Size of the current directory text of control 113 (49 characters and the terminator).
inline constexpr int CURRENT_DIR_SIZE = 50;

// Fills the file list with the root entry, the files of the pattern and the drives, then the
// subdirectories, and sets the file-type filter (1 for every file, 0 for "sf*.*").
void fill_file_list(HWND dialog, int16_t all_files);
// Fills the list by the file-type filter, then selects entry 0 (to_top) or index.
void refresh_file_list(int16_t index, HWND dialog, int16_t to_top);
// Shows the current directory of the current drive in control 113.
void show_current_directory(HWND dialog);

// The kind of a list entry, told by its first two characters.
enum class EntryKind { Drive, Directory, File };
EntryKind entry_kind(const std::string& entry);

// Reads the selected entry of the file list for a command. Shows the command's refusal and
// gives false when there is nothing it may act on; index gets the selected index.
bool read_selection(HWND dialog, WPARAM command, std::string* entry, int16_t* index);

// Enters the drive, root or directory of a list entry and shows the new current directory.
void navigate(HWND dialog, const std::string& entry);
