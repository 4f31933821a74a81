// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "goldfinger/gold_code.h"

namespace {

// Checks the two functions that read a code's text: hex_field_value turns a run of characters into
// a number, and validate_gold_code compares a sum of such fields with the code's check byte.
// Tables give inputs with their expected results for both. A last test puts each byte value at
// each position, where bytes above 127 must count like '0'.
struct FieldCase {
    const char* text;
    int first;
    int last;
    int32_t base;
    int32_t expected;
};

TEST(HexFieldValue, ReadsDigitsInTheBaseWithOtherCharactersCountingZeroAndWraps) {
    // Positions start at 1 and include both ends, so 6 to 7 of 0123456789A4E0 is 56. The "\xff"
    // literal is split because the hex escape would otherwise take in the 5. Nine F digits make
    // 16^9 - 1, whose low 32 bits are all ones, hence -1.
    const FieldCase cases[] = {
        {"1F", 1, 2, 16, 0x1F},
        {"fF", 1, 2, 16, 0xFF},
        {"aBcDeF", 1, 6, 16, 0xABCDEF},
        {"12345", 1, 5, 16, 0x12345},
        {"0123456789A4E0", 6, 7, 16, 0x56},
        {"0123456789A4E0", 12, 13, 16, 0x4E},
        {"G1", 1, 2, 16, 0x01}, // a non-digit counts 0 and keeps its place
        {"1G", 1, 2, 16, 0x10},
        {"x5", 1, 2, 16, 0x05},
        {" 5", 1, 2, 16, 0x05},
        {"\xff"
         "5",
         1, 2, 16, 0x05},
        {"1", 1, 2, 16, 0x10}, // a position past the end reads as 0
        {"12", 2, 1, 16, 0},   // first after last
        {"99", 1, 2, 10, 99},
        {"FFFFFFFF", 1, 8, 16, -1},
        {"FFFFFFFFF", 1, 9, 16, -1}, // 16^9 - 1 wraps to 32 bits
        {"100000000", 1, 9, 16, 0},
    };
    for (const FieldCase& c : cases) {
        EXPECT_EQ(hex_field_value(c.text, c.first, c.last, c.base), c.expected)
            << '"' << c.text << "\" " << c.first << ".." << c.last;
    }
}

struct CodeCase {
    const char* code;
    bool passes;
    const char* why;
};

TEST(ValidateGoldCode, CheckByteMatchesTheSumOfTheFieldsLess0x60) {
    // For 0123456789A4E0 the fields are 0, 0x12, 0x34, 0x56, 0x78 and 0x9A, together 430. Less 96
    // that is 334, or 0x14E, and its low byte 4E stands at positions 12 and 13.
    const CodeCase cases[] = {
        {"0123456789A4E0", true, "sum 334, low byte 0x4E"},
        {"0123456789ABCD", false, "check byte does not match"},
        {"0123456789a4e0", true, "lower-case digits"},
        {"0123456789a4E0", true, "mixed case"},
        {"0123456789A4E\xff", true, "position 14 is never read"},
        {"00000xxxxxxA0Z", true, "every field 0, sum -96 wraps to 0xA0"},
        {"00000xxxxxx00Z", false, "a negative sum is not 0"},
        {"00000010000A1 ", true, "sum -95 wraps to 0xA1"},
        {"FFFFFFFFFFFAA!", true, "sum 1194 keeps its low byte 0xAA"},
        {"FFFFFFFFFFF4A!", false, "0x4A is not the low byte of 0x4AA"},
        {"00000xF0000AF-", true, "x then F is the value 0x0F"},
        {"00000Fx000090.", true, "F then x is the value 0xF0"},
        {"10000000000A1?", true, "the first address digit counts alone"},
        {"01000000000A1?", false, "the second and third digits form a byte"},
        {"01000000000B0?", true, "the second and third digits form a byte"},
        {"00010000000B0?", true, "the fourth and fifth digits form a byte"},
        {"G0000000000A0Z", true, "a non-digit counts 0"},
        {"000006A0000 AZ", true, "a blank in the check byte counts 0"},
        {"000006A0000A Z", false, "a blank keeps its place in the check byte"},
    };
    for (const CodeCase& c : cases) {
        EXPECT_EQ(validate_gold_code(c.code), c.passes) << '"' << c.code << "\": " << c.why;
    }
}

TEST(ValidateGoldCode, EveryByteValueAtEveryPositionIsHandled) {
    // Every outcome is one of the two, without a sanitizer report; and a byte above 127 counts
    // 0 wherever it stands, like '0'.
    for (std::size_t position = 0; position < GOLD_CODE_LENGTH; ++position) {
        for (int value = 0; value < 256; ++value) {
            // Each round starts again from a code that passes, so a single character differs at a
            // time.
            std::string code = "00000xxxxxxA0Z";
            code[position] = static_cast<char>(value);
            const bool passes = validate_gold_code(code);
            // Index 13 is position 14, which is not read. Where char is signed these values arrive
            // negative, which is why they get a comparison of their own.
            if (value >= 0x80 && position < 13) {
                std::string as_zero = code;
                as_zero[position] = '0';
                EXPECT_EQ(passes, validate_gold_code(as_zero)) << position << " " << value;
            }
        }
    }
}

} // namespace
