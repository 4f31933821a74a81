// SPDX-License-Identifier: GPL-3.0-or-later
// The BMP decoder on any bytes: a picture it accepts has as many pixels as its size says and
// a depth it knows; one it refuses leaves the raster untouched.
#include <span>

#include "fuzz/support/fuzz_check.h"
#include "platform/canvas.h"
#include "platform/gdi/bitmap_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    Raster raster;
    raster.width = 7;
    raster.height = 3;
    raster.pixels.assign(21, 0x12345678u);
    const Raster before = raster;
    int depth = -1;
    const bool decoded = decode_bmp_with_depth(bytes, &raster, &depth);
    if (!decoded) {
        fuzz_check(raster.width == before.width && raster.height == before.height &&
                       raster.pixels == before.pixels,
                   "a refused file changed the raster");
    } else {
        fuzz_check(raster.width > 0 && raster.height > 0, "a picture without a size");
        fuzz_check(raster.pixels.size() == static_cast<std::size_t>(raster.width) *
                                               static_cast<std::size_t>(raster.height),
                   "a picture whose pixels do not fill its size");
        fuzz_check(depth == 1 || depth == 4 || depth == 8 || depth == 24,
                   "a picture of an unknown depth");
    }
    // Without a depth asked for, the same answer and the same picture.
    Raster plain;
    fuzz_check(decode_bmp(bytes, &plain) == decoded, "the answer depends on the depth asked for");
    fuzz_check(!decoded || plain.pixels == raster.pixels,
               "the picture depends on the depth asked for");
    return 0;
}
