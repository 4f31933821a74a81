// SPDX-License-Identifier: GPL-3.0-or-later
// An identification as JSON and as plain text.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "romid/identify.h"

namespace romid {

// One object with, in this order, the keys pieces (every file read), layout, copier_header,
// rom_bytes, mapping, header_offset, title, map_mode, fast_rom, cartridge_type, rom_size_byte,
// ram_size_byte, region, maker, version, checksum, complement, computed_checksum, checksum_ok,
// crc32, sha1, sha256 and warnings, plus dat ({"name", "rom", "by": "sha1" | "crc32+size"} or
// null) when a DAT was checked. The header's fields are null when the mapping is unknown. Bytes
// that are not valid UTF-8 (a host path can hold any) show as U+FFFD, so the object always
// dumps.
nlohmann::ordered_json to_json(const Identification& id);

// One "Label: value" line per detail, each ending in '\n', values with their meanings
// ("Map mode: 0x31 (HiROM, FastROM)"), with one "Warning" line per warning. No label is one
// of Get Info's, even in another case, so the two texts read as one. Control characters of the
// title show as '.', so every detail stays on its line.
std::string to_text(const Identification& id);

} // namespace romid
