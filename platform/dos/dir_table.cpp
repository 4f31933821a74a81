// SPDX-License-Identifier: GPL-3.0-or-later
// The 8.3 names of one host directory, built once and kept while the directory is unchanged.
#include "platform/dos/dir_table.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <unordered_set>
#include <utility>

#include "platform/ascii_case.h"
#include "platform/dos/alias_numbers.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/name_arena.h"
#include "platform/dos/name_sort.h"

namespace {

// How many names on the slots of the hash tables are fetched: enough to cover a trip to memory.
constexpr size_t fetch_ahead = 8;

bool has_upper_case(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool has_lower_case(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Counts up for the whole process, so that no two tables, nor two states of one, share one.
uint64_t next_version() {
    static uint64_t last = 0;
    return ++last;
}

} // namespace

DirTable::DirTable(std::vector<DirEntry> entries, GivenNames& given)
    : entries_(std::move(entries)), given_(&given), version_(next_version()) {
    const bool as_scanned =
        std::none_of(entries_.begin(), entries_.end(), [](const DirEntry& e) { return e.removed; });
    assign_names(as_scanned);
}

// Sorts positions of entries by a key of theirs, which no two entries share.
void DirTable::sort_by(std::vector<uint32_t>& order,
                       std::string_view (*key)(const DirEntry&)) const {
    sort_by_name(
        order, [&](uint32_t i) { return key(entries_[i]); }, false);
}

int DirTable::host_compare(const DirEntry& e, std::string_view text) {
    return std::string_view(e.host).compare(text);
}

int DirTable::dos_compare(const DirEntry& e, std::string_view text) {
    return std::string_view(e.dos).compare(text);
}

int DirTable::fold_compare(const DirEntry& e, std::string_view text) {
    const size_t common = std::min(e.host.size(), text.size());
    for (size_t k = 0; k < common; ++k) {
        const auto mine = static_cast<unsigned char>(ascii_upper(e.host[k]));
        const auto theirs = static_cast<unsigned char>(text[k]);
        if (mine != theirs)
            return mine < theirs ? -1 : 1;
    }
    return e.host.size() < text.size() ? -1 : e.host.size() > text.size() ? 1 : 0;
}

void DirTable::assign_names(bool as_scanned) {
    std::erase_if(entries_, [](const DirEntry& e) { return e.removed; });
    removed_count_ = 0;
    // Sorting positions moves far less than sorting the entries themselves.
    std::vector<uint32_t> order(entries_.size());
    std::iota(order.begin(), order.end(), 0u);
    sort_by(order, [](const DirEntry& e) { return std::string_view(e.host); });
    // Where each entry read lands in host order.
    scan_order_.clear();
    if (as_scanned) {
        scan_order_.resize(order.size());
        for (uint32_t k = 0; k < order.size(); ++k)
            scan_order_[order[k]] = k;
    }
    // Into host order in place, cycle by cycle: no second list of entries.
    for (uint32_t start = 0; start < order.size(); ++start) {
        if (order[start] == start)
            continue;
        DirEntry moving = std::move(entries_[start]);
        uint32_t to = start;
        while (order[to] != start) {
            const uint32_t from = order[to];
            entries_[to] = std::move(entries_[from]);
            order[to] = to;
            to = from;
        }
        entries_[to] = std::move(moving);
        order[to] = to;
    }
    // Names given earlier in the run are all in given_ already, so a valid name never claims
    // one of them, wherever it sorts.
    std::vector<uint32_t> claims;
    std::vector<uint32_t> left;
    size_t new_bytes = 0;
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        DirEntry& e = entries_[i];
        const std::string_view known = given_->dos_of(e.host);
        if (!known.empty()) {
            e.dos = known;
            continue;
        }
        new_bytes += e.host.size() + 12; // 12: the longest 8.3 name
        (dos_valid_83(e.host) ? claims : left).push_back(i);
    }
    if (given_->size() == 0 && !case_twins_possible(claims)) {
        name_first(claims, left, new_bytes);
        index();
        return;
    }
    given_->reserve(claims.size() + left.size(), new_bytes);
    // A valid name claims its upper-case form. Of case twins, the one spelt as the list shows
    // names (lower case) claims it first, so the entry shown as "game.smc" is the host file
    // game.smc; the others follow in byte order.
    std::stable_partition(claims.begin(), claims.end(),
                          [this](uint32_t i) { return !has_upper_case(entries_[i].host); });
    // Every claim's name and hashes first, so that each give can fetch the slots of one a few
    // on. A claim that fails is given an alias in place of its upper-case form below.
    std::vector<GivenNames::Hashes> hashes;
    hashes.reserve(claims.size());
    for (uint32_t i : claims) {
        DirEntry& e = entries_[i];
        e.dos = ascii_uppered(e.host);
        hashes.push_back({GivenNames::hash_of(e.host), GivenNames::hash_of(e.dos)});
    }
    for (size_t k = 0; k < claims.size(); ++k) {
        if (k + fetch_ahead < claims.size()) {
            given_->fetch_host(hashes[k + fetch_ahead].host);
            given_->fetch_dos(hashes[k + fetch_ahead].dos);
        }
        const uint32_t i = claims[k];
        DirEntry& e = entries_[i];
        if (!given_->give_if_free(e.host, e.dos, hashes[k]))
            left.push_back(i);
    }
    // The entries are in host order, and so are their positions.
    std::sort(left.begin(), left.end());
    name_aliases(left);
    index();
}

// Whether two of these names may be equal but for case. Upper-casing keeps apart the names
// without a lower-case letter, and likewise those without an upper-case one (a name without
// letters is its own upper-case form and no other's): only a mix of the kinds can hold twins.
bool DirTable::case_twins_possible(const std::vector<uint32_t>& names) const {
    bool lower = false;
    bool upper = false;
    for (uint32_t i : names) {
        const bool has_lower = has_lower_case(entries_[i].host);
        const bool has_upper = has_upper_case(entries_[i].host);
        if (has_lower && has_upper)
            return true;
        lower = lower || has_lower;
        upper = upper || has_upper;
    }
    return lower && upper;
}

// The first naming of a directory in the run, without case twins among the valid names: every
// claim succeeds, and an alias (which always holds '~') can meet only a claimed name that
// holds '~', or an alias numbered 10 or more. Below 10, an alias's base is its key's whole
// base, so the alias names its key and number alone, and a key never takes a number twice;
// from 10 on, the base gives way to the digits and two keys may meet. Those few names are
// looked up in a set of their own, so that naming the rest touches no index; given_ takes
// every name as it is given and builds its indexes once at the end.
void DirTable::name_first(const std::vector<uint32_t>& claims, const std::vector<uint32_t>& left,
                          size_t bytes) {
    given_->begin_unchecked(claims.size() + left.size(), bytes);
    std::unordered_set<std::string> may_meet;
    for (uint32_t i : claims) {
        DirEntry& e = entries_[i];
        e.dos = ascii_uppered(e.host);
        if (e.dos.find('~') != std::string::npos)
            may_meet.insert(e.dos);
        given_->give_unchecked(e.host, e.dos);
    }
    AliasNumbers numbers(std::min<size_t>(left.size(), size_t{1} << 16));
    // The host names lie where they were read, not in host order: each is fetched, and its
    // key's slot, a few names ahead.
    std::array<AliasKey, fetch_ahead> keys;
    const auto key_ahead = [&](size_t k) {
        AliasKey& key = keys[k % keys.size()];
        key = dos_alias_key(entries_[left[k]].host);
        numbers.fetch(key);
    };
    for (size_t k = 0; k < std::min(fetch_ahead, left.size()); ++k)
        key_ahead(k);
    for (size_t k = 0; k < left.size(); ++k) {
        if (k + 2 * fetch_ahead < left.size())
            __builtin_prefetch(entries_[left[k + 2 * fetch_ahead]].host.data());
        const AliasKey key = std::move(keys[k % keys.size()]);
        if (k + fetch_ahead < left.size())
            key_ahead(k + fetch_ahead);
        DirEntry& e = entries_[left[k]];
        unsigned& number = numbers.last_of(key);
        do {
            e.dos = dos_alias(key, ++number);
        } while (!may_meet.empty() && may_meet.contains(e.dos));
        if (number >= 10)
            may_meet.insert(e.dos);
        given_->give_unchecked(e.host, e.dos);
    }
    given_->index_unchecked();
}

// Each name left over, in byte order, takes the alias of its key with the lowest number not
// given; each key remembers where its search for a free number stopped.
void DirTable::name_aliases(const std::vector<uint32_t>& left) {
    // A key's hash has 16 bits: names that agree in their first characters and extension have
    // at most 65,536 keys among them. More kinds of names than that grow the table.
    AliasNumbers numbers(std::min<size_t>(left.size(), size_t{1} << 16));
    // The names a few on are worked out ahead in two steps, so that the slots each step needs
    // are fetched while others are named: first a name's key (its number's slot and its host
    // name's slot), then the alias it will most likely take (that alias's slot).
    struct Ahead {
        AliasKey key;
        size_t host_hash = 0;
        std::string guess;
        size_t guess_hash = 0;
    };
    std::array<Ahead, 2 * fetch_ahead> ahead;
    const auto key_ahead = [&](size_t k) {
        Ahead& a = ahead[k % ahead.size()];
        const std::string_view host = entries_[left[k]].host;
        a.key = dos_alias_key(host);
        a.host_hash = GivenNames::hash_of(host);
        numbers.fetch(a.key);
        given_->fetch_host(a.host_hash);
    };
    const auto guess_ahead = [&](size_t k) {
        Ahead& a = ahead[k % ahead.size()];
        a.guess = dos_alias(a.key, numbers.peek(a.key) + 1);
        a.guess_hash = GivenNames::hash_of(a.guess);
        given_->fetch_dos(a.guess_hash);
    };
    for (size_t k = 0; k < std::min(2 * fetch_ahead, left.size()); ++k)
        key_ahead(k);
    for (size_t k = 0; k < std::min(fetch_ahead, left.size()); ++k)
        guess_ahead(k);
    for (size_t k = 0; k < left.size(); ++k) {
        DirEntry& e = entries_[left[k]];
        Ahead& a = ahead[k % ahead.size()];
        const AliasKey key = std::move(a.key);
        const size_t host_hash = a.host_hash;
        std::string guess = std::move(a.guess);
        const size_t guess_hash = a.guess_hash;
        if (k + 2 * fetch_ahead < left.size())
            key_ahead(k + 2 * fetch_ahead);
        if (k + fetch_ahead < left.size())
            guess_ahead(k + fetch_ahead);
        unsigned& number = numbers.last_of(key);
        do {
            e.dos = dos_alias(key, ++number);
        } while (!given_->give_if_free(
            e.host, e.dos, {host_hash, e.dos == guess ? guess_hash : GivenNames::hash_of(e.dos)}));
    }
}

void DirTable::index() {
    by_host_.resize(entries_.size());
    std::iota(by_host_.begin(), by_host_.end(), 0u); // the entries are in host order
    // 8.3 names mostly follow their host names' order (a valid name's is its upper-case form):
    // those already in order as they come stay as they are, the rest are sorted and merged in.
    std::vector<uint32_t> in_order;
    std::vector<uint32_t> rest;
    in_order.reserve(entries_.size());
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        if (in_order.empty() || entries_[in_order.back()].dos < entries_[i].dos)
            in_order.push_back(i);
        else
            rest.push_back(i);
    }
    sort_by(rest, [](const DirEntry& e) { return std::string_view(e.dos); });
    by_dos_.resize(entries_.size());
    std::merge(in_order.begin(), in_order.end(), rest.begin(), rest.end(), by_dos_.begin(),
               [this](uint32_t a, uint32_t b) { return entries_[a].dos < entries_[b].dos; });
    by_fold_.clear();
    fold_ready_ = false;
}

