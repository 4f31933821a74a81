// SPDX-License-Identifier: GPL-3.0-or-later
// Gold Finger codes read and written by the program's own field rules and validation check,
// so a code made here is one the Gold Finger dialog takes.
#include <cctype>
#include <cstdio>

#include "goldfinger/gold_code.h"
#include "patches/cheat_code.h"

namespace patches {

namespace {

constexpr int FIRST_PAIR = 6; // positions 6-7, 8-9 and 10-11, counted from 1

// The second character of the pair decides alone: "1x" leaves its byte unchanged just as "xx"
// does.
bool unchanged_pair(std::string_view text, int pair) {
    const char c = text[static_cast<std::size_t>(pair)]; // position pair + 1
    return c == 'x' || c == 'X';
}

// Builds the 13 characters before the check with the check byte at 12-13 and '0' at 14.
std::string with_check(const std::string& fields) {
    // fields holds 11 characters, five of address and six of data; three zeros bring the text to
    // its full 14 and leave indices 11 and 12 to be overwritten by the check.
    std::string text = fields + "000";
    // For 12345ABCDEF the terms are 01 + 23 + 45 + AB + CD + EF = 0x2D0, less 0x60 is 0x270, so
    // the check is 70 and the code 12345ABCDEF700.
    const int32_t sum = hex_field_value(text, 1, 1, 16) + hex_field_value(text, 2, 3, 16) +
                        hex_field_value(text, 4, 5, 16) + hex_field_value(text, 6, 7, 16) +
                        hex_field_value(text, 8, 9, 16) + hex_field_value(text, 10, 11, 16) - 0x60;
    char check[3];
    // The mask keeps the low byte even of a negative sum, so the check is exactly two digits and
    // fits the buffer with its terminator.
    std::snprintf(check, sizeof check, "%02X", static_cast<unsigned>(sum & 0xFF));
    text[11] = check[0];
    text[12] = check[1];
    return text;
}

} // namespace

std::optional<GoldWrite> decode_gold_finger(std::string_view text) {
    if (text.size() != GOLD_CODE_LENGTH) {
        return std::nullopt;
    }
    // The 14th character is not looked at here. An x is accepted only at indices 5 to 10, the data
    // digits; in the address or the check it makes the text no code at all.
    for (std::size_t i = 0; i < 13; ++i) {
        const char c = text[i];
        const bool data = i >= 5 && i < 11;
        if (!std::isxdigit(static_cast<unsigned char>(c)) && !(data && (c == 'x' || c == 'X'))) {
            return std::nullopt;
        }
    }
    // The three values start out empty, which means "leave this byte alone"; the loop fills in
    // just the pairs that carry data.
    GoldWrite write{static_cast<std::uint32_t>(hex_field_value(text, 1, 5, 16)), {}, false};
    for (int k = 0; k < 3; ++k) {
        const int pair = FIRST_PAIR + 2 * k;
        if (!unchanged_pair(text, pair)) {
            write.values[static_cast<std::size_t>(k)] =
                static_cast<std::uint8_t>(hex_field_value(text, pair, pair + 1, 16));
        }
    }
    // A wrong check does not reject the code: the decoded write is returned with check_ok false,
    // and the caller decides.
    write.check_ok = validate_gold_code(text);
    return write;
}

Outcome<std::string> gold_finger_text(std::uint32_t offset, const GoldBytes& values) {
    if (offset > GOLD_MAX_OFFSET) {
        char why[160];
        std::snprintf(why, sizeof why,
                      "ROM offset 0x%06X lies beyond 1 MiB: a Gold Finger code's address has "
                      "only 20 bits",
                      static_cast<unsigned>(offset));
        return Outcome<std::string>::fail(why);
    }
    char fields[16];
    // The limit above keeps the address to five digits, and the zero padding keeps smaller ones at
    // five (0x1F becomes 0001F), so the data pairs start where with_check expects them.
    std::snprintf(fields, sizeof fields, "%05X", static_cast<unsigned>(offset));
    std::string text = fields;
    for (const auto& v : values) {
        if (v) {
            std::snprintf(fields, sizeof fields, "%02X", static_cast<unsigned>(*v));
            text += fields;
        } else {
            text += "xx";
        }
    }
    return Outcome<std::string>::ok(with_check(text));
}

} // namespace patches
