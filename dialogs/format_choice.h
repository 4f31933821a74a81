// SPDX-License-Identifier: GPL-3.0-or-later
// The two small dialogs that ask which layout to assume for a file of neither layout.
#pragma once

#include "platform/win16.h"

// Results of both dialogs.
inline constexpr int CHOICE_CANCEL = 0;
inline constexpr int CHOICE_SFPRO = 2;
inline constexpr int CHOICE_MGD = 3;

// Target-format dialog (template 600): which layout to make.
BOOL CHOOSEMSGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
// Source-format dialog (template 700): which layout the file has.
BOOL CHOOSE2MSGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
