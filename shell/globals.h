// What the program's windows and dialogs share for the whole run.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win16.h"

// The program instance given to the entry point, for every resource load and dialog.
extern HINSTANCE g_instance;
// The main window; the reference of the dialog placement.
extern HWND g_main_window;

// Where outputs go: empty (the current directory) or a prefix ending in '\' or ':', at most
// 30 characters. Only the Set Path dialog changes it.
extern std::string g_target_path;
inline constexpr std::size_t TARGET_PATH_MAX = 30;

// File-type filter of the Convert dialog's list: 1 lists every file ("*.*"), 0 the names
// beginning with SF ("sf*.*").
extern int16_t g_file_type_filter;

// The Convert dialog's entry handed to the Gold Finger dialog, at most 29 characters.
extern std::string g_selected_file_name;
inline constexpr std::size_t SELECTED_NAME_MAX = 29;

// True for a target path on a floppy drive: "a:", "A:", "b:" or "B:" at its start.
bool is_floppy_target_path(const std::string& path);

// Centres a dialog over the main window's client area, moved down by vertical_offset pixels.
void place_dialog(HWND dialog, int16_t vertical_offset);
