// SPDX-License-Identifier: GPL-3.0-or-later
// The names a program may give to a new file: a name that DOS does not allow, or one that no
// listing would show, is never created.
#include <gtest/gtest.h>

#include "platform/dos/dos_names.h"

TEST(DosCreatableNames, ForbiddenCharactersAndALeadingDotAreRefused) {
    const struct {
        const char* name;
        bool creatable;
    } cases[] = {
        {"gameA.078", true},
        {"GAME.1", true},
        {"SF~1.$$$", true},
        {"Super Mario All.smc", true}, // a long name: the host keeps it, DOS sees its alias
        {"game{1}.078", true},
        {".2", false}, // hidden by every listing
        {".", false},
        {"..", false},
        {"", false},
        {"sfmax[.078", false},
        {"sfmax].078", false},
        {"a+b.smc", false},
        {"a,b.smc", false},
        {"a;b.smc", false},
        {"a=b.smc", false},
        {"a|b", false},
        {"a<b", false},
        {"a>b", false},
        {"a\"b", false},
        {"a*.smc", false},
        {"a?.smc", false},
        {"a:b", false},
        {"tab\there", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dos_creatable_name(c.name), c.creatable) << c.name;
}