// Only names typed other than by their 8.3 name need this order, so it waits for them.
const std::vector<uint32_t>& DirTable::fold_order() const {
    if (!fold_ready_) {
        // The upper-case forms, kept only while they are sorted.
        NameArena arena;
        size_t bytes = 0;
        for (uint32_t i : by_host_)
            bytes += entries_[i].host.size();
        arena.reserve(bytes);
        std::vector<std::string_view> folds(entries_.size());
        for (uint32_t i : by_host_)
            folds[i] = arena.keep(entries_[i].host, ascii_upper);
        by_fold_ = by_host_;
        // Stable, so that of two case twins the one first in byte order is found.
        sort_by_name(
            by_fold_, [&](uint32_t i) { return folds[i]; }, true);
        fold_ready_ = true;
    }
    return by_fold_;
}

const DirEntry* DirTable::lookup(const std::vector<uint32_t>& order, Compare compare,
                                 std::string_view wanted) const {
    auto it =
        std::lower_bound(order.begin(), order.end(), wanted, [&](uint32_t i, std::string_view k) {
            return compare(entries_[i], k) < 0;
        });
    for (; it != order.end() && compare(entries_[*it], wanted) == 0; ++it) {
        if (!entries_[*it].removed)
            return &entries_[*it];
    }
    return nullptr;
}

