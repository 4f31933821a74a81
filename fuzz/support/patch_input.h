// SPDX-License-Identifier: GPL-3.0-or-later
// The input of the patch readers' fuzz targets: a source of up to 64 KiB and a patch. The first
// two bytes give the source's length (big-endian), the source follows, the rest is the patch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

struct PatchInput {
    std::span<const uint8_t> source;
    std::span<const uint8_t> patch;
};

PatchInput split_patch_input(const uint8_t* data, size_t size);

// The largest result a fuzzed patch may build, so a declared size cannot exhaust memory.
inline constexpr size_t FUZZ_MAX_PATCHED = 1 << 20;
