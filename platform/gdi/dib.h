// SPDX-License-Identifier: GPL-3.0-or-later
// Reading device-independent bitmaps (the picture inside a BMP file and each image of an ICO
// file): a BITMAPINFOHEADER, its colour table and its rows of pixels. Every field is checked
// against the bytes at hand, so a truncated or lying file is refused, never overrun.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct DibHeader {
    int32_t width = 0;
    int32_t height = 0; // as stored: negative for rows from the top down
    int bits_per_pixel = 0;
    std::vector<uint32_t> palette; // 0xFFRRGGBB, for 1, 4 and 8 bits per pixel
    size_t end = 0;                // the offset just after the colour table
};

// Little-endian fields; false when the field does not lie wholly inside bytes.
bool dib_u16(std::span<const uint8_t> bytes, size_t offset, uint16_t* out);
bool dib_u32(std::span<const uint8_t> bytes, size_t offset, uint32_t* out);

// Reads the header at offset: uncompressed, one plane, 1, 4, 8 or 24 bits per pixel, width
// and height within 1..32767.
bool dib_read_header(std::span<const uint8_t> bytes, size_t offset, DibHeader* out);

// Bytes of one stored row of width pixels at bits per pixel, padded to 32 bits.
size_t dib_stride(int32_t width, int bits_per_pixel);

// True when rows stored rows of header.width pixels lie inside bytes from offset.
bool dib_rows_fit(std::span<const uint8_t> bytes, size_t offset, const DibHeader& header,
                  int32_t rows);

// Decodes rows stored rows of header.width pixels at offset (bits per pixel and palette from
// header) into out, top row first; bottom_up says the file stores the bottom row first.
// False when the rows run past the end of bytes or a pixel names a colour the table lacks.
bool dib_read_rows(std::span<const uint8_t> bytes, size_t offset, const DibHeader& header,
                   int32_t rows, bool bottom_up, std::vector<uint32_t>* out);
