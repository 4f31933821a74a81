// SPDX-License-Identifier: GPL-3.0-or-later
// Where a CPU address of the console lands: a byte of the cartridge ROM (at which offset of the
// ROM data, by the cartridge's memory map), work RAM, a register, cartridge RAM or nothing.
#pragma once

#include <cstdint>
#include <optional>

#include "romid/header_location.h"

namespace patches {

enum class AddressKind { rom, work_ram, registers, cartridge_ram, unmapped };

struct AddressTarget {
    AddressKind kind;
    std::uint32_t rom_offset; // for rom only
};

// address is 24 bits: bank, then the 16-bit address in it. The mapping must be known.
AddressTarget cpu_to_rom(std::uint32_t address, romid::Mapping mapping);
// One CPU address that reads the ROM byte at offset; nothing when the map reaches no such
// offset.
std::optional<std::uint32_t> rom_to_cpu(std::uint32_t offset, romid::Mapping mapping);

// "LoROM", "HiROM", "ExHiROM" or "unknown", as the maps are usually written.
const char* mapping_title(romid::Mapping mapping);

// "ROM", "work RAM", "a register", "cartridge RAM", "nothing".
const char* address_kind_text(AddressKind kind);

} // namespace patches
