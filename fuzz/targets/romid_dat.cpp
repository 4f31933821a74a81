// SPDX-License-Identifier: GPL-3.0-or-later
// The ROM identification library's DAT reader on any text, and a lookup of every dump it read.
#include <cstdint>

#include "romid/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    romid::fuzz_dat(data, size);
    return 0;
}
