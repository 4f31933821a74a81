// SPDX-License-Identifier: GPL-3.0-or-later
// Cutting a fuzz input into a patch's source and the patch.
#include "fuzz/support/patch_input.h"

#include <algorithm>

PatchInput split_patch_input(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> all(data, size);
    if (size < 2) {
        return {{}, all};
    }
    const size_t wanted = static_cast<size_t>(data[0]) << 8 | data[1];
    const size_t length = std::min(wanted, size - 2);
    return {all.subspan(2, length), all.subspan(2 + length)};
}
