// SPDX-License-Identifier: GPL-3.0-or-later
// The fields of a cartridge header and what their values mean.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace romid {

struct HeaderFields {
    std::string title; // as UTF-8, see decode_title
    std::uint8_t map_mode;
    bool fast_rom;
    std::uint8_t cartridge_type;
    std::uint8_t rom_size_byte;
    std::uint8_t ram_size_byte;
    std::uint8_t region;
    std::uint8_t maker;
    std::string maker_code; // the two-letter code when maker is 0x33 and the ROM holds it
    std::uint8_t version;
    std::uint16_t complement;
    std::uint16_t checksum;
};

// The fields of the header at offset, which must leave HEADER_SPAN bytes inside rom.
HeaderFields read_header_fields(std::span<const std::uint8_t> rom, std::uint32_t offset);

// The 21 title bytes as UTF-8 text. Titles are written in JIS X 0201: ASCII below 0x80 and
// half-width katakana at 0xA1-0xDF (U+FF61-U+FF9F); any other byte of 0x80 and above shows as
// U+FFFD. A zero byte ends the title.
std::string decode_title(std::span<const std::uint8_t> title);

// What a cartridge type byte says: "ROM", "ROM + RAM + battery", "ROM + SA-1 + RAM", ...
std::string cartridge_type_text(std::uint8_t type);
// A size byte n declares 2^n KiB; for RAM, 0 declares none. "4 MiB", "2 KiB", "none".
std::string rom_size_text(std::uint8_t size_byte);
std::string ram_size_text(std::uint8_t size_byte);
// The destination region of a region byte ("Japan", "North America", ...), "unknown" beyond
// the known codes.
const char* region_name(std::uint8_t region);
// The memory map of a map mode byte: "LoROM", "HiROM", "ExHiROM", "LoROM + SA-1", ...
const char* map_text(std::uint8_t map_mode);

} // namespace romid
