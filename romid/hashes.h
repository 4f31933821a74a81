// SPDX-License-Identifier: GPL-3.0-or-later
// CRC32, SHA-1 and SHA-256 of ROM data, as lower-case hex, whole or streamed in order.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace romid {

struct Hashes {
    std::uint32_t crc32;
    std::string crc32_hex; // 8 digits
    std::string sha1;      // 40 digits
    std::string sha256;    // 64 digits
};

// The three hashes fed with the ROM data in order, a block at a time. A digest that could not
// be computed comes out empty.
class HashStream {
  public:
    HashStream();
    ~HashStream();
    HashStream(const HashStream&) = delete;
    HashStream& operator=(const HashStream&) = delete;
    void add(std::span<const std::uint8_t> bytes);
    Hashes finish();

  private:
    struct Digests;
    std::unique_ptr<Digests> digests_;
    std::uint32_t crc_;
};

Hashes hash_rom(std::span<const std::uint8_t> rom);
// Lower-case hex of the bytes, two digits each.
std::string to_hex(std::span<const std::uint8_t> bytes);

} // namespace romid
