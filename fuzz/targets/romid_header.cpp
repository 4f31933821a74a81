// SPDX-License-Identifier: GPL-3.0-or-later
// The ROM identification library's header scorer and field reader on ROM data whose header
// areas the input fills. The input's first byte chooses the data's length (one LoROM bank, one
// HiROM bank, a few Mbit, or past the ExHiROM header) and which header area the rest lands in.
#include <array>
#include <cstdint>
#include <vector>

#include "romid/fuzz_entry.h"
#include "romid/header_location.h"

namespace {

constexpr std::array<std::size_t, 4> lengths = {0x8000, 0x10000, 0x60000,
                                                romid::EXHIROM_HEADER + 0x8040};
constexpr std::array<std::uint32_t, 3> header_areas = {romid::LOROM_HEADER, romid::HIROM_HEADER,
                                                       romid::EXHIROM_HEADER};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    // Raw inputs too: data shorter than any header area.
    if ((data[0] & 0x80) != 0) {
        romid::fuzz_header(data + 1, size - 1);
        return 0;
    }
    std::vector<std::uint8_t> rom(lengths[data[0] % lengths.size()], 0);
    const std::uint32_t at = header_areas[(data[0] >> 2) % header_areas.size()];
    for (std::size_t i = 1; i < size && at + i - 1 < rom.size(); ++i) {
        rom[at + i - 1] = data[i];
    }
    romid::fuzz_header(rom.data(), rom.size());
    return 0;
}
