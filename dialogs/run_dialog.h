// SPDX-License-Identifier: GPL-3.0-or-later
// Running and placing the program's modal dialogs: every dialog is run through a procedure
// instance and, except the Convert dialog, centred over the main window.
#pragma once

#include <cstdint>

#include "platform/win16.h"

// The program instance given to the entry point, for every resource load and dialog.
extern HINSTANCE g_instance;
// The main window; the reference of the dialog placement.
extern HWND g_main_window;

// Runs the dialog of template_id owned by owner through a procedure instance
// (MakeProcInstance, DialogBox, FreeProcInstance); its EndDialog result.
int run_dialog(UINT template_id, HWND owner, DlgProcFn procedure);

// Centres a dialog over the main window's client area, moved down by vertical_offset pixels.
void place_dialog(HWND dialog, int16_t vertical_offset);
