// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing and running the conversion of a file entry by its layout.
#pragma once

#include <string>

#include "platform/win16.h"

// Runs the conversion of command 101, 114 or 116 on a file entry.
void run_conversion(HWND dialog, WPARAM command, const std::string& name);
