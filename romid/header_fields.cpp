// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a cartridge header's fields and naming their values.
#include "romid/header_fields.h"

#include <array>

#include "romid/header_layout.h"

namespace romid {

namespace {

// The UTF-8 bytes of a code point of the Basic Multilingual Plane at U+0800 or above.
void append_utf8(std::string& text, std::uint32_t code_point) {
    // Three bytes carry 4, 6 and 6 bits of the code point. U+FF61 becomes EF BD A1.
    text.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
    text.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
}

constexpr std::uint32_t HALF_WIDTH_KATAKANA_FIRST = 0xFF61; // JIS X 0201's 0xA1
constexpr std::uint32_t REPLACEMENT_CHARACTER = 0xFFFD;

} // namespace

// Each byte read gives one character, though up to three bytes of UTF-8. A zero byte ends the
// title early; padding spaces are kept.
std::string decode_title(std::span<const std::uint8_t> title) {
    std::string text;
    for (std::size_t i = 0; i < title.size() && i < TITLE_BYTES; ++i) {
        const std::uint8_t c = title[i];
        if (c == 0) {
            break;
        }
        if (c < 0x80) {
            text.push_back(static_cast<char>(c));
        } else if (c >= 0xA1 && c <= 0xDF) {
            // Both ranges run in the same order, so a fixed distance maps them: 0xB1 is 0x10 past
            // 0xA1 and becomes U+FF71.
            append_utf8(text, HALF_WIDTH_KATAKANA_FIRST + (c - 0xA1));
        } else {
            append_utf8(text, REPLACEMENT_CHARACTER);
        }
    }
    return text;
}

// The caller must make sure that the whole header at offset lies within rom, since nothing here
// checks it; fuzz_header tests this with HEADER_SPAN first.
HeaderFields read_header_fields(std::span<const std::uint8_t> rom, std::uint32_t offset) {
    const std::uint8_t* h = rom.data() + offset;
    HeaderFields f{};
    f.title = decode_title(rom.subspan(offset + TITLE, TITLE_BYTES));
    f.map_mode = h[MAP_MODE];
    // Bit 4 is the speed flag, apart from the mapping in the low nibble: 0x30 is fast, 0x20 is
    // not.
    f.fast_rom = (h[MAP_MODE] & 0x10) != 0;
    f.cartridge_type = h[CARTRIDGE_TYPE];
    f.rom_size_byte = h[ROM_SIZE];
    f.ram_size_byte = h[RAM_SIZE];
    f.region = h[REGION];
    f.maker = h[MAKER];
    f.version = h[VERSION];
    f.complement = read_le16(h + COMPLEMENT);
    f.checksum = read_le16(h + CHECKSUM);
    // The two-character code lies before the header, so the offset test keeps the pointer from
    // going back past the start of the data.
    if (f.maker == EXTENDED_MAKER && offset >= EXTENDED_MAKER_CODE_BACK) {
        const std::uint8_t* code = h - EXTENDED_MAKER_CODE_BACK;
        for (int i = 0; i < 2; ++i) {
            if (code[i] >= 0x20 && code[i] <= 0x7E) {
                f.maker_code.push_back(static_cast<char>(code[i]));
            }
        }
        // The code is kept whole or not at all: if one byte was not printable ASCII, the single
        // character left would be misleading.
        if (f.maker_code.size() != 2) {
            f.maker_code.clear();
        }
    }
    return f;
}

namespace {

// The coprocessor family of the type byte's high nibble.
const char* coprocessor_name(std::uint8_t family) {
    // The result has a meaning only when the low nibble of the type says that a chip is present;
    // cartridge_type_text looks it up beforehand regardless.
    switch (family) {
    case 0x0:
        return "DSP";
    case 0x1:
        return "Super FX";
    case 0x2:
        return "OBC1";
    case 0x3:
        return "SA-1";
    case 0x4:
        return "S-DD1";
    case 0x5:
        return "S-RTC";
    case 0xE:
        return "other coprocessor";
    case 0xF:
        return "custom coprocessor";
    default:
        return "unknown coprocessor";
    }
}

// "2^n KiB" in the largest whole unit.
std::string power_of_two_kib(std::uint8_t n) {
    // The byte is raw header data and may be as high as 255, while shifting a 64-bit value by 64
    // or more is undefined. Large exponents are therefore written out as a power.
    if (n > 30) {
        return "2^" + std::to_string(n) + " KiB";
    }
    const std::uint64_t kib = std::uint64_t{1} << n;
    // An exponent of 9 gives "512 KiB", 10 gives "1 MiB" and 12 gives "4 MiB".
    if (kib >= 1024 && kib % 1024 == 0) {
        return std::to_string(kib / 1024) + " MiB";
    }
    return std::to_string(kib) + " KiB";
}

} // namespace

// The low nibble says which parts are on board, the high nibble which chip. 0x15 gives "ROM +
// Super FX + RAM + battery"; for low nibbles 0 to 2 the high nibble is ignored, so 0x12 is plain
// "ROM + RAM + battery".
std::string cartridge_type_text(std::uint8_t type) {
    const std::uint8_t parts = type & 0x0F;
    const std::string chip = coprocessor_name(static_cast<std::uint8_t>(type >> 4));
    switch (parts) {
    case 0x0:
        return "ROM";
    case 0x1:
        return "ROM + RAM";
    case 0x2:
        return "ROM + RAM + battery";
    case 0x3:
        return "ROM + " + chip;
    case 0x4:
        return "ROM + " + chip + " + RAM";
    case 0x5:
        return "ROM + " + chip + " + RAM + battery";
    case 0x6:
        return "ROM + " + chip + " + battery";
    default:
        return "unknown";
    }
}

// Zero is an ordinary exponent here and gives "1 KiB", unlike in ram_size_text, where it means
// that there is no RAM.
std::string rom_size_text(std::uint8_t size_byte) {
    return power_of_two_kib(size_byte);
}

std::string ram_size_text(std::uint8_t size_byte) {
    return size_byte == 0 ? std::string("none") : power_of_two_kib(size_byte);
}

const char* region_name(std::uint8_t region) {
    // The region byte is the index, so the order is fixed: 0 is Japan and 17 Australia. A new name
    // may only go at the end, with the array size raised.
    static constexpr std::array<const char*, 18> NAMES = {
        "Japan",     "North America", "Europe",        "Sweden",  "Finland", "Denmark",
        "France",    "Netherlands",   "Spain",         "Germany", "Italy",   "China",
        "Indonesia", "South Korea",   "International", "Canada",  "Brazil",  "Australia",
    };
    return region < NAMES.size() ? NAMES[region] : "unknown";
}

const char* map_text(std::uint8_t map_mode) {
    // The top three bits must be 001. Bit 4, the speed flag, is left out of both masks, so 0x21
    // and 0x31 are both "HiROM", while 0x41 is "unknown".
    if ((map_mode & 0xE0) != 0x20) {
        return "unknown";
    }
    switch (map_mode & 0x0F) {
    case 0x0:
        return "LoROM";
    case 0x1:
        return "HiROM";
    case 0x2:
        return "LoROM + S-DD1";
    case 0x3:
        return "LoROM + SA-1";
    case 0x5:
        return "ExHiROM";
    case 0xA:
        return "HiROM + SPC7110";
    default:
        return "unknown";
    }
}

} // namespace romid
