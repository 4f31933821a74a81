// SPDX-License-Identifier: GPL-3.0-or-later
// IPS patches: "PATCH", then records of a 24-bit big-endian offset and a 16-bit length with that
// many bytes (or, for a length of 0, a 16-bit run length and the one byte to repeat), then
// "EOF", optionally followed by a 24-bit length to cut the result to.
#pragma once

#include "patches/bytes.h"

namespace patches {

inline constexpr std::size_t IPS_MAX_OFFSET = 0xFFFFFF;
// The offset whose three bytes read "EOF": a record cannot start there.
inline constexpr std::uint32_t IPS_EOF_OFFSET = 0x454F46;

bool looks_like_ips(ByteView patch);

// source with the patch applied. A record past the end of source grows it, the gap filled
// with zeros. An error says what is wrong with the patch and where.
Outcome<Bytes> apply_ips(ByteView source, ByteView patch,
                         std::size_t max_bytes = MAX_PATCHED_BYTES);

// A patch that turns original into modified: runs of changed bytes as records, long runs of one
// byte as RLE records, a cut length when modified is shorter. Refused when modified is larger
// than IPS can address.
Outcome<Bytes> make_ips(ByteView original, ByteView modified);

} // namespace patches
