// SPDX-License-Identifier: GPL-3.0-or-later
// The last alias number of each alias key, in an open-addressing table.
#include "platform/dos/alias_numbers.h"

#include <stdexcept>
#include <string_view>

namespace {

// A key part as a number: its bytes one after another. An alias key's base is at most 6 bytes
// and its extension at most 3, none of them 0, so the number tells the part exactly, and a
// non-empty part never packs to 0.
uint64_t packed(std::string_view part, size_t most) {
    if (part.size() > most)
        throw std::logic_error("an alias key part longer than its room");
    uint64_t value = 0;
    for (char c : part)
        value = (value << 8) | static_cast<unsigned char>(c);
    return value;
}

// Spreads the bits of both parts over the whole word (the finaliser of splitmix64).
uint64_t mixed(uint64_t base, uint64_t extension) {
    uint64_t x = base ^ (extension * 0x9E3779B97F4A7C15u);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    return x ^ (x >> 31);
}

} // namespace

AliasNumbers::AliasNumbers(size_t keys) {
    size_t size = 16;
    while (size < keys * 2)
        size *= 2;
    slots_.assign(size, Slot{0, 0, 0});
}

void AliasNumbers::fetch(const AliasKey& key) const {
    if (key.base.size() <= 8 && key.extension.size() <= 4)
        __builtin_prefetch(
            &slots_[mixed(packed(key.base, 8), packed(key.extension, 4)) & (slots_.size() - 1)]);
}

unsigned AliasNumbers::peek(const AliasKey& key) const {
    if (key.base.size() > 8 || key.extension.size() > 4)
        return 0;
    const uint64_t base = packed(key.base, 8);
    const auto extension = static_cast<uint32_t>(packed(key.extension, 4));
    const size_t mask = slots_.size() - 1;
    for (size_t at = mixed(base, extension) & mask;; at = (at + 1) & mask) {
        const Slot& s = slots_[at];
        if (s.base == 0)
            return 0;
        if (s.base == base && s.extension == extension)
            return s.last;
    }
}

unsigned& AliasNumbers::last_of(const AliasKey& key) {
    const uint64_t base = packed(key.base, 8);
    const auto extension = static_cast<uint32_t>(packed(key.extension, 4));
    if (base == 0)
        throw std::logic_error("an alias key without a base");
    if ((used_ + 1) * 2 > slots_.size()) {
        // More keys than announced: twice the room, every key placed anew.
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.size() * 2, Slot{0, 0, 0});
        const size_t mask = slots_.size() - 1;
        for (const Slot& s : old) {
            if (s.base == 0)
                continue;
            size_t at = mixed(s.base, s.extension) & mask;
            while (slots_[at].base != 0)
                at = (at + 1) & mask;
            slots_[at] = s;
        }
    }
    const size_t mask = slots_.size() - 1;
    for (size_t at = mixed(base, extension) & mask;; at = (at + 1) & mask) {
        Slot& s = slots_[at];
        if (s.base == 0) {
            s = Slot{base, extension, 0};
            ++used_;
            return s.last;
        }
        if (s.base == base && s.extension == extension)
            return s.last;
    }
}
