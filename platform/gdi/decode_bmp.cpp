// SPDX-License-Identifier: GPL-3.0-or-later
// A BMP file's picture as a raster, its file header checked against the bytes at hand.
#include "platform/canvas.h"
#include "platform/gdi/bitmap_files.h"
#include "platform/gdi/dib.h"

namespace {

constexpr size_t file_header_size = 14;
constexpr int32_t largest_bmp_side = 32767;

} // namespace

bool decode_bmp_with_depth(std::span<const uint8_t> bytes, Raster* out, int* bits_per_pixel,
                           bool with_pixels) {
    uint32_t pixel_offset = 0;
    if (bytes.size() < file_header_size || bytes[0] != 'B' || bytes[1] != 'M' ||
        !dib_u32(bytes, 10, &pixel_offset)) {
        return false;
    }
    DibHeader header;
    // Pixels that would start inside the headers or the colour table are a lie as well.
    if (!dib_read_header(bytes, file_header_size, &header) || header.height < -largest_bmp_side ||
        header.height > largest_bmp_side || pixel_offset < header.end) {
        return false;
    }
    const bool bottom_up = header.height > 0;
    const int32_t rows = bottom_up ? header.height : -header.height;
    Raster decoded;
    const bool read =
        with_pixels ? dib_read_rows(bytes, pixel_offset, header, rows, bottom_up, &decoded.pixels)
                    : dib_rows_fit(bytes, pixel_offset, header, rows);
    if (!read) {
        return false;
    }
    decoded.width = static_cast<int16_t>(header.width);
    decoded.height = static_cast<int16_t>(rows);
    *out = std::move(decoded);
    if (bits_per_pixel != nullptr) {
        *bits_per_pixel = header.bits_per_pixel;
    }
    return true;
}

bool decode_bmp(std::span<const uint8_t> bytes, Raster* out) {
    return decode_bmp_with_depth(bytes, out, nullptr);
}
