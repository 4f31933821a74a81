// SPDX-License-Identifier: GPL-3.0-or-later
// The Gold Finger dialog (template 500): collects codes for the selected image and writes them
// into its files.
#pragma once

#include "platform/win16.h"

BOOL GOLDMSGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
