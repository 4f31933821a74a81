// Hashing through zlib and OpenSSL's libcrypto.
#include "romid/hashes.h"

#include <array>
#include <cstdio>
#include <limits>

#include <openssl/evp.h>
#include <zlib.h>

namespace romid {

namespace {

std::uint32_t crc32_of(std::span<const std::uint8_t> rom) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes the length as uInt: feed large data in slices that fit.
    constexpr std::size_t SLICE = std::numeric_limits<uInt>::max() / 2;
    for (std::size_t at = 0; at < rom.size(); at += SLICE) {
        const std::size_t n = std::min(SLICE, rom.size() - at);
        crc = crc32(crc, rom.data() + at, static_cast<uInt>(n));
    }
    return static_cast<std::uint32_t>(crc);
}

std::string digest_hex(std::span<const std::uint8_t> rom, const EVP_MD* md) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
    unsigned int length = 0;
    if (EVP_Digest(rom.data(), rom.size(), out.data(), &length, md, nullptr) != 1) {
        return {};
    }
    return to_hex(std::span<const std::uint8_t>(out.data(), length));
}

} // namespace

std::string to_hex(std::span<const std::uint8_t> bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) {
        hex.push_back(DIGITS[b >> 4]);
        hex.push_back(DIGITS[b & 0x0F]);
    }
    return hex;
}

Hashes hash_rom(std::span<const std::uint8_t> rom) {
    Hashes h;
    h.crc32 = crc32_of(rom);
    char crc[9] = {};
    std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(h.crc32));
    h.crc32_hex = crc;
    h.sha1 = digest_hex(rom, EVP_sha1());
    h.sha256 = digest_hex(rom, EVP_sha256());
    return h;
}

} // namespace romid
