// SPDX-License-Identifier: GPL-3.0-or-later
// The Convert dialog's commands that delete a file or copy it to the target path.
#pragma once

#include <cstdint>

#include "platform/win16.h"

// Asks, deletes the file, then rebuilds the list with index selected.
void delete_file_command(HWND dialog, const char* name, int16_t index);
// Runs the Set Path dialog, then copies the file to the target path.
void copy_file_command(HWND dialog, const char* name);
