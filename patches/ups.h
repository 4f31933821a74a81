// SPDX-License-Identifier: GPL-3.0-or-later
// UPS patches: "UPS1", the source and target sizes as variable-length numbers, then hunks of a
// distance to skip and bytes to XOR in until a zero byte, then the CRC32s of the source, the
// target and the patch before that last CRC.
#pragma once

#include "patches/bytes.h"
#include "patches/checked_patch.h"

namespace patches {

bool looks_like_ups(ByteView patch);

// The patch's sizes and CRC32s, once its own CRC32 holds.
Outcome<PatchEnds> ups_ends(ByteView patch);

// The target the patch makes from source: the source cut or grown with zeros to the target's
// size, the hunks XORed in. The source's CRC32 is the caller's to check; the target's is
// checked here.
Outcome<Bytes> apply_ups(ByteView source, ByteView patch,
                         std::size_t max_bytes = MAX_PATCHED_BYTES);

} // namespace patches
