// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the MULTI-GD index from the dialog's image list.
#pragma once

#include <string>

#include "platform/win16.h"

// How many times OK tries to write the index while writing keeps failing.
inline constexpr int MULTI_GD_WRITE_ATTEMPTS = 3;

// Writes one line per entry of the dialog's image list (the name, then CR LF) into a file
// created anew as path. A file that cannot be created leaves the dialog open after the disk
// message. A failed write shows the message and starts over, up to MULTI_GD_WRITE_ATTEMPTS
// attempts in all; after a successful write, or after the last attempt, the dialog ends
// with 1.
void write_multi_gd(HWND dialog, const std::string& path);
