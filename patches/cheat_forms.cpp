// SPDX-License-Identifier: GPL-3.0-or-later
// Telling a code's form from its text, and writing a CPU write in each CPU form.
#include <cctype>
#include <cstdio>

#include "patches/cheat_code.h"
#include "platform/ascii_case.h"

namespace patches {

namespace {

// Recognises a cheat code by its length, punctuation and digits, and writes CPU writes back as
// text. parse_code tries the raw and Pro Action Replay shapes itself, then hands the text to the
// Game Genie and Gold Finger decoders, and the first form that fits wins. Text must pass all_hex,
// which refuses an empty string, before hex_value converts it.
bool all_hex(std::string_view text) {
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return !text.empty();
}

// Takes digits of either case, four bits each: "7E" gives 7, then 7 * 16 + 14 = 126. More than
// eight digits would push the first ones out.
std::uint32_t hex_value(std::string_view text) {
    std::uint32_t v = 0;
    for (const char c : text) {
        const int d =
            std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : ascii_upper(c) - 'A' + 10;
        v = v << 4 | static_cast<std::uint32_t>(d);
    }
    return v;
}

// digits is a minimum width: a larger value is printed in full, so an address above 24 bits would
// lengthen the code.
std::string hex(std::uint32_t v, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, static_cast<unsigned>(v));
    return buffer;
}

} // namespace

const char* code_form_name(CodeForm form) {
    switch (form) {
    case CodeForm::game_genie:
        return "Game Genie";
    case CodeForm::pro_action_replay:
        return "Pro Action Replay";
    case CodeForm::raw:
        return "raw";
    case CodeForm::gold_finger:
        break;
    }
    return "Gold Finger";
}

std::string pro_action_replay_text(CpuWrite write) {
    return hex(write.address, 6) + hex(write.value, 2);
}

std::string raw_text(CpuWrite write) {
    return hex(write.address, 6) + ":" + hex(write.value, 2);
}

Outcome<CheatCode> parse_code(std::string_view text) {
    CheatCode code{CodeForm::raw, std::string(text), {}, {}};
    // The length is tested first, which keeps the index and both substr calls in range.
    if (text.size() == 9 && text[6] == ':' && all_hex(text.substr(0, 6)) &&
        all_hex(text.substr(7))) {
        code.cpu = {hex_value(text.substr(0, 6)),
                    static_cast<std::uint8_t>(hex_value(text.substr(7)))};
        return Outcome<CheatCode>::ok(code);
    }
    // Eight plain hexadecimal digits are taken here and so never reach the Game Genie decoder.
    if (text.size() == 8 && all_hex(text)) {
        code.form = CodeForm::pro_action_replay;
        code.cpu = {hex_value(text.substr(0, 6)),
                    static_cast<std::uint8_t>(hex_value(text.substr(6)))};
        return Outcome<CheatCode>::ok(code);
    }
    if (const auto gg = decode_game_genie(text)) {
        code.form = CodeForm::game_genie;
        code.cpu = *gg;
        return Outcome<CheatCode>::ok(code);
    }
    // check_ok is not tested here, so a caller that cares about the check byte must look at it.
    if (const auto gold = decode_gold_finger(text)) {
        code.form = CodeForm::gold_finger;
        code.gold = *gold;
        return Outcome<CheatCode>::ok(code);
    }
    return Outcome<CheatCode>::fail(
        "not a cheat code in a known form (Game Genie DDAA-AAAA, Pro Action Replay AAAAAAVV, "
        "raw BBAAAA:VV, Gold Finger of 14 characters)");
}

} // namespace patches
