// SPDX-License-Identifier: GPL-3.0-or-later
// The UPS reader on any patch and source. A refused patch says why; an applied one has the
// size its patch declares.
#include <cstdint>

#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/patch_input.h"
#include "patches/ups.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const PatchInput in = split_patch_input(data, size);
    const auto out = patches::apply_ups(in.source, in.patch, FUZZ_MAX_PATCHED);
    if (!out) {
        fuzz_check(!out.error.empty(), "a refused UPS patch says why");
        return 0;
    }
    const auto ends = patches::ups_ends(in.patch);
    fuzz_check(ends && ends.value->target_size == out.value->size(),
               "a UPS result has its declared size");
    return 0;
}
