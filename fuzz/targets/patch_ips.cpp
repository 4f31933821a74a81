// SPDX-License-Identifier: GPL-3.0-or-later
// The IPS reader on any patch and source. A refused patch says why; an applied one stays within
// the limit, and a patch made between the source and that result rebuilds it byte for byte.
#include <cstdint>

#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/patch_input.h"
#include "patches/ips.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const PatchInput in = split_patch_input(data, size);
    const auto out = patches::apply_ips(in.source, in.patch, FUZZ_MAX_PATCHED);
    if (!out) {
        fuzz_check(!out.error.empty(), "a refused IPS patch says why");
        return 0;
    }
    fuzz_check(out.value->size() <= FUZZ_MAX_PATCHED, "an IPS result within the limit");
    const auto made = patches::make_ips(in.source, *out.value);
    fuzz_check(static_cast<bool>(made), "a patch can be made for every IPS result");
    const auto again = patches::apply_ips(in.source, *made.value, FUZZ_MAX_PATCHED);
    fuzz_check(again && *again.value == *out.value, "a made IPS patch rebuilds its result");
    return 0;
}
