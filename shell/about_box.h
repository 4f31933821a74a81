// SPDX-License-Identifier: GPL-3.0-or-later
// The About box.
#pragma once

#include "platform/win16.h"

BOOL ABOUTMSGPROC(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
