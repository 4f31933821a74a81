// SPDX-License-Identifier: GPL-3.0-or-later
// The Convert dialog: the workbench on the current directory's files.
#pragma once

#include "platform/win16.h"

BOOL CONVERTMSGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
