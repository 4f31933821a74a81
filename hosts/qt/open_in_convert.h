// SPDX-License-Identifier: GPL-3.0-or-later
// Showing a file or a folder in the Convert dialog, for `kestrova FILE` and for what is dropped
// on the program's windows: the host does what a user would do with the mouse. It opens the
// Convert dialog (File, Convert) when only the main window is up, walks the file list to the
// folder (the drive entry, the root, then each directory entry) and selects the file, choosing
// "All files" when the "SF*.*" filter hides it. Qt-free: it speaks only to the model.
#pragma once

#include <string>

// Whether a request can be taken now: the main window waits with no dialog over it, or the
// Convert dialog is the front window.
bool can_open_in_convert_dialog();
// Asks to show host_path (a file, or a folder to open) the next time the program waits for
// the user; false when it cannot be taken now.
bool request_open_in_convert_dialog(const std::string& host_path);
// The same for the start of the program, before its main window is there.
void open_in_convert_dialog_at_start(const std::string& host_path);
// Called when the program waits for the user: carries out the next step of a request (opening
// the dialog, then walking to the entry). True when it did something for the program to do.
bool run_open_request();
