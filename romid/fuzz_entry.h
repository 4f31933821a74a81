// SPDX-License-Identifier: GPL-3.0-or-later
// Entry points over raw bytes for fuzzers: each runs one reader on any input and aborts when
// what it returns breaks the reader's own promises.
#pragma once

#include <cstddef>
#include <cstdint>

namespace romid {

// The header scorer and the field reader on data taken as ROM data.
void fuzz_header(const std::uint8_t* data, std::size_t size);
// The DAT reader on data taken as a DAT's text, and a lookup in what it read.
void fuzz_dat(const std::uint8_t* data, std::size_t size);

} // namespace romid
