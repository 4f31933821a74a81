// SPDX-License-Identifier: GPL-3.0-or-later
// BPS patches: "BPS1", the source, target and metadata sizes as variable-length numbers, the
// metadata, a list of commands that build the target (SourceRead, TargetRead, SourceCopy,
// TargetCopy), then the CRC32s of the source, the target and the patch before that last CRC.
#pragma once

#include "patches/bytes.h"
#include "patches/checked_patch.h"

namespace patches {

// The commands, in the low two bits of each command's number.
enum BpsCommand { SOURCE_READ = 0, TARGET_READ = 1, SOURCE_COPY = 2, TARGET_COPY = 3 };

bool looks_like_bps(ByteView patch);

// The patch's sizes and CRC32s, once its own CRC32 holds.
Outcome<PatchEnds> bps_ends(ByteView patch);

// The target the patch builds from source. The source's CRC32 is the caller's to check (it
// decides which bytes count as the source); the target's is checked here. An error says what
// is wrong with the patch and where.
Outcome<Bytes> apply_bps(ByteView source, ByteView patch,
                         std::size_t max_bytes = MAX_PATCHED_BYTES);

// A patch that builds modified from original, with their CRC32s and its own.
Bytes make_bps(ByteView original, ByteView modified);

} // namespace patches
