// The Convert dialog's own routines, shared by its command handlers.
#pragma once

#include <cstdint>
#include <string>

#include "engine/image_format.h"
#include "platform/win16.h"

// Size of the entry text of one command (29 characters and the terminator).
inline constexpr int ENTRY_TEXT_SIZE = 30;
// Size of the current directory text of control 113 (49 characters and the terminator).
inline constexpr int CURRENT_DIR_SIZE = 50;

// Moves the dialog to the middle of the screen.
void centre_on_screen(HWND dialog);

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

// The layout of an image file as its length tells it (conversion_layout).
ImageLayout classify_image_layout(const char* name);

// Runs the conversion of command 101, 114 or 116 on a file entry.
void run_conversion(HWND dialog, WPARAM command, const std::string& name);

// Paints the progress bar's rectangle in the background colour.
void erase_progress_bar(HWND dialog);
