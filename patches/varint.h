// SPDX-License-Identifier: GPL-3.0-or-later
// The variable-length numbers of BPS and UPS patches: seven bits a byte, low bits first, the
// last byte marked by its top bit, each continuation adding one so no number has two spellings.
#pragma once

#include <cstdint>
#include <optional>

#include "patches/bytes.h"

namespace patches {

// Appends value's encoding to out.
void put_varint(Bytes& out, std::uint64_t value);

// A reader over a patch's bytes that never reads past its end.
class PatchReader {
  public:
    PatchReader(ByteView bytes, std::size_t end) : bytes_(bytes), end_(end) {}
    std::size_t at() const { return at_; }
    std::size_t left() const { return end_ - at_; }
    bool done() const { return at_ >= end_; }
    // The next number; nothing when the patch ends inside it or it does not fit 64 bits.
    std::optional<std::uint64_t> varint();
    std::optional<std::uint8_t> byte();

  private:
    ByteView bytes_;
    std::size_t end_;
    std::size_t at_ = 0;
};

std::uint32_t read_le32(ByteView bytes, std::size_t at);
void put_le32(Bytes& out, std::uint32_t value);

} // namespace patches
