// SPDX-License-Identifier: GPL-3.0-or-later
// The SHA-256 of bytes, to check the digests a program reports against.
#pragma once

#include <string>

// 64 lower-case hexadecimal digits.
std::string sha256_hex(const std::string& bytes);
