// SPDX-License-Identifier: GPL-3.0-or-later
// Hashing through zlib and OpenSSL's libcrypto.
#include "romid/hashes.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

#include <openssl/evp.h>
#include <zlib.h>

namespace romid {

namespace {

// Lets unique_ptr release contexts with libcrypto's own function, as they must not be deleted.
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_MD_CTX, ContextFree>;

// A digest context ready for data; null when libcrypto refuses it.
Context started(const EVP_MD* md) {
    // A null context stands for a failed digest from here on: add skips it and finished_hex turns
    // it into an empty string.
    Context context(EVP_MD_CTX_new());
    if (context && EVP_DigestInit_ex(context.get(), md, nullptr) != 1) {
        context.reset();
    }
    return context;
}

// Finalizing uses the context up, so each can give its digest once. The length comes from the
// digest: 20 bytes make 40 digits for SHA-1, 32 make 64 for SHA-256.
std::string finished_hex(Context& context) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
    unsigned int length = 0;
    if (!context || EVP_DigestFinal_ex(context.get(), out.data(), &length) != 1) {
        return {};
    }
    return to_hex(std::span<const std::uint8_t>(out.data(), length));
}

} // namespace

// The two contexts fail independently, so losing one still leaves the other hash and the CRC32.
struct HashStream::Digests {
    Context sha1 = started(EVP_sha1());
    Context sha256 = started(EVP_sha256());
};

HashStream::HashStream()
    : digests_(std::make_unique<Digests>()),
      crc_(static_cast<std::uint32_t>(crc32(0L, Z_NULL, 0))) {}

// Defined here because unique_ptr needs the complete Digests to delete it, and the header only
// declares that type.
HashStream::~HashStream() = default;

void HashStream::add(std::span<const std::uint8_t> bytes) {
    // zlib takes the length as uInt: feed large data in slices that fit.
    constexpr std::size_t SLICE = std::numeric_limits<uInt>::max() / 2;
    // With a 32-bit uInt a slice is 2147483647 bytes, so 5368709120 bytes take two full slices and
    // one of 1073741826. Empty input skips the loop, which matters: zlib's crc32 returns its
    // initial value for a null pointer and would discard the running CRC.
    for (std::size_t at = 0; at < bytes.size(); at += SLICE) {
        const std::size_t n = std::min(SLICE, bytes.size() - at);
        crc_ = static_cast<std::uint32_t>(crc32(crc_, bytes.data() + at, static_cast<uInt>(n)));
    }
    for (Context* context : {&digests_->sha1, &digests_->sha256}) {
        // A failed update drops the context, so no digest of incomplete data can come out later.
        if (*context && EVP_DigestUpdate(context->get(), bytes.data(), bytes.size()) != 1) {
            context->reset();
        }
    }
}

// Call this once, after the last add, since it finalizes both digest contexts.
Hashes HashStream::finish() {
    Hashes h;
    h.crc32 = crc_;
    // Eight digits and the terminator; %08x keeps leading zeros, so 0x1A2B gives "00001a2b".
    char crc[9] = {};
    std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(h.crc32));
    h.crc32_hex = crc;
    h.sha1 = finished_hex(digests_->sha1);
    h.sha256 = finished_hex(digests_->sha256);
    return h;
}

std::string to_hex(std::span<const std::uint8_t> bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) {
        // The high nibble goes first: 0xA5 becomes "a5".
        hex.push_back(DIGITS[b >> 4]);
        hex.push_back(DIGITS[b & 0x0F]);
    }
    return hex;
}

Hashes hash_rom(std::span<const std::uint8_t> rom) {
    HashStream stream;
    stream.add(rom);
    return stream.finish();
}

} // namespace romid
