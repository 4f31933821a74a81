// SPDX-License-Identifier: GPL-3.0-or-later
// Get Info: what the selected image's own cartridge header says, in one message box.
#pragma once

#include "platform/win16.h"

// Shows what the image's cartridge header says, or that the file is of neither layout.
void show_image_information(HWND dialog, const char* name);
