#include "platform/dos/dir_table.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/dos/dos_names.h"

DirTable::DirTable(std::vector<DirEntry> entries) : entries_(std::move(entries)) {
    assign_names();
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
    std::unordered_set<std::string_view> claimed;
    claimed.reserve(entries_.size() * 2);
    std::vector<DirEntry*> left;
    for (DirEntry& e : entries_) {
        e.fold = dos_upper(e.host);
        e.dos.clear();
        if (dos_valid_83(e.host) && !claimed.contains(e.fold)) {
            e.dos = e.fold;
            claimed.insert(e.dos);
        } else {
            left.push_back(&e);
        }
    }
    // Each key remembers where its search for a free number stopped.
    std::unordered_map<std::string, unsigned> next_number;
    for (DirEntry* e : left) {
        const AliasKey key = dos_alias_key(e->host);
        unsigned& number = next_number[key.base + "." + key.extension];
        do {
            e->dos = dos_alias(key, ++number);
        } while (claimed.contains(e->dos));
        claimed.insert(e->dos);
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

void DirTable::add(const std::string& host, bool directory) {
    if (host.empty() || host[0] == '.' || find_host(host) != nullptr)
        return;
    DirEntry entry{host, dos_upper(host), "", directory, false};
    // A valid name that nobody holds claims itself and changes no other name: the fresh scan
    // would give the same. Anything else is named again from the start.
    if (!dos_valid_83(host) || lookup(by_dos_, &DirEntry::dos, entry.fold) != nullptr) {
        entries_.push_back(std::move(entry));
        assign_names();
        return;
    }
    entry.dos = entry.fold;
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
    DirEntry& entry = entries_[static_cast<size_t>(found - entries_.data())];
    entry.removed = true;
    // A name that no alias could take and no case twin wants frees nothing: drop it alone.
    const bool own_name = entry.dos == entry.fold && entry.dos.find('~') == std::string::npos;
    if (own_name && lookup(fold_order(), &DirEntry::fold, entry.fold) == nullptr) {
        const auto i = static_cast<uint32_t>(&entry - entries_.data());
        erase_sorted(by_host_, &DirEntry::host, i);
        erase_sorted(by_dos_, &DirEntry::dos, i);
        erase_sorted(by_fold_, &DirEntry::fold, i);
        // Removed entries keep their place until they make up half the table.
        if (++removed_count_ <= entries_.size() / 2)
            return;
    }
    assign_names();
}
