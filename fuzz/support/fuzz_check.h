// SPDX-License-Identifier: GPL-3.0-or-later
// What a fuzz target reports when an invariant fails: the reason on standard error, then an
// abort, which libFuzzer and the replay program both take as a finding.
#pragma once

#include <string_view>

[[noreturn]] void fuzz_fail(std::string_view why);
inline void fuzz_check(bool holds, std::string_view why) {
    if (!holds) {
        fuzz_fail(why);
    }
}
