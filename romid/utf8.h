// SPDX-License-Identifier: GPL-3.0-or-later
// Text made safe for JSON, which carries only valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace romid {

// text with every byte that does not belong to a well-formed UTF-8 sequence replaced by
// U+FFFD; valid text comes back unchanged. Host paths and DAT names can hold any bytes.
std::string valid_utf8(std::string_view text);

} // namespace romid
