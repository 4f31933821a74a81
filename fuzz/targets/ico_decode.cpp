// SPDX-License-Identifier: GPL-3.0-or-later
// The ICO decoder on any bytes: an icon it accepts has as many pixels as its size says, each
// either opaque or wholly transparent; one it refuses leaves the picture untouched.
#include <span>

#include "fuzz/support/fuzz_check.h"
#include "platform/canvas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Picture picture;
    picture.width = 5;
    picture.height = 2;
    picture.pixels.assign(10, 0xFF00FF00u);
    const Picture before = picture;
    if (!decode_ico(std::span<const uint8_t>(data, size), &picture)) {
        fuzz_check(picture.width == before.width && picture.height == before.height &&
                       picture.pixels == before.pixels,
                   "a refused file changed the picture");
        return 0;
    }
    fuzz_check(picture.width > 0 && picture.height > 0, "an icon without a size");
    fuzz_check(picture.pixels.size() == static_cast<std::size_t>(picture.width) *
                                            static_cast<std::size_t>(picture.height),
               "an icon whose pixels do not fill its size");
    for (const uint32_t pixel : picture.pixels) {
        fuzz_check(pixel == 0 || (pixel >> 24) == 0xFF, "a pixel neither opaque nor transparent");
    }
    return 0;
}
