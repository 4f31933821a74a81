// SPDX-License-Identifier: GPL-3.0-or-later
// The progress bar of an operation on the Convert dialog: where it stands, its colours, where
// it ends for a count done, and its erasure. The hosts that follow the bar read the same facts.
#pragma once

#include <cstdint>

#include "platform/win16.h"

// The bar's rectangle on the dialog, in device units.
inline constexpr int16_t PROGRESS_BAR_LEFT = 5;
inline constexpr int16_t PROGRESS_BAR_TOP = 70;
inline constexpr int16_t PROGRESS_BAR_RIGHT = 450;
inline constexpr int16_t PROGRESS_BAR_BOTTOM = 75;
// The empty bar, drawn before anything is read, and the part that is done, grown over it.
inline constexpr COLORREF PROGRESS_BAR_EMPTY = RGB(255, 0, 0);
inline constexpr COLORREF PROGRESS_BAR_DONE = RGB(0, 0, 255);

// Right edge of the done part for done of total, within the bar; -1 when total is 0 (no bar).
int16_t progress_right_edge(uint32_t done, uint32_t total);

// Paints the bar's rectangle in the background colour.
void erase_progress_bar(HWND dialog);
