// SPDX-License-Identifier: GPL-3.0-or-later
// The 8.3 names of one host directory, built once and kept while the directory is unchanged.
#include "platform/dos/dir_table.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/dos/dos_names.h"

DirTable::DirTable(std::vector<DirEntry> entries, GivenNames& given)
    : entries_(std::move(entries)), given_(&given) {
    assign_names();
}

void DirTable::give(const std::string& host, const std::string& dos) {
    given_->by_host.emplace(host, dos);
    given_->given.insert(dos);
}

void DirTable::assign_names() {
    std::erase_if(entries_, [](const DirEntry& e) { return e.removed; });
    removed_count_ = 0;
    // Sorting positions moves far less than sorting the entries themselves.
    std::vector<uint32_t> order(entries_.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(),
              [this](uint32_t a, uint32_t b) { return entries_[a].host < entries_[b].host; });
    std::vector<DirEntry> sorted;
    sorted.reserve(entries_.size());
    for (uint32_t i : order)
        sorted.push_back(std::move(entries_[i]));
    entries_.swap(sorted);
    // Names given earlier in the run are all in given_ already, so a valid name never claims
    // one of them, wherever it sorts.
    std::unordered_set<std::string>& given = given_->given;
    given.reserve(given.size() + entries_.size());
    // A valid name claims its upper-case form. Of case twins, the one spelt as the list shows
    // names (lower case) claims it first, so the entry shown as "game.smc" is the host file
    // game.smc; the others follow in byte order.
    std::vector<DirEntry*> claims;
    std::vector<DirEntry*> left;
    for (DirEntry& e : entries_) {
        e.fold = dos_upper(e.host);
        const auto known = given_->by_host.find(e.host);
        if (known != given_->by_host.end())
            e.dos = known->second;
        else if (dos_valid_83(e.host))
            claims.push_back(&e);
        else
            left.push_back(&e);
    }
    std::stable_partition(claims.begin(), claims.end(),
                          [](const DirEntry* e) { return e->host == dos_lower(e->host); });
    for (DirEntry* e : claims) {
        if (given.contains(e->fold)) {
            left.push_back(e);
            continue;
        }
        e->dos = e->fold;
        give(e->host, e->dos);
    }
    std::sort(left.begin(), left.end(),
              [](const DirEntry* a, const DirEntry* b) { return a->host < b->host; });
    // Each key remembers where its search for a free number stopped.
    std::unordered_map<std::string, unsigned> next_number;
    for (DirEntry* e : left) {
        const AliasKey key = dos_alias_key(e->host);
        unsigned& number = next_number[key.base + "." + key.extension];
        do {
            e->dos = dos_alias(key, ++number);
        } while (given.contains(e->dos));
        give(e->host, e->dos);
    }
    index();
}

void DirTable::index() {
    by_host_.resize(entries_.size());
    std::iota(by_host_.begin(), by_host_.end(), 0u); // the entries are in host order
    by_dos_ = by_host_;
    std::sort(by_dos_.begin(), by_dos_.end(),
              [this](uint32_t a, uint32_t b) { return entries_[a].dos < entries_[b].dos; });
    by_fold_.clear();
    fold_ready_ = false;
}

// Only names typed other than by their 8.3 name need this order, so it waits for them.
const std::vector<uint32_t>& DirTable::fold_order() const {
    if (!fold_ready_) {
        by_fold_ = by_host_;
        // Stable, so that of two case twins the one first in byte order is found.
        std::stable_sort(by_fold_.begin(), by_fold_.end(), [this](uint32_t a, uint32_t b) {
            return entries_[a].fold < entries_[b].fold;
        });
        fold_ready_ = true;
    }
    return by_fold_;
}

const DirEntry* DirTable::lookup(const std::vector<uint32_t>& order, std::string DirEntry::*field,
                                 const std::string& key) const {
    auto it =
        std::lower_bound(order.begin(), order.end(), key,
                         [&](uint32_t i, const std::string& k) { return entries_[i].*field < k; });
    for (; it != order.end() && entries_[*it].*field == key; ++it) {
        if (!entries_[*it].removed)
            return &entries_[*it];
    }
    return nullptr;
}

const DirEntry* DirTable::find(const std::string& typed) const {
    const std::string upper = dos_upper(typed);
    if (const DirEntry* e = lookup(by_dos_, &DirEntry::dos, upper))
        return e;
    return lookup(fold_order(), &DirEntry::fold, upper);
}

const DirEntry* DirTable::find_host(const std::string& host) const {
    return lookup(by_host_, &DirEntry::host, host);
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

void DirTable::insert_sorted(std::vector<uint32_t>& order, std::string DirEntry::*field,
                             uint32_t i) {
    auto at = std::upper_bound(order.begin(), order.end(), i, [&](uint32_t a, uint32_t b) {
        return entries_[a].*field < entries_[b].*field;
    });
    order.insert(at, i);
}

void DirTable::erase_sorted(std::vector<uint32_t>& order, std::string DirEntry::*field,
                            uint32_t i) {
    const std::string& key = entries_[i].*field;
    auto it =
        std::lower_bound(order.begin(), order.end(), key,
                         [&](uint32_t j, const std::string& k) { return entries_[j].*field < k; });
    for (; it != order.end() && entries_[*it].*field == key; ++it) {
        if (*it == i) {
            order.erase(it);
            return;
        }
    }
}

bool DirTable::lists_exactly(const std::vector<DirEntry>& scanned) const {
    if (scanned.size() != by_host_.size())
        return false; // by_host_ holds the entries not removed
    for (const DirEntry& e : scanned) {
        const DirEntry* mine = find_host(e.host);
        if (mine == nullptr || mine->directory != e.directory)
            return false;
    }
    return true;
}

std::string DirTable::name_added(const std::string& host) {
    const auto known = given_->by_host.find(host);
    if (known != given_->by_host.end())
        return known->second;
    std::string dos = dos_upper(host);
    if (!dos_valid_83(host) || given_->given.contains(dos)) {
        const AliasKey key = dos_alias_key(host);
        unsigned number = 0;
        do {
            dos = dos_alias(key, ++number);
        } while (given_->given.contains(dos));
    }
    give(host, dos);
    return dos;
}

// A new name changes no other: it takes a name of its own and joins the indexes.
void DirTable::add(const std::string& host, bool directory) {
    if (host.empty() || host[0] == '.' || find_host(host) != nullptr)
        return;
    DirEntry entry{host, dos_upper(host), name_added(host), directory, false};
    entries_.push_back(std::move(entry));
    const auto i = static_cast<uint32_t>(entries_.size() - 1);
    insert_sorted(by_host_, &DirEntry::host, i);
    insert_sorted(by_dos_, &DirEntry::dos, i);
    if (fold_ready_)
        insert_sorted(by_fold_, &DirEntry::fold, i);
}

void DirTable::remove(const std::string& host) {
    const DirEntry* found = find_host(host);
    if (found == nullptr)
        return;
    // No other name changes: the entry leaves the indexes, and its name stays given.
    const auto i = static_cast<uint32_t>(found - entries_.data());
    erase_sorted(by_host_, &DirEntry::host, i);
    erase_sorted(by_dos_, &DirEntry::dos, i);
    erase_sorted(by_fold_, &DirEntry::fold, i);
    entries_[i].removed = true;
    // Removed entries keep their place until they make up half the table.
    if (++removed_count_ > entries_.size() / 2)
        assign_names();
}
