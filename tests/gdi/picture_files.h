// SPDX-License-Identifier: GPL-3.0-or-later
// Small BMP and ICO files put together field by field for the decoder tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

using Bytes = std::vector<uint8_t>;

void put16(Bytes* out, uint32_t value);
void put32(Bytes* out, uint32_t value);
void put_bytes(Bytes* out, std::initializer_list<uint8_t> bytes);

struct InfoHeader {
    int32_t width;
    int32_t height;
    uint16_t bits;
    uint32_t colours_used = 0;
    uint32_t compression = 0;
    uint16_t planes = 1;
};
// A BITMAPINFOHEADER (40 bytes).
void put_info_header(Bytes* out, const InfoHeader& header);

// A BMP file: file header, info header, then table (colour entries, 4 bytes each) and rows.
Bytes bmp_file(const InfoHeader& header, const Bytes& table, const Bytes& rows);

// An ICO file with one image of these bytes (a DIB with colour rows and mask rows).
Bytes ico_file(uint8_t width, uint8_t height, const Bytes& image);

// Offsets of fields inside the files above, for files that lie.
inline constexpr size_t bmp_pixel_offset_field = 10;
inline constexpr size_t bmp_info = 14;
inline constexpr size_t info_size_field = 0;
inline constexpr size_t info_width_field = 4;
inline constexpr size_t info_height_field = 8;
inline constexpr size_t info_colours_used_field = 32;
inline constexpr size_t ico_count_field = 4;
inline constexpr size_t ico_length_field = 14;
inline constexpr size_t ico_offset_field = 18;
inline constexpr size_t ico_image = 22;

void poke32(Bytes* bytes, size_t offset, uint32_t value);
