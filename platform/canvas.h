// SPDX-License-Identifier: GPL-3.0-or-later
// Between the window model (platform/model) and GDI (platform/gdi): the canvases that GDI
// draws into and the pictures that the model shows.
#pragma once

#include <span>

#include "platform/view.h"
#include "platform/win16.h"

// Whether canvases and bitmaps hold pixels. On unless a host that shows none (the script host
// without a test asking for pixels) turns it off for a run: canvases and bitmaps then keep
// their sizes but no pixels, and drawing is reported to the host without touching pixels.
void set_pixels_kept(bool kept);
bool pixels_kept();

// Model: the canvas of a top-level window or dialog, always sized to its client area (its
// pixels empty while pixels are not kept); nullptr for any other handle.
Raster* window_canvas(HWND hwnd);
// Model: the colour that erases the client area (the class background; white for dialogs).
COLORREF window_background(HWND hwnd);

// GDI: the picture of an icon from LoadIcon; nullptr for an unknown handle.
const Picture* icon_picture(HICON icon);
// GDI: decoders for the embedded resources; false for bytes that are not a 16-colour
// BMP (or ICO) of the kind the resources hold.
bool decode_bmp(std::span<const uint8_t> bytes, Raster* out);
bool decode_ico(std::span<const uint8_t> bytes, Picture* out);
