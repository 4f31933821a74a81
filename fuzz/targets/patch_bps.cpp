// SPDX-License-Identifier: GPL-3.0-or-later
// The BPS reader on any patch and source. A refused patch says why; an applied one has the
// size its patch declares, and a BPS patch made between the source and that result rebuilds it.
#include <cstdint>

#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/patch_input.h"
#include "patches/bps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const PatchInput in = split_patch_input(data, size);
    const auto out = patches::apply_bps(in.source, in.patch, FUZZ_MAX_PATCHED);
    if (!out) {
        fuzz_check(!out.error.empty(), "a refused BPS patch says why");
        return 0;
    }
    const auto ends = patches::bps_ends(in.patch);
    fuzz_check(ends && ends.value->target_size == out.value->size(),
               "a BPS result has its declared size");
    const auto again = patches::apply_bps(in.source, patches::make_bps(in.source, *out.value));
    fuzz_check(again && *again.value == *out.value, "a made BPS patch rebuilds its result");
    return 0;
}
