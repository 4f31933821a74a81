// SPDX-License-Identifier: GPL-3.0-or-later
// Small synthetic ROM images with a cartridge header where a test wants it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/image_bytes.h"

struct HeaderValues {
    std::string title = "KESTROVA TEST CART";
    uint8_t map_mode = 0x20;
    uint8_t cartridge_type = 0x02;
    uint8_t rom_size = 0x08;
    uint8_t ram_size = 0x03;
    uint8_t region = 0x01;
    uint8_t maker = 0x01;
    uint8_t version = 0x00;
    uint16_t reset = 0x8000;
};

enum class Checksum { good, bad };

// Patterned ROM data of size bytes with the header at offset. A good checksum is the one the
// data sums to; a bad one is off by one, with its complement still adding up to 0xFFFF.
Bytes make_rom(std::size_t size, uint32_t offset, const HeaderValues& values,
               Checksum checksum = Checksum::good, uint32_t seed = 1);
// Writes the header fields of values at offset (checksum 0, complement 0xFFFF).
void put_header(Bytes& rom, uint32_t offset, const HeaderValues& values);
// Stores the checksum that rom sums to, and its complement, in the header at offset.
void fix_checksum(Bytes& rom, uint32_t offset);

// The keys of one image's identification in JSON, in the order they come (dat follows when a
// DAT was given).
inline const std::vector<std::string> IDENTIFICATION_KEYS = {
    "pieces",         "layout",        "copier_header",
    "rom_bytes",      "mapping",       "header_offset",
    "title",          "map_mode",      "fast_rom",
    "cartridge_type", "rom_size_byte", "ram_size_byte",
    "region",         "maker",         "version",
    "checksum",       "complement",    "computed_checksum",
    "checksum_ok",    "crc32",         "sha1",
    "sha256",         "warnings",
};
