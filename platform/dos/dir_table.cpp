// SPDX-License-Identifier: GPL-3.0-or-later
// The 8.3 names of one host directory, built once and kept while the directory is unchanged.
#include "platform/dos/dir_table.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "platform/ascii_case.h"
#include "platform/dos/alias_numbers.h"
#include "platform/dos/dos_names.h"

namespace {

bool has_upper_case(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// A name's first 8 bytes as a number that orders as the bytes do (missing bytes as 0, which no
// name holds), so that most comparisons of a sort end without reading the names.
uint64_t head_of(std::string_view text) {
    uint64_t head = 0;
    for (size_t i = 0; i < 8; ++i)
        head = (head << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    return head;
}

struct Keyed {
    uint64_t head;
    std::string_view text;
    uint32_t at;
};

bool keyed_less(const Keyed& a, const Keyed& b) {
    if (a.head != b.head)
        return a.head < b.head;
    return a.text < b.text;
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

// Sorts positions of entries by a key of theirs; stable keeps equal keys in the order given.
void DirTable::sort_by(std::vector<uint32_t>& order, Key key, bool stable) const {
    std::vector<Keyed> keyed;
    keyed.reserve(order.size());
    for (uint32_t i : order) {
        const std::string_view text = key(entries_[i]);
        keyed.push_back({head_of(text), text, i});
    }
    if (stable)
        std::stable_sort(keyed.begin(), keyed.end(), keyed_less);
    else
        std::sort(keyed.begin(), keyed.end(), keyed_less);
    for (size_t k = 0; k < keyed.size(); ++k)
        order[k] = keyed[k].at;
}

void DirTable::fold(DirEntry& e) {
    e.fold = folds_.keep(e.host, ascii_upper);
}

void DirTable::assign_names(bool as_scanned) {
    std::erase_if(entries_, [](const DirEntry& e) { return e.removed; });
    removed_count_ = 0;
    // Sorting positions moves far less than sorting the entries themselves.
    std::vector<uint32_t> order(entries_.size());
    std::iota(order.begin(), order.end(), 0u);
    sort_by(order, host_key, false);
    // Where each entry read lands in host order.
    scan_order_.clear();
    if (as_scanned) {
        scan_order_.resize(order.size());
        for (uint32_t k = 0; k < order.size(); ++k)
            scan_order_[order[k]] = k;
    }
    std::vector<DirEntry> sorted;
    sorted.reserve(entries_.size());
    for (uint32_t i : order)
        sorted.push_back(std::move(entries_[i]));
    entries_.swap(sorted);
    // Every fold made afresh, into one block.
    folds_.clear();
    size_t fold_bytes = 0;
    for (const DirEntry& e : entries_)
        fold_bytes += e.host.size();
    folds_.reserve(fold_bytes);
    // Names given earlier in the run are all in given_ already, so a valid name never claims
    // one of them, wherever it sorts.
    std::vector<uint32_t> claims;
    std::vector<uint32_t> left;
    size_t new_bytes = 0;
    for (uint32_t i = 0; i < entries_.size(); ++i) {
        DirEntry& e = entries_[i];
        fold(e);
        const std::string_view known = given_->dos_of(e.host);
        if (!known.empty()) {
            e.dos = known;
            continue;
        }
        new_bytes += e.host.size() + 12; // 12: the longest 8.3 name
        (dos_valid_83(e.host) ? claims : left).push_back(i);
    }
    given_->reserve(claims.size() + left.size(), new_bytes);
    // A valid name claims its upper-case form. Of case twins, the one spelt as the list shows
    // names (lower case) claims it first, so the entry shown as "game.smc" is the host file
    // game.smc; the others follow in byte order.
    std::stable_partition(claims.begin(), claims.end(),
                          [this](uint32_t i) { return !has_upper_case(entries_[i].host); });
    for (uint32_t i : claims) {
        DirEntry& e = entries_[i];
        if (!given_->give_if_free(e.host, e.fold)) {
            left.push_back(i);
            continue;
        }
        e.dos = e.fold;
    }
    // The entries are in host order, and so are their positions.
    std::sort(left.begin(), left.end());
    name_aliases(left);
    index();
}

// Each name left over, in byte order, takes the alias of its key with the lowest number not
// given; each key remembers where its search for a free number stopped.
void DirTable::name_aliases(const std::vector<uint32_t>& left) {
    AliasNumbers numbers(left.size());
    for (uint32_t i : left) {
        DirEntry& e = entries_[i];
        const AliasKey key = dos_alias_key(e.host);
        unsigned& number = numbers.last_of(key);
        do {
            e.dos = dos_alias(key, ++number);
        } while (!given_->give_if_free(e.host, e.dos));
    }
}

void DirTable::index() {
    by_host_.resize(entries_.size());
    std::iota(by_host_.begin(), by_host_.end(), 0u); // the entries are in host order
    by_dos_ = by_host_;
    sort_by(by_dos_, dos_key, false);
    by_fold_.clear();
    fold_ready_ = false;
}

// Only names typed other than by their 8.3 name need this order, so it waits for them.
const std::vector<uint32_t>& DirTable::fold_order() const {
    if (!fold_ready_) {
        by_fold_ = by_host_;
        // Stable, so that of two case twins the one first in byte order is found.
        sort_by(by_fold_, fold_key, true);
        fold_ready_ = true;
    }
    return by_fold_;
}

const DirEntry* DirTable::lookup(const std::vector<uint32_t>& order, Key key,
                                 std::string_view wanted) const {
    auto it =
        std::lower_bound(order.begin(), order.end(), wanted,
                         [&](uint32_t i, std::string_view k) { return key(entries_[i]) < k; });
    for (; it != order.end() && key(entries_[*it]) == wanted; ++it) {
        if (!entries_[*it].removed)
            return &entries_[*it];
    }
    return nullptr;
}

const DirEntry* DirTable::find(const std::string& typed) const {
    const std::string upper = dos_upper(typed);
    if (const DirEntry* e = lookup(by_dos_, dos_key, upper))
        return e;
    return lookup(fold_order(), fold_key, upper);
}

const DirEntry* DirTable::find_host(const std::string& host) const {
    return lookup(by_host_, host_key, host);
}

std::vector<const DirEntry*> DirTable::by_dos_name() const {
    std::vector<const DirEntry*> out;
    out.reserve(by_dos_.size());
    for (uint32_t i : by_dos_) {
        if (!entries_[i].removed)
            out.push_back(&entries_[i]);
    }
    return out;
}

void DirTable::insert_sorted(std::vector<uint32_t>& order, Key key, uint32_t i) {
    auto at = std::upper_bound(order.begin(), order.end(), i, [&](uint32_t a, uint32_t b) {
        return key(entries_[a]) < key(entries_[b]);
    });
    order.insert(at, i);
}

void DirTable::erase_sorted(std::vector<uint32_t>& order, Key key, uint32_t i) {
    const std::string_view wanted = key(entries_[i]);
    auto it =
        std::lower_bound(order.begin(), order.end(), wanted,
                         [&](uint32_t j, std::string_view k) { return key(entries_[j]) < k; });
    for (; it != order.end() && key(entries_[*it]) == wanted; ++it) {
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
    DirEntry entry{host, {}, name_added(host), directory, false};
    version_ = next_version();
    scan_order_.clear();
    fold(entry);
    entries_.push_back(std::move(entry));
    const auto i = static_cast<uint32_t>(entries_.size() - 1);
    insert_sorted(by_host_, host_key, i);
    insert_sorted(by_dos_, dos_key, i);
    if (fold_ready_)
        insert_sorted(by_fold_, fold_key, i);
}

void DirTable::remove(const std::string& host) {
    const DirEntry* found = find_host(host);
    if (found == nullptr)
        return;
    // No other name changes: the entry leaves the indexes, and its name stays given.
    const auto i = static_cast<uint32_t>(found - entries_.data());
    version_ = next_version();
    scan_order_.clear();
    erase_sorted(by_host_, host_key, i);
    erase_sorted(by_dos_, dos_key, i);
    erase_sorted(by_fold_, fold_key, i);
    entries_[i].removed = true;
    // Removed entries keep their place until they make up half the table.
    if (++removed_count_ > entries_.size() / 2)
        assign_names(false);
}
