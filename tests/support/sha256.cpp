// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/sha256.h"

#include <openssl/evp.h>

#include <cstdint>
#include <span>

#include "romid/hashes.h"

// Hashes the raw bytes in one OpenSSL call and converts only the length bytes it filled; a failed
// digest gives an empty string.
std::string sha256_hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        return "";
    }
    return romid::to_hex(std::span<const std::uint8_t>(digest, length));
}
