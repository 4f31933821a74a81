// SPDX-License-Identifier: GPL-3.0-or-later
// What went wrong while the desktop program set up its drives (the drives file, floppy media
// that cannot be read), shown to the person who started it: from a desktop menu nobody sees
// standard error.
#pragma once

#include <string>

// One warning message box listing problems (lines as set_up_desktop_drives writes them);
// nothing when there are none. Returns when the box is closed.
void show_start_problems(const std::string& problems);
// One warning box with text (a command line path that is not there, say), the program's icon
// on it; returns when it is closed.
void show_start_message(const std::string& text);
