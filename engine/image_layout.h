// SPDX-License-Identifier: GPL-3.0-or-later
// Telling an image's layout from its length, by the Convert dialog's test or by that of the
// image information and the Gold Finger patcher.
#pragma once

#include <cstdint>

#include "engine/image_format.h"

// The layout of an image file as its length tells it.
enum class ImageLayout { SFPro, MGD, Neither };
// The Convert dialog's test: SFPro first (a copier header and whole Mbits), then MGD (whole
// Mbits); a length of 0 is neither.
ImageLayout conversion_layout(int32_t length);
// The test of the image information and of the Gold Finger patcher: MGD first (whole Mbits,
// 0 included), then SFPro.
ImageLayout layout_from_size(int32_t length);
