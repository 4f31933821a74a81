// SPDX-License-Identifier: GPL-3.0-or-later
// Telling an image's layout from its length. The data after a copier header is counted in
// unsigned arithmetic, so that no length overflows; a whole number of Mbits is the same test
// either way, as it looks only at the low bits.
#include "engine/image_layout.h"

namespace {

bool whole_mbits(int32_t length) {
    return static_cast<uint32_t>(length) % MBIT == 0;
}

bool header_and_whole_mbits(int32_t length) {
    return (static_cast<uint32_t>(length) - COPIER_HEADER_SIZE) % MBIT == 0;
}

} // namespace

ImageLayout conversion_layout(int32_t length) {
    if (length != 0 && header_and_whole_mbits(length)) {
        return ImageLayout::SFPro;
    }
    if (length != 0 && whole_mbits(length)) {
        return ImageLayout::MGD;
    }
    return ImageLayout::Neither;
}

ImageLayout layout_from_size(int32_t length) {
    if (whole_mbits(length)) {
        return ImageLayout::MGD;
    }
    if (header_and_whole_mbits(length)) {
        return ImageLayout::SFPro;
    }
    return ImageLayout::Neither;
}