const DirEntry* DirTable::find(const std::string& typed) const {
    const std::string upper = dos_upper(typed);
    if (const DirEntry* e = lookup(by_dos_, dos_compare, upper))
        return e;
    return lookup(fold_order(), fold_compare, upper);
}

const DirEntry* DirTable::find_host(const std::string& host) const {
    return lookup(by_host_, host_compare, host);
}

std::vector<const DirEntry*> DirTable::by_dos_name() const {
    std::vector<const DirEntry*> out;
    out.reserve(by_dos_.size());
    each_by_dos_name([&](const DirEntry& entry) { out.push_back(&entry); });
    return out;
}

// After the entries of an equal key, as a stable sort would place it.
void DirTable::insert_sorted(std::vector<uint32_t>& order, Compare compare, std::string_view key,
                             uint32_t i) {
    auto at =
        std::upper_bound(order.begin(), order.end(), key, [&](std::string_view k, uint32_t j) {
            return compare(entries_[j], k) > 0;
        });
    order.insert(at, i);
}

void DirTable::erase_sorted(std::vector<uint32_t>& order, Compare compare, std::string_view key,
                            uint32_t i) {
    auto it =
        std::lower_bound(order.begin(), order.end(), key, [&](uint32_t j, std::string_view k) {
            return compare(entries_[j], k) < 0;
        });
    for (; it != order.end() && compare(entries_[*it], key) == 0; ++it) {
        if (*it == i) {
            order.erase(it);
            return;
        }
    }
}

