// SPDX-License-Identifier: GPL-3.0-or-later
// Painting: which windows need a WM_PAINT and the canvas each one draws into.
#pragma once

#include "platform/model/window.h"

// Keeps the canvas of a top-level window or dialog sized to its client area; what the old
// canvas showed stays where both overlap, the rest shows the background.
void fit_canvas(Window& window);
// Marks a client rectangle (nullptr: the whole client area) as needing paint.
void invalidate_window(Window& window, const RECT* rect, bool erase);
// The first visible window that needs paint (0 for none); handing its WM_PAINT out clears
// the request, so a procedure that never calls BeginPaint cannot stall a message loop.
HWND take_window_to_paint();
// The raster pixel (0xFFRRGGBB) of a COLORREF (0x00BBGGRR).
uint32_t canvas_pixel(COLORREF colour);
