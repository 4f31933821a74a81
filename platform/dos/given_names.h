// SPDX-License-Identifier: GPL-3.0-or-later
// The 8.3 names given in one directory during a run: each host name keeps the name it was
// given, and a name once given goes to no other host name. The names lie end to end in one
// block of text and are found through two open-addressing indexes of positions, so a
// directory of any size costs a few allocations, not several for every name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class GivenNames {
  public:
    // The 8.3 name given to a host name; empty when it was given none.
    std::string_view dos_of(std::string_view host) const;
    // Whether an 8.3 name has been given to any host name.
    bool given(std::string_view dos) const;
    // Gives dos to host. Neither may have been given before.
    void give(std::string_view host, std::string_view dos);
    // Gives dos to host unless dos has been given already (host may have been given none):
    // whether it did. One look in the index where given and give would take two.
    bool give_if_free(std::string_view host, std::string_view dos);
    // The hashes of a host name and its 8.3 name, worked out ahead of giving them: the fetches
    // bring the slots they probe towards the processor while other names are given, so that
    // giving names one after another does not wait on memory for each of them.
    struct Hashes {
        size_t host;
        size_t dos;
    };
    static size_t hash_of(std::string_view name);
    void fetch_host(size_t hash) const { fetch(by_host_, hash); }
    void fetch_dos(size_t hash) const { fetch(by_dos_, hash); }
    bool give_if_free(std::string_view host, std::string_view dos, const Hashes& hashes);
    // Room for this many more names of this many bytes in all, so that giving them moves
    // nothing.
    void reserve(size_t names, size_t bytes);
    size_t size() const { return names_.size(); }

    // The first naming of a directory gives many names at once, which the caller has checked
    // to clash with none: each is kept as it is given, and the indexes are built at the end in
    // the order of their slots, so that filling them does not wait on memory for each name.
    // Between begin_unchecked and index_unchecked, nothing else may be asked or given.
    void begin_unchecked(size_t names, size_t bytes);
    void give_unchecked(std::string_view host, std::string_view dos) { add_name(host, dos); }
    void index_unchecked();

  private:
    struct Given {
        uint32_t host_at;
        uint32_t host_size;
        uint32_t dos_at;
        uint32_t dos_size;
    };
    std::string_view host_of(const Given& g) const {
        return {text_.data() + g.host_at, g.host_size};
    }
    std::string_view dos_name(const Given& g) const {
        return {text_.data() + g.dos_at, g.dos_size};
    }
    static void fetch(const std::vector<uint64_t>& index, size_t hash) {
        if (!index.empty())
            __builtin_prefetch(&index[hash & (index.size() - 1)]);
    }
    uint32_t keep(std::string_view text);
    void grow_indexes(size_t names);
    void index(uint32_t i);
    // Every name of names_ into an index built afresh, for names whose key name_of gives.
    template <class NameOf> void index_all(std::vector<uint64_t>& index, NameOf name_of);
    uint32_t add_name(std::string_view host, std::string_view dos);
    static uint64_t slot_value(uint32_t held, size_t hash);
    // The slot of an index that holds the name equal to key, or the free slot where it goes.
    template <class NameOf>
    size_t slot(const std::vector<uint64_t>& index, std::string_view key, size_t hash,
                NameOf name_of) const;

    std::string text_;         // every name given, host name and 8.3 name, end to end
    std::vector<Given> names_; // in the order they were given
    // Open addressing, linear probing, a power of two in size, at most half full: each slot
    // holds a position in names_ plus one, 0 when free, and the high half of the name's hash.
    std::vector<uint64_t> by_host_;
    std::vector<uint64_t> by_dos_;
};
