// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the picture files that the resources embed, keeping the colour depth that
// GetObject reports for a loaded bitmap.
#pragma once

#include <cstdint>
#include <span>

#include "platform/view.h"

// A BMP file: file header, BITMAPINFOHEADER, colour table, uncompressed rows of 1, 4, 8 or
// 24 bits, bottom-up or top-down. False (out untouched) for anything else or a short file.
// Without pixels only the size is given (the pixels left empty) and the rows are checked
// for their length, not for the colours they name.
bool decode_bmp_with_depth(std::span<const uint8_t> bytes, Raster* out, int* bits_per_pixel,
                           bool with_pixels = true);
