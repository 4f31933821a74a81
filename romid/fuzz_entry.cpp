// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzing entry points for the header scorer and the DAT reader.
#include "romid/fuzz_entry.h"

#include <cstdlib>
#include <span>
#include <string_view>

#include "romid/dat.h"
#include "romid/header_fields.h"
#include "romid/header_layout.h"
#include "romid/header_location.h"

namespace romid {

void fuzz_header(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> rom(data, size);
    const HeaderLocation at = locate_header(rom);
    if (at.mapping == Mapping::unknown) {
        return;
    }
    if (static_cast<std::size_t>(at.offset) + HEADER_SPAN > size) {
        std::abort(); // a header the data cannot hold
    }
    const HeaderFields fields = read_header_fields(rom, at.offset);
    // The title is UTF-8: one character for each byte of the header's title field at most.
    std::size_t characters = 0;
    for (const char c : fields.title) {
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    if (characters > TITLE_BYTES) {
        std::abort();
    }
}

void fuzz_dat(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Outcome<Dat> dat = parse_dat(text);
    if (!dat) {
        if (dat.error.empty()) {
            std::abort(); // a failure must say why
        }
        return;
    }
    for (const DatEntry& entry : dat.value->entries) {
        if (!entry.sha1.empty() && !match_dat(*dat.value, entry.sha1, 0, 0)) {
            std::abort(); // every SHA-1 read must be found again
        }
    }
}

} // namespace romid
