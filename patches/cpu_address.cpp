// SPDX-License-Identifier: GPL-3.0-or-later
// The three cartridge memory maps, as the console's address decoding sees them. The upper
// banks (80-FF) mirror the lower ones except where a map gives them ROM of their own.
#include "patches/cpu_address.h"

namespace patches {

namespace {

constexpr std::uint32_t EXHIROM_UPPER = 0x400000; // ROM bytes that banks 00-7D reach

// Banks 00-3F and 80-BF below 0x8000: the system area, and cartridge RAM where a map puts it.
AddressKind system_area(std::uint32_t bank, std::uint32_t low, bool hirom_ram) {
    if (low < 0x2000) {
        return AddressKind::work_ram;
    }
    if (low < 0x6000) {
        return AddressKind::registers;
    }
    const std::uint32_t b = bank & 0x7F;
    return hirom_ram && b >= 0x20 && b < 0x40 ? AddressKind::cartridge_ram : AddressKind::unmapped;
}

} // namespace

AddressTarget cpu_to_rom(std::uint32_t address, romid::Mapping mapping) {
    const std::uint32_t bank = (address >> 16) & 0xFF;
    const std::uint32_t low = address & 0xFFFF;
    if (bank == 0x7E || bank == 0x7F) {
        return {AddressKind::work_ram, 0};
    }
    const std::uint32_t b = bank & 0x7F;
    if (mapping == romid::Mapping::lorom) {
        if (low >= 0x8000) {
            return {AddressKind::rom, (b << 15) | (low & 0x7FFF)};
        }
        if (b < 0x40) {
            return {system_area(bank, low, false), 0};
        }
        return {b >= 0x70 ? AddressKind::cartridge_ram : AddressKind::unmapped, 0};
    }
    if (mapping == romid::Mapping::hirom || mapping == romid::Mapping::exhirom) {
        if (b < 0x40 && low < 0x8000) {
            return {system_area(bank, low, true), 0};
        }
        std::uint32_t offset = ((bank & 0x3F) << 16) | low;
        if (mapping == romid::Mapping::exhirom && bank < 0x80) {
            offset += EXHIROM_UPPER;
        }
        return {AddressKind::rom, offset};
    }
    return {AddressKind::unmapped, 0};
}

std::optional<std::uint32_t> rom_to_cpu(std::uint32_t offset, romid::Mapping mapping) {
    if (mapping == romid::Mapping::lorom) {
        if (offset >= 0x400000) {
            return std::nullopt;
        }
        std::uint32_t bank = offset >> 15;
        if (bank >= 0x7E) { // work RAM's banks: their mirrors above reach the ROM
            bank |= 0x80;
        }
        return (bank << 16) | 0x8000 | (offset & 0x7FFF);
    }
    if (mapping == romid::Mapping::hirom || mapping == romid::Mapping::exhirom) {
        if (offset < 0x400000) {
            return ((0xC0 | (offset >> 16)) << 16) | (offset & 0xFFFF);
        }
        if (mapping == romid::Mapping::hirom || offset >= 2 * EXHIROM_UPPER) {
            return std::nullopt;
        }
        const std::uint32_t upper = offset - EXHIROM_UPPER;
        const std::uint32_t bank = 0x40 | (upper >> 16);
        if (bank < 0x7E) {
            return (bank << 16) | (upper & 0xFFFF);
        }
        // Banks 7E and 7F are work RAM: only the upper halves of banks 3E and 3F reach these.
        if ((upper & 0xFFFF) < 0x8000) {
            return std::nullopt;
        }
        return ((bank & 0x3F) << 16) | (upper & 0xFFFF);
    }
    return std::nullopt;
}

const char* mapping_title(romid::Mapping mapping) {
    switch (mapping) {
    case romid::Mapping::lorom:
        return "LoROM";
    case romid::Mapping::hirom:
        return "HiROM";
    case romid::Mapping::exhirom:
        return "ExHiROM";
    case romid::Mapping::unknown:
        break;
    }
    return "unknown";
}

const char* address_kind_text(AddressKind kind) {
    switch (kind) {
    case AddressKind::rom:
        return "ROM";
    case AddressKind::work_ram:
        return "work RAM";
    case AddressKind::registers:
        return "a register";
    case AddressKind::cartridge_ram:
        return "cartridge RAM";
    case AddressKind::unmapped:
        break;
    }
    return "nothing";
}

} // namespace patches
