// SPDX-License-Identifier: GPL-3.0-or-later
// Cheat codes as the image's bytes they change: every form turned into Gold Finger codes,
// then placed by the program's own byte walk, so what is exported is what Gold Finger writes.
#pragma once

#include <string>
#include <vector>

#include "patches/cheat_code.h"
#include "patches/image_files.h"
#include "romid/header_location.h"

namespace patches {

// Where a CPU-form code writes, through the mapping, within rom_size bytes of ROM data. An
// error says why it is not a byte of the ROM: RAM, a register, beyond the data, no mapping.
Outcome<std::uint32_t> rom_offset_of(CpuWrite write, romid::Mapping mapping, std::size_t rom_size);

// The Gold Finger code that makes the same change: the code itself, or the one-byte code at the
// CPU address's ROM offset. An error says why there is none.
Outcome<std::string> as_gold_finger(const CheatCode& code, romid::Mapping mapping,
                                    std::size_t rom_size);

struct RomWrite {
    std::uint32_t offset; // in the ROM data
    std::uint8_t value;
};

// The bytes the Gold Finger codes write into image, in order, as offsets in its ROM data,
// placed by the program's byte walk over the image's own pieces. A code with a byte to write
// past the image's end is refused: the walk would drop it.
Outcome<std::vector<RomWrite>> walk_codes(const Image& image,
                                          const std::vector<std::string>& gold_codes);

} // namespace patches
