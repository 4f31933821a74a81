// SPDX-License-Identifier: GPL-3.0-or-later
// What a BPS or UPS patch says of the file it was made from and the file it makes.
#pragma once

#include <cstdint>

namespace patches {

struct PatchEnds {
    std::uint64_t source_size;
    std::uint64_t target_size;
    std::uint32_t source_crc32;
    std::uint32_t target_crc32;
};

} // namespace patches
