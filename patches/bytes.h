// SPDX-License-Identifier: GPL-3.0-or-later
// The byte buffers and results that the patch library passes around.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "romid/outcome.h"

namespace patches {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;
using romid::Outcome;

// The largest result a patch may produce: the largest file the program opens.
inline constexpr std::size_t MAX_PATCHED_BYTES = 0x7FFFFFFF;

} // namespace patches
