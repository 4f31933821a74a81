// SPDX-License-Identifier: GPL-3.0-or-later
// The 8.3 names given in one directory during a run, in one block of text.
#include "platform/dos/given_names.h"

#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

constexpr uint64_t position_bits = 0xFFFFFFFFu;

} // namespace

size_t GivenNames::hash_of(std::string_view name) {
    return std::hash<std::string_view>{}(name);
}

// A slot holds a position in names_ plus one in its low half (0 when free) and the high half of
// its name's hash above, so that a probe reads the names only when the hashes agree.
uint64_t GivenNames::slot_value(uint32_t held, size_t hash) {
    return (static_cast<uint64_t>(hash) >> 32 << 32) | held;
}

template <class NameOf>
size_t GivenNames::slot(const std::vector<uint64_t>& index, std::string_view key, size_t hash,
                        NameOf name_of) const {
    const size_t mask = index.size() - 1;
    const uint64_t tag = static_cast<uint64_t>(hash) >> 32;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const uint64_t held = index[at];
        if (held == 0 ||
            ((held >> 32) == tag && name_of(names_[(held & position_bits) - 1]) == key))
            return at;
    }
}

std::string_view GivenNames::dos_of(std::string_view host) const {
    if (names_.empty())
        return {};
    const uint64_t held = by_host_[slot(by_host_, host, hash_of(host),
                                        [this](const Given& g) { return host_of(g); })];
    return held == 0 ? std::string_view() : dos_name(names_[(held & position_bits) - 1]);
}

bool GivenNames::given(std::string_view dos) const {
    if (names_.empty())
        return false;
    return by_dos_[slot(by_dos_, dos, hash_of(dos),
                        [this](const Given& g) { return dos_name(g); })] != 0;
}

uint32_t GivenNames::keep(std::string_view text) {
    if (text.size() > std::numeric_limits<uint32_t>::max() - text_.size())
        throw std::length_error("too many names in one directory");
    const auto at = static_cast<uint32_t>(text_.size());
    text_.append(text);
    return at;
}

void GivenNames::index(uint32_t i) {
    const std::string_view host = host_of(names_[i]);
    const std::string_view dos = dos_name(names_[i]);
    const size_t host_hash = hash_of(host);
    const size_t dos_hash = hash_of(dos);
    by_host_[slot(by_host_, host, host_hash, [this](const Given& g) { return host_of(g); })] =
        slot_value(i + 1, host_hash);
    by_dos_[slot(by_dos_, dos, dos_hash, [this](const Given& g) { return dos_name(g); })] =
        slot_value(i + 1, dos_hash);
}

namespace {

// The size of an index for this many names: at least twice as many slots, a power of two.
size_t index_size_for(size_t names) {
    if (names >= std::numeric_limits<uint32_t>::max() / 2)
        throw std::length_error("too many names in one directory");
    size_t size = 16;
    while (size < names * 2)
        size *= 2;
    return size;
}

} // namespace

// Both indexes at least twice the number of names, so a probe ends soon.
void GivenNames::grow_indexes(size_t names) {
    const size_t size = index_size_for(names);
    if (size <= by_host_.size())
        return;
    by_host_.assign(size, 0);
    by_dos_.assign(size, 0);
    for (uint32_t i = 0; i < names_.size(); ++i)
        index(i);
}

void GivenNames::reserve(size_t names, size_t bytes) {
    names_.reserve(names_.size() + names);
    text_.reserve(text_.size() + bytes);
    grow_indexes(names_.size() + names);
}

// The names kept end to end and their record appended; the indexes left to the caller.
uint32_t GivenNames::add_name(std::string_view host, std::string_view dos) {
    const uint32_t host_at = keep(host);
    const uint32_t dos_at = keep(dos);
    names_.push_back(
        {host_at, static_cast<uint32_t>(host.size()), dos_at, static_cast<uint32_t>(dos.size())});
    return static_cast<uint32_t>(names_.size() - 1);
}

void GivenNames::give(std::string_view host, std::string_view dos) {
    grow_indexes(names_.size() + 1);
    index(add_name(host, dos));
}

bool GivenNames::give_if_free(std::string_view host, std::string_view dos) {
    return give_if_free(host, dos, {hash_of(host), hash_of(dos)});
}

bool GivenNames::give_if_free(std::string_view host, std::string_view dos, const Hashes& hashes) {
    // Grown first, so the free slot found stays where the name goes.
    grow_indexes(names_.size() + 1);
    const size_t dos_slot =
        slot(by_dos_, dos, hashes.dos, [this](const Given& g) { return dos_name(g); });
    if (by_dos_[dos_slot] != 0)
        return false;
    const uint32_t i = add_name(host, dos);
    by_host_[slot(by_host_, host, hashes.host, [this](const Given& g) { return host_of(g); })] =
        slot_value(i + 1, hashes.host);
    by_dos_[dos_slot] = slot_value(i + 1, hashes.dos);
    return true;
}

void GivenNames::begin_unchecked(size_t names, size_t bytes) {
    if (!names_.empty())
        throw std::logic_error("names given unchecked into a set that holds names");
    names_.reserve(names);
    text_.reserve(bytes);
}

// The names go in by the slot their search begins at, a bucket of neighbouring slots at a
// time: the index is written from one end to the other instead of at random. Any order of
// insertion leaves a table that every search finds its name in.
template <class NameOf> void GivenNames::index_all(std::vector<uint64_t>& index, NameOf name_of) {
    const size_t size = index_size_for(names_.size());
    index.assign(size, 0);
    const size_t mask = size - 1;
    size_t shift = 0; // from a slot to its bucket: about 4,096 buckets
    while ((size >> shift) > 4096)
        ++shift;
    std::vector<size_t> hashes(names_.size());
    std::vector<uint32_t> bucket_end((size >> shift) + 1, 0);
    for (uint32_t i = 0; i < names_.size(); ++i) {
        hashes[i] = hash_of(name_of(names_[i]));
        ++bucket_end[((hashes[i] & mask) >> shift) + 1];
    }
    for (size_t b = 1; b < bucket_end.size(); ++b)
        bucket_end[b] += bucket_end[b - 1];
    std::vector<uint32_t> by_slot(names_.size());
    for (uint32_t i = 0; i < names_.size(); ++i)
        by_slot[bucket_end[(hashes[i] & mask) >> shift]++] = i;
    for (const uint32_t i : by_slot) {
        size_t at = hashes[i] & mask;
        while (index[at] != 0)
            at = (at + 1) & mask; // no two names are equal: the first free slot is its own
        index[at] = slot_value(i + 1, hashes[i]);
    }
}

void GivenNames::index_unchecked() {
    index_all(by_host_, [this](const Given& g) { return host_of(g); });
    index_all(by_dos_, [this](const Given& g) { return dos_name(g); });
}
