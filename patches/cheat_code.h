// SPDX-License-Identifier: GPL-3.0-or-later
// Cheat codes in the forms they are published in: Game Genie (DDAA-AAAA in its own alphabet),
// Pro Action Replay (AAAAAAVV), raw BBAAAA:VV, which all write one byte at a CPU address, and
// Gold Finger codes, which write up to three bytes at a ROM offset.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "patches/bytes.h"

namespace patches {

enum class CodeForm { game_genie, pro_action_replay, raw, gold_finger };

struct CpuWrite {
    std::uint32_t address; // 24 bits: bank and address
    std::uint8_t value;
};

// Three data bytes; an empty one is left unchanged.
using GoldBytes = std::array<std::optional<std::uint8_t>, 3>;

struct GoldWrite {
    std::uint32_t offset; // 20 bits, in the ROM data
    GoldBytes values;
    bool check_ok; // the check byte matches
};

struct CheatCode {
    CodeForm form;
    std::string text; // as given
    CpuWrite cpu;     // the CPU forms
    GoldWrite gold;   // gold_finger
};

// The code in whichever form it is written. An error says why it is none of them.
Outcome<CheatCode> parse_code(std::string_view text);

const char* code_form_name(CodeForm form);

std::string game_genie_text(CpuWrite write); // "DDAA-AAAA"
std::string pro_action_replay_text(CpuWrite write);
std::string raw_text(CpuWrite write);

// Game Genie: its eight letters and digits decoded; nothing when it is not one.
std::optional<CpuWrite> decode_game_genie(std::string_view text);

// Gold Finger's address field has 20 bits: an offset beyond 1 MiB is refused, saying so.
inline constexpr std::uint32_t GOLD_MAX_OFFSET = 0xFFFFF;
Outcome<std::string> gold_finger_text(std::uint32_t offset, const GoldBytes& values);
// A Gold Finger code read by the program's own field rules; nothing when the text is not 14
// characters of hexadecimal digits (with x for a byte left unchanged).
std::optional<GoldWrite> decode_gold_finger(std::string_view text);

} // namespace patches
