// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its procedure, which paints the logo and runs the menu's commands.
#pragma once

#include "platform/win16.h"

LRESULT WNDPROC(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
