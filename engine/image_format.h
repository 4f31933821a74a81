// SPDX-License-Identifier: GPL-3.0-or-later
// The two image layouts: the sizes of their pieces, of the SFPro copier header and of the size
// classes.
#pragma once

#include <cstdint>

inline constexpr int32_t MBIT = 0x20000;
inline constexpr int32_t COPIER_HEADER_SIZE = 512;
// A split MGD image is cut every 8 Mbit, a split SFPro image every 12 Mbit of ROM data.
inline constexpr int32_t MGD_PIECE_SIZE = 0x100000;
inline constexpr int32_t SFPRO_PIECE_SIZE = 0x180000;
// Largest SFPro file sizes (header included) of the 2, 4 and 8 Mbit size classes.
inline constexpr int32_t SIZE_CLASS_2MBIT = 0x40200;
inline constexpr int32_t SIZE_CLASS_4MBIT = 0x80200;
inline constexpr int32_t SIZE_CLASS_8MBIT = 0x100200;
