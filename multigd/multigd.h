// SPDX-License-Identifier: GPL-3.0-or-later
// The Generate Multi-GD dialog (template 300): lists the image files of a directory by their
// base names and writes that list as the MULTI-GD index of the directory.
#pragma once

#include "platform/win16.h"

BOOL MULTI_GDMSGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