bool DirTable::lists_exactly(const std::vector<DirEntry>& scanned) {
    if (scanned.size() != by_host_.size())
        return false; // by_host_ holds the entries not removed
    // A directory that did not change is read in the same order as before, mostly.
    if (scan_order_.size() == scanned.size()) {
        size_t i = 0;
        for (; i < scanned.size(); ++i) {
            const DirEntry& mine = entries_[scan_order_[i]];
            if (mine.removed || mine.directory != scanned[i].directory ||
                mine.host != scanned[i].host)
                break;
        }
        if (i == scanned.size())
            return true;
    }
    std::vector<uint32_t> order;
    order.reserve(scanned.size());
    for (const DirEntry& e : scanned) {
        const DirEntry* mine = find_host(e.host);
        if (mine == nullptr || mine->directory != e.directory)
            return false;
        order.push_back(static_cast<uint32_t>(mine - entries_.data()));
    }
    scan_order_ = std::move(order);
    return true;
}

std::string DirTable::name_added(const std::string& host) {
    const std::string_view known = given_->dos_of(host);
    if (!known.empty())
        return std::string(known);
    std::string dos = dos_upper(host);
    if (!dos_valid_83(host) || given_->given(dos)) {
        const AliasKey key = dos_alias_key(host);
        unsigned number = 0;
        do {
            dos = dos_alias(key, ++number);
        } while (given_->given(dos));
    }
    given_->give(host, dos);
    return dos;
}

// A new name changes no other: it takes a name of its own and joins the indexes.
void DirTable::add(const std::string& host, bool directory) {
    if (host.empty() || host[0] == '.' || find_host(host) != nullptr)
        return;
    DirEntry entry{host, name_added(host), directory, false};
    version_ = next_version();
    scan_order_.clear();
    entries_.push_back(std::move(entry));
    const auto i = static_cast<uint32_t>(entries_.size() - 1);
    insert_sorted(by_host_, host_compare, entries_[i].host, i);
    insert_sorted(by_dos_, dos_compare, entries_[i].dos, i);
    if (fold_ready_)
        insert_sorted(by_fold_, fold_compare, ascii_uppered(host), i);
}

void DirTable::remove(const std::string& host) {
    const DirEntry* found = find_host(host);
    if (found == nullptr)
        return;
    // No other name changes: the entry leaves the indexes, and its name stays given.
    const auto i = static_cast<uint32_t>(found - entries_.data());
    version_ = next_version();
    scan_order_.clear();
    erase_sorted(by_host_, host_compare, entries_[i].host, i);
    erase_sorted(by_dos_, dos_compare, entries_[i].dos, i);
    if (fold_ready_)
        erase_sorted(by_fold_, fold_compare, ascii_uppered(host), i);
    entries_[i].removed = true;
    // Removed entries keep their place until they make up half the table.
    if (++removed_count_ > entries_.size() / 2)
        assign_names(false);
}
