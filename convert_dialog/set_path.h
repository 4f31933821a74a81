// SPDX-License-Identifier: GPL-3.0-or-later
// The Set Path dialog: the only writer of the target path.
#pragma once

#include "platform/win16.h"

// The Set Path dialog (template 400).
BOOL PATHMSGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// Runs the Set Path dialog.
void set_path_command(HWND dialog);
