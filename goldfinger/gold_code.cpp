// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and checking a Gold Finger code: its ROM address, its three data bytes, its check byte.
#include "goldfinger/gold_code.h"

#include "engine/int_power.h"

namespace {

constexpr int32_t HEX = 16;

int32_t digit_value(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return 0;
}

// The character at a position counted from 1; a position outside the text reads as a
// terminator, which counts 0.
char char_at(std::string_view text, int position) {
    if (position < 1 || static_cast<std::size_t>(position) > text.size()) {
        return '\0';
    }
    return text[static_cast<std::size_t>(position - 1)];
}

} // namespace

int32_t hex_field_value(std::string_view text, int first, int last, int32_t base) {
    // Sums wrap as 32-bit two's complement numbers.
    uint32_t value = 0;
    for (int k = first; k <= last; ++k) {
        const uint32_t place = static_cast<uint32_t>(int_power(base, last - k));
        value += static_cast<uint32_t>(digit_value(char_at(text, k))) * place;
    }
    return static_cast<int32_t>(value);
}

bool validate_gold_code(std::string_view code) {
    uint32_t sum = 0;
    const int fields[][2] = {{1, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 11}};
    for (const auto& field : fields) {
        sum += static_cast<uint32_t>(hex_field_value(code, field[0], field[1], HEX));
    }
    sum -= 0x60;
    return (sum & 0xFFu) == static_cast<uint32_t>(hex_field_value(code, 12, 13, HEX));
}
