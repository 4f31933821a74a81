// SPDX-License-Identifier: GPL-3.0-or-later
// The pure rules of DOS names.
#include <gtest/gtest.h>

#include "platform/dos/dos_names.h"

// Checks the 8.3 rule from both sides: base and extension are accepted at exactly eight and three
// characters and refused at one more. A name without a dot is valid, but a dot needs a character
// on both sides, so "GAME." and ".SMC" both fail.
TEST(DosNames, ValidNamesHaveUpToEightAndThreeAllowedCharacters) {
    const struct {
        const char* name;
        bool valid;
    } cases[] = {
        {"GAME.SMC", true},
        {"game.smc", true},
        {"A", true},
        {"ABCDEFGH.IJK", true},
        {"MULTI-GD", true},
        {"SF~1.$$$", true},
        {"ABCDEFGHI.SMC", false},
        {"GAME.SMCX", false},
        {"GAME.", false},
        {".SMC", false},
        {"MY GAME.SMC", false},
        {"A.B.C", false},
        {"caf\xc3\xa9.smc", false},
        {"A+B.SMC", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dos_valid_83(c.name), c.valid) << c.name;
}

// An alias is the first valid characters, a hash of the whole host name and a number: it
// depends on the host name alone, so neighbours that share a beginning do not move it.
TEST(DosNames, AnAliasIsTheFirstValidCharactersAHashOfTheNameAndItsNumber) {
    // The base never exceeds eight characters, so a longer number costs hash digits: "LO" + "B06"
    // + "~12" leaves room for three digits, where "~1" leaves four. Dots before the last one,
    // spaces and non-ASCII bytes drop out, and a name with no usable character starts with its
    // hash. Letter case counts in the hash: the two spellings of Super Mario World get different
    // aliases.
    const struct {
        const char* host;
        unsigned number;
        const char* alias;
    } cases[] = {
        {"Super Mario World.smc", 1, "SU7BAE~1.SMC"},
        {"Super Mario Kart.smc", 1, "SUB8F2~1.SMC"},
        {"super mario world.smc", 1, "SUDC76~1.SMC"},
        {"my.file.name.smc", 2, "MYE72A~2.SMC"},
        {"caf\xc3\xa9 au lait.sfc", 1, "CAD001~1.SFC"},
        {"readme.markdown", 1, "REEAA0~1.MAR"},
        {"noextensionatall", 1, "NOB643~1"},
        {"longbase.x y", 12, "LOB06~12.XY"},
        {"\xe6\x97\xa5\xe6\x9c\xac", 1, "7177~1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dos_alias(dos_alias_key(c.host), c.number), c.alias) << c.host;
}

// Base and extension match separately, ignoring case. A star accepts the rest of its own part,
// even nothing, and whatever follows it there is ignored, so "G*X.*" takes GAME.SMC. A question
// mark also accepts a missing character. A pattern without a dot wants an empty extension, so "*"
// refuses GAME.SMC.
TEST(DosNames, WildcardsMatchEachPartPositionByPosition) {
    const struct {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.*", "GAME.SMC", true},    {"*.*", "MULTI-GD", true},   {"sf*.*", "SFGAME.078", true},
        {"SF*.*", "sfx", true},       {"sf*.*", "GAME.SF", false}, {"*", "MULTI-GD", true},
        {"*", "GAME.SMC", false},     {"GAME.?", "GAME.1", true},  {"GAME.?", "GAME.12", false},
        {"GA?E.*", "GAME.SMC", true}, {"G*X.*", "GAME.SMC", true}, {"????????.???", "A.B", true},
        {"*.smc", "GAME.SMC", true},  {"*.smc", "GAME.SM", false}, {"*.*", "..", true},
        {"sf*.*", "..", false},       {"sf*.*", "S", false},       {"sf*.*", "SF", true},
        {"SF*.*", "SF.X", true},      {"s?x*.*", "SAX", true},     {"GAME*.*", "GAM.E", false},
        {"..", "..", true},           {"..", "GAME", false},       {"sf*.*", ".", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dos_wildcard_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}
