// SPDX-License-Identifier: GPL-3.0-or-later
// The CRC-32 that BPS and UPS patches carry for their source, target and themselves.
#pragma once

#include <cstdint>

#include "patches/bytes.h"

namespace patches {

std::uint32_t crc32_of(ByteView bytes);

} // namespace patches
