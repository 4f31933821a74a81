// The Convert dialog's commands on files: image information, delete, target path and copy.
#pragma once

#include <cstdint>

#include "platform/win16.h"

// Shows what the selected image's cartridge header says.
void show_image_information(HWND dialog, const char* name);
// Asks, deletes the file, then rebuilds the list with index selected.
void delete_file_command(HWND dialog, const char* name, int16_t index);
// Runs the Set Path dialog, then copies the file to the target path.
void copy_file_command(HWND dialog, const char* name);
// Runs the Set Path dialog.
void set_path_command(HWND dialog);

// The Set Path dialog (template 400).
BOOL PATHMSGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
