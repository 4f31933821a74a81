// SPDX-License-Identifier: GPL-3.0-or-later
// The layout the program itself gives a file, by its length alone.
#pragma once

#include <cstdint>

namespace romid {

enum class Layout { sfpro, mgd, neither };

// The Convert dialog's rule: SFPro for 512 + n Mbit bytes, else MGD for n Mbit bytes, both
// other than 0. A length the program cannot open (2 GiB or more) is neither.
Layout program_layout(std::uint64_t length);
// "sfpro", "mgd" or "neither".
const char* layout_name(Layout layout);

} // namespace romid
