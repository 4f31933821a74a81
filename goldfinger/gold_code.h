// SPDX-License-Identifier: GPL-3.0-or-later
// Gold Finger codes: 14 characters giving a 5-digit ROM address, three data bytes and a check
// byte (positions 1-5, 6-7, 8-9, 10-11, 12-13; position 14 is never read).
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr std::size_t GOLD_CODE_LENGTH = 14;

// The characters at positions first to last (counted from 1, both included) as a number in
// base: '0'-'9', 'A'-'F' and 'a'-'f' are digits, every other character (and a position past
// the end of the text) counts 0 but keeps its place. 0 when first lies after last.
int32_t hex_field_value(std::string_view text, int first, int last, int32_t base);

// True when the check byte matches the low byte of the first address digit, the two address
// bytes that follow it and the three data bytes, less 0x60.
bool validate_gold_code(std::string_view code);
