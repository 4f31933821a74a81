// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed figures of the hosts that have no screen (the script host and kestrova-cli): the
// same screen, frames and font sizes wherever they run, so the program lays out its windows
// the same in every run and in both of them.
#pragma once

#include <cstdint>

#include "platform/host.h"

// A 640 x 480 screen, 20-pixel caption and menu bars, 4-pixel frames.
HostMetrics headless_metrics();
// "Helv" 10 as 7 x 16 pixels; "Terminal" 9 and every other font as 8 x 16.
DialogBaseUnits headless_dialog_base_units(const char* face, int16_t points);
