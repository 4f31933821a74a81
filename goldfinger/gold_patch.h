// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the bytes of Gold Finger codes into an image's files.
#pragma once

#include <vector>

#include "goldfinger/byte_walk.h"
#include "platform/win16.h"

// Writes every target not marked unchanged into an existing file, one open and close per
// byte. Each byte that cannot be written (no such file, a position at or past the file's
// end, a failed seek or write) shows the write message owned by dialog; the rest go on. True
// when no byte failed.
bool write_code_bytes(HWND dialog, const std::vector<CodeByteTarget>& targets);
