// SPDX-License-Identifier: GPL-3.0-or-later
// The Game Genie encoding: a substitution alphabet for the sixteen digits, and the address
// bits shuffled. Decoded in order, the six address digits give the bits ijklqrst opabcduv
// wxefghmn of the address abcdefgh ijklmnop qrstuvwx.
#include <cctype>

#include "patches/cheat_code.h"
#include "platform/ascii_case.h"

namespace patches {

namespace {

constexpr char ALPHABET[] = "DF4709156BC8A23E"; // the letter for each value 0 to 15
constexpr char SHUFFLE[] = "ijklqrstopabcduvwxefghmn";
constexpr int ADDRESS_BITS = 24;

int letter_value(char c) {
    const char upper = ascii_upper(c);
    for (int v = 0; v < 16; ++v) {
        if (ALPHABET[v] == upper) {
            return v;
        }
    }
    return -1;
}

// The address bit that code bit k (from the most significant) carries.
int address_bit(int k) {
    return ADDRESS_BITS - 1 - (SHUFFLE[k] - 'a');
}

} // namespace

std::optional<CpuWrite> decode_game_genie(std::string_view text) {
    if (text.size() != 9 || text[4] != '-') {
        return std::nullopt;
    }
    std::uint32_t digits = 0; // the eight values, first digit highest
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 4) {
            continue;
        }
        const int v = letter_value(text[i]);
        if (v < 0) {
            return std::nullopt;
        }
        digits = digits << 4 | static_cast<std::uint32_t>(v);
    }
    const std::uint32_t coded = digits & 0xFFFFFF;
    std::uint32_t address = 0;
    for (int k = 0; k < ADDRESS_BITS; ++k) {
        if (coded >> (ADDRESS_BITS - 1 - k) & 1) {
            address |= 1u << address_bit(k);
        }
    }
    return CpuWrite{address, static_cast<std::uint8_t>(digits >> 24)};
}

std::string game_genie_text(CpuWrite write) {
    std::uint32_t coded = 0;
    for (int k = 0; k < ADDRESS_BITS; ++k) {
        if (write.address >> address_bit(k) & 1) {
            coded |= 1u << (ADDRESS_BITS - 1 - k);
        }
    }
    const std::uint32_t digits = static_cast<std::uint32_t>(write.value) << 24 | coded;
    std::string text;
    for (int i = 7; i >= 0; --i) {
        text += ALPHABET[(digits >> (4 * i)) & 0xF];
        if (i == 4) {
            text += '-';
        }
    }
    return text;
}

} // namespace patches
