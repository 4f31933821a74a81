// SPDX-License-Identifier: GPL-3.0-or-later
// What a fuzz target reports when an invariant fails: the reason, then an abort.
#include "fuzz/support/fuzz_check.h"

#include <cstdio>
#include <cstdlib>

void fuzz_fail(std::string_view why) {
    std::fprintf(stderr, "fuzz invariant: %.*s\n", static_cast<int>(why.size()), why.data());
    std::abort();
}
