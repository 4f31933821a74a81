// SPDX-License-Identifier: GPL-3.0-or-later
// Cheat codes in each form: what they decode to, what they are refused for, and codes made in
// each form reading back as the same write.
#include <gtest/gtest.h>

#include <random>

#include "goldfinger/gold_code.h"
#include "patches/cheat_code.h"

namespace {

using patches::CodeForm;

// Decodes cheat codes from text and encodes writes back into text, with the form recognised from
// the text's shape alone. The three CPU forms fill the cpu part of the result with an address and
// a value, while Gold Finger codes fill the gold part with a ROM offset and up to three optional
// bytes. Fixed tables pin the decoding, and later tests close the loop by sending made codes back
// through the decoders.
struct CpuCase {
    const char* text;
    CodeForm form;
    uint32_t address;
    uint8_t value;
};

// The separator tells two of the forms apart: "7E1DCC:FF" is raw, while the same eight digits
// without a colon are Pro Action Replay, six for the address and two for the value, so "80801234"
// writes 0x34 to 0x808012. Letter case does not matter, as the two "DDDD-DDDF" rows show.
TEST(CheatCode, CpuFormsDecodeToTheirAddressAndValue) {
    // Game Genie rows worked by hand: D is 0 and F is 1 in its alphabet; the third letter
    // carries address bits ijkl, so its lowest bit is address bit 12 (l); the fifth carries
    // opab, its lowest bit address bit 22 (b); the last carries ghmn, its lowest bit address
    // bit 10 (n).
    const CpuCase cases[] = {
        {"7E1DCC:FF", CodeForm::raw, 0x7E1DCC, 0xFF},
        {"c0ffc0:0a", CodeForm::raw, 0xC0FFC0, 0x0A},
        {"7E1DCCFF", CodeForm::pro_action_replay, 0x7E1DCC, 0xFF},
        {"80801234", CodeForm::pro_action_replay, 0x808012, 0x34},
        {"DDDD-DDDD", CodeForm::game_genie, 0x000000, 0x00},
        {"FDDD-DDDD", CodeForm::game_genie, 0x000000, 0x10},
        {"DDFD-DDDD", CodeForm::game_genie, 0x001000, 0x00},
        {"DDDD-DDDF", CodeForm::game_genie, 0x000400, 0x00},
        {"dddd-dddf", CodeForm::game_genie, 0x000400, 0x00},
        {"DDDD-FDDD", CodeForm::game_genie, 0x400000, 0x00},
    };
    for (const CpuCase& c : cases) {
        const auto code = patches::parse_code(c.text);
        ASSERT_TRUE(code) << c.text << ": " << code.error;
        EXPECT_EQ(code.value->form, c.form) << c.text;
        EXPECT_EQ(code.value->cpu.address, c.address)
            << c.text << std::hex << " got " << code.value->cpu.address;
        EXPECT_EQ(code.value->cpu.value, c.value) << c.text;
    }
}

// Five hex digits of offset come first, then three pairs for the values, then the check digits and
// a last character. The first two rows differ only after the values, so a failed check is reported
// in check_ok and does not refuse the code. A pair with an x in it means no byte there, even when
// only half of it is x, as "fx" in the last row.
TEST(CheatCode, GoldFingerCodesReadByTheProgramsFieldRules) {
    const struct {
        const char* text;
        uint32_t offset;
        patches::GoldBytes values;
        bool check_ok;
    } cases[] = {
        {"0123456789A4E0", 0x01234, {0x56, 0x78, 0x9A}, true},
        {"0123456789ABCD", 0x01234, {0x56, 0x78, 0x9A}, false},
        {"00000xxxxxxA0Z", 0, {std::nullopt, std::nullopt, std::nullopt}, true},
        {"fffff01xxfx000", 0xFFFFF, {0x01, std::nullopt, std::nullopt}, false},
    };
    for (const auto& c : cases) {
        const auto code = patches::parse_code(c.text);
        ASSERT_TRUE(code) << c.text << ": " << code.error;
        EXPECT_EQ(code.value->form, CodeForm::gold_finger) << c.text;
        EXPECT_EQ(code.value->gold.offset, c.offset) << c.text;
        EXPECT_EQ(code.value->gold.values, c.values) << c.text;
        EXPECT_EQ(code.value->gold.check_ok, c.check_ok) << c.text;
    }
}

TEST(CheatCode, TextInNoFormIsRefusedSayingWhichFormsThereAre) {
    // These sit just outside the accepted shapes: seven and nine plain digits around the eight of
    // Pro Action Replay, thirteen and fifteen characters around the fourteen of Gold Finger.
    // "0123x56789A4E0" has the right length, but its x falls in the offset, where a digit is
    // required.
    for (const char* text : {"", "7E1DCC:F", "7E1DCC-FF", "GGGG-GGGG", "12345", "0123456789A4E",
                             "0123456789A4E00", "0123x56789A4E0", "7E1DCCF", "7E1DCCFFF"}) {
        const auto code = patches::parse_code(text);
        ASSERT_FALSE(code) << text;
        EXPECT_NE(code.error.find("Game Genie"), std::string::npos) << text;
    }
}

TEST(CheatCode, CodesMadeInEachFormReadBackAsTheSameWrite) {
    // The fixed seed gives the same 500 writes on each run, so a failure can be repeated.
    // Addresses are masked to the 24 bits that six hex digits can hold.
    std::mt19937 rng(25);
    for (int i = 0; i < 500; ++i) {
        const patches::CpuWrite w{static_cast<uint32_t>(rng() & 0xFFFFFF),
                                  static_cast<uint8_t>(rng())};
        for (const std::string& text : {patches::game_genie_text(w),
                                        patches::pro_action_replay_text(w), patches::raw_text(w)}) {
            const auto code = patches::parse_code(text);
            ASSERT_TRUE(code) << text;
            EXPECT_EQ(code.value->cpu.address, w.address) << text;
            EXPECT_EQ(code.value->cpu.value, w.value) << text;
        }
    }
}

TEST(CheatCode, GoldFingerCodesMadeHerePassTheProgramsCheck) {
    const auto made = patches::gold_finger_text(0x01234, {0x56, 0x78, 0x9A});
    ASSERT_TRUE(made);
    EXPECT_EQ(*made.value, "0123456789A4E0");
    // The values passed below leave the middle byte out, so the round trip also shows that a gap
    // keeps its position and the third byte does not move up. 0xFFFFF is the largest offset that
    // five hex digits can spell.
    for (const uint32_t offset : {0u, 0x7FC0u, 0xABCDEu, 0xFFFFFu}) {
        const auto text = patches::gold_finger_text(offset, {0xEA, std::nullopt, 0x01});
        ASSERT_TRUE(text);
        // validate_gold_code comes from the goldfinger code, not from the patches code that made
        // the text, so the check digits are judged independently of their maker.
        EXPECT_TRUE(validate_gold_code(*text.value)) << *text.value;
        const auto back = patches::decode_gold_finger(*text.value);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->offset, offset);
        EXPECT_EQ(back->values, (patches::GoldBytes{0xEA, std::nullopt, 0x01}));
    }
    // This is the first offset needing 21 bits. It must come back as an error, because cutting it
    // to five digits would turn it into a write at offset 0.
    const auto beyond = patches::gold_finger_text(0x100000, {0x01, std::nullopt, std::nullopt});
    ASSERT_FALSE(beyond);
    EXPECT_NE(beyond.error.find("0x100000 lies beyond 1 MiB"), std::string::npos) << beyond.error;
    EXPECT_NE(beyond.error.find("20 bits"), std::string::npos);
}

} // namespace
