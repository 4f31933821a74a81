// SPDX-License-Identifier: GPL-3.0-or-later
// Bitmaps beyond what the program itself asks for: making one from pixels and reading one's
// pixels back (tests, and hosts that show a bitmap).
#pragma once

#include "platform/view.h"
#include "platform/win16.h"

// A new bitmap holding raster, described by GetObject with bits_per_pixel; 0 when the raster's
// pixel count does not match its size or no handle is free.
HBITMAP bitmap_from_raster(Raster raster, int bits_per_pixel);
// The pixels of a bitmap; nullptr for a stale handle or one that is not a bitmap.
const Raster* bitmap_raster(HBITMAP bitmap);
