// The two image layouts: sizes of their pieces and the SFPro copier header.
#pragma once

#include <array>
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

// The layout of an image file as its length tells it.
enum class ImageLayout { SFPro, MGD, Neither };
// The Convert dialog's test: SFPro first (a copier header and whole Mbits), then MGD (whole
// Mbits); a length of 0 is neither.
ImageLayout conversion_layout(int32_t length);
// The test of the image information and of the Gold Finger patcher: MGD first (whole Mbits,
// 0 included), then SFPro.
ImageLayout layout_from_size(int32_t length);

using CopierHeader = std::array<uint8_t, COPIER_HEADER_SIZE>;
static_assert(sizeof(CopierHeader) == 512);

// The header in front of an SFPro piece. remaining: ROM data bytes from this piece's first data
// byte to the end of the image; continuation: 1 when the caller announces a following piece;
// protected_marker: 1 for the Protected conversions.
CopierHeader copier_header(int32_t remaining, int16_t continuation, int16_t protected_marker);
