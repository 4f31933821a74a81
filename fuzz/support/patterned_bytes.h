// SPDX-License-Identifier: GPL-3.0-or-later
// Filler data for the files the fuzz targets put on their scratch drives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Data that repeats within no size used here, different for each seed.
std::vector<uint8_t> patterned_bytes(std::size_t size, uint32_t seed);
