// SPDX-License-Identifier: GPL-3.0-or-later
// The 512-byte copier header in front of every SFPro piece.
#pragma once

#include <array>
#include <cstdint>

#include "engine/image_format.h"

using CopierHeader = std::array<uint8_t, COPIER_HEADER_SIZE>;
static_assert(sizeof(CopierHeader) == 512);

// The header in front of an SFPro piece. remaining: ROM data bytes from this piece's first data
// byte to the end of the image; continuation: 1 when the caller announces a following piece;
// protected_marker: 1 for the Protected conversions.
CopierHeader copier_header(int32_t remaining, int16_t continuation, int16_t protected_marker);
