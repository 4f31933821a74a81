// SPDX-License-Identifier: GPL-3.0-or-later
// Making BPS patches: at each target byte the longest of a read from the same place in the
// source, a copy from elsewhere in the source and a copy from the target already built, else
// literal bytes.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "patches/bps.h"
#include "patches/crc32.h"
#include "patches/varint.h"

namespace patches {

namespace {

constexpr std::size_t WINDOW = 4;   // bytes hashed to find copy candidates
constexpr std::size_t MIN_COPY = 4; // shorter matches cost more than the literal bytes
constexpr unsigned HASH_BITS = 20;
constexpr std::int64_t NONE = -1;

std::size_t hash_at(ByteView bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < WINDOW; ++k) {
        v = v << 8 | bytes[at + k];
    }
    return (v * 2654435761u) >> (32 - HASH_BITS);
}

std::size_t match(ByteView a, std::size_t a_at, ByteView b, std::size_t b_at) {
    std::size_t n = 0;
    while (a_at + n < a.size() && b_at + n < b.size() && a[a_at + n] == b[b_at + n]) {
        ++n;
    }
    return n;
}

class Writer {
  public:
    explicit Writer(Bytes& out) : out_(out) {}
    void command(BpsCommand c, std::size_t length) {
        put_varint(out_, (static_cast<std::uint64_t>(length - 1) << 2) | c);
    }
    // The step from a relative offset to its new place, sign in the low bit.
    void offset(std::uint64_t& from, std::uint64_t to) {
        put_varint(out_, to >= from ? (to - from) << 1 : ((from - to) << 1) | 1);
        from = to;
    }

  private:
    Bytes& out_;
};

} // namespace

Bytes make_bps(ByteView original, ByteView modified) {
    Bytes out{'B', 'P', 'S', '1'};
    put_varint(out, original.size());
    put_varint(out, modified.size());
    put_varint(out, 0); // no metadata
    Writer write(out);

    std::vector<std::int64_t> source_head(std::size_t{1} << HASH_BITS, NONE);
    for (std::size_t at = 0; at + WINDOW <= original.size(); ++at) {
        const std::size_t h = hash_at(original, at);
        if (source_head[h] == NONE) { // the first place wins: copies then step forward
            source_head[h] = static_cast<std::int64_t>(at);
        }
    }
    std::vector<std::int64_t> target_head(std::size_t{1} << HASH_BITS, NONE);
    auto remember = [&](std::size_t at) {
        if (at + WINDOW <= modified.size()) {
            target_head[hash_at(modified, at)] = static_cast<std::int64_t>(at);
        }
    };

    std::uint64_t source_at = 0;
    std::uint64_t target_at = 0;
    std::size_t literal = 0; // start of the pending literal bytes
    auto flush = [&](std::size_t upto) {
        if (upto > literal) {
            write.command(TARGET_READ, upto - literal);
            out.insert(out.end(), modified.begin() + static_cast<std::ptrdiff_t>(literal),
                       modified.begin() + static_cast<std::ptrdiff_t>(upto));
        }
    };

    std::size_t i = 0;
    while (i < modified.size()) {
        BpsCommand best = TARGET_READ;
        std::size_t best_length = 0;
        std::size_t best_from = 0;
        auto consider = [&](BpsCommand c, std::size_t from, std::size_t length) {
            if (length > best_length) {
                best = c;
                best_length = length;
                best_from = from;
            }
        };
        consider(SOURCE_READ, i, match(original, i, modified, i));
        consider(SOURCE_COPY, source_at, match(original, source_at, modified, i));
        if (i + WINDOW <= modified.size()) {
            const std::size_t h = hash_at(modified, i);
            if (source_head[h] != NONE) {
                const auto from = static_cast<std::size_t>(source_head[h]);
                consider(SOURCE_COPY, from, match(original, from, modified, i));
            }
            if (target_head[h] != NONE) {
                const auto from = static_cast<std::size_t>(target_head[h]);
                consider(TARGET_COPY, from, match(modified, from, modified, i));
            }
        }
        if (i > 0) { // a run of one byte
            consider(TARGET_COPY, i - 1, match(modified, i - 1, modified, i));
        }
        // A SourceRead costs one byte, so it pays even when short, but not inside literals.
        const std::size_t needed = best == SOURCE_READ && literal == i ? 1 : MIN_COPY;
        if (best_length < needed) {
            remember(i);
            ++i;
            continue;
        }
        flush(i);
        write.command(best, best_length);
        if (best == SOURCE_COPY) {
            write.offset(source_at, best_from);
            source_at += best_length;
        } else if (best == TARGET_COPY) {
            write.offset(target_at, best_from);
            target_at += best_length;
        }
        for (std::size_t k = 0; k < best_length; ++k) {
            remember(i + k);
        }
        i += best_length;
        literal = i;
    }
    flush(i);
    put_le32(out, crc32_of(original));
    put_le32(out, crc32_of(modified));
    put_le32(out, crc32_of(out));
    return out;
}

} // namespace patches
