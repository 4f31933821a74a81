// SPDX-License-Identifier: GPL-3.0-or-later
// Where windows are: screen positions of client areas, non-client borders, size changes.
#pragma once

#include "platform/model/window.h"

// The top left corner of the client area in screen coordinates.
POINT client_origin(const Window& window);
// The window rectangle in screen coordinates, for every kind of window.
RECT screen_rect(const Window& window);

// Non-client borders of a top-level window of that style, with or without a menu bar.
RECT top_level_insets(DWORD style, bool has_menu);
// Non-client borders of a dialog: the modal frame all round, the caption on top.
RECT dialog_insets(DWORD style);

// Gives a top-level window or dialog a client area of width x height, keeping its top left
// corner; the canvas follows. True when the size changed.
bool set_client_size(Window& window, int16_t width, int16_t height);
