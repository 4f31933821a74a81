// SPDX-License-Identifier: GPL-3.0-or-later
// ASCII case folding touches A to Z and a to z only: the characters beside them and every byte
// above 0x7F stay as they are, whatever the locale.
#include <gtest/gtest.h>

#include <string>

#include "platform/ascii_case.h"

namespace {

struct FoldCase {
    std::string text;
    std::string lower;
    std::string upper;
};

TEST(AsciiCase, FoldsTheLettersAndNothingElse) {
    const FoldCase cases[] = {
        {"SFGame.058", "sfgame.058", "SFGAME.058"},
        // The neighbours of the letter ranges: '@' before A, '[' after Z, '`' before a, '{'
        // after z.
        {"@AZ[`az{", "@az[`az{", "@AZ[`AZ{"},
        // Latin-1 and UTF-8 bytes are not letters here.
        {"\xC4\xE4\xC3\xA4", "\xC4\xE4\xC3\xA4", "\xC4\xE4\xC3\xA4"},
        {"", "", ""},
    };
    for (const FoldCase& c : cases) {
        EXPECT_EQ(ascii_lowered(c.text), c.lower) << c.text;
        EXPECT_EQ(ascii_uppered(c.text), c.upper) << c.text;
    }
}

struct CompareCase {
    const char* a;
    const char* b;
    bool equal;
};

TEST(AsciiCase, ComparesIgnoringTheCaseOfLettersOnly) {
    const CompareCase cases[] = {
        {"C:\\TMP\\WORK", "c:\\tmp\\work", true},
        {"sfgame", "SFGAME", true},
        {"", "", true},
        {"sfgame", "sfgam", false}, // a prefix is not equal
        {"sfgam", "sfgame", false},
        {"[", "{", false}, // '[' + 0x20 is '{', but neither is a letter
        {"@", "`", false},
        {"\xC4", "\xE4", false}, // Latin-1 A and a umlaut
    };
    for (const CompareCase& c : cases) {
        EXPECT_EQ(ascii_equal_ignoring_case(c.a, c.b), c.equal) << c.a << " / " << c.b;
    }
}

} // namespace
