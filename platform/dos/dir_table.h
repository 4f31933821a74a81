// SPDX-License-Identifier: GPL-3.0-or-later
// The 8.3 names of one host directory, built once and kept while the directory is unchanged.
//
// Naming rule:
//  1. Names starting with '.' are hidden: they get no DOS name and cannot be reached.
//  2. A host name that was given an 8.3 name earlier in the run keeps it, and an 8.3 name once
//     given in a directory goes to no other host name in that run. So whatever is created or
//     deleted, by the program or by anyone else, a name the user saw names the same file.
//  3. Each other valid 8.3 name claims its upper-case form, unless it has been given already.
//     Of case twins, the one in lower case (as the file list shows names) claims first, so an
//     entry shown as "game.smc" is the host file game.smc; the rest claim in byte order.
//  4. Every name left over, in byte order, gets the alias of its key (dos_alias_key, a hash of
//     the host name) with the lowest number from 1 up that has not been given. An alias thus
//     depends on the host name alone; only a second name of the same key gets a higher number.
// The first scan of a directory in a run therefore names it as its host names alone decide.
// The layer's own creations and removals update a table in place; any other change of the
// directory shows in its modification time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/given_names.h"

struct DirEntry {
    std::string host; // the name on the host
    std::string dos;  // the 8.3 name, upper case
    bool directory = false;
    bool removed = false;
};

class DirTable {
  public:
    // given outlives the table: it is kept for the whole run.
    DirTable(std::vector<DirEntry> entries, GivenNames& given);

    // The entry that a typed name names: its 8.3 name first, else its host name without
    // regard to case. nullptr when there is none.
    const DirEntry* find(const std::string& typed) const;
    const DirEntry* find_host(const std::string& host) const;
    // Entries in order of their 8.3 names.
    std::vector<const DirEntry*> by_dos_name() const;
    template <class Take> void each_by_dos_name(Take take) const {
        for (uint32_t i : by_dos_) {
            if (!entries_[i].removed)
                take(entries_[i]);
        }
    }
    // The entries not removed.
    size_t size() const { return by_dos_.size(); }

    // Whether the table's entries are exactly these (host names and kinds, in any order):
    // a table built from them would then name everything as this one does. Remembers the
    // order they came in, which the next scan of an unchanged directory repeats.
    bool lists_exactly(const std::vector<DirEntry>& scanned);

    void add(const std::string& host, bool directory);
    void remove(const std::string& host);
    // A number no other table of the run has had, renewed by each change of this one: what was
    // read from the table holds while it is the same.
    uint64_t version() const { return version_; }

  private:
    // as_scanned: the entries are in the order the directory was read.
    void assign_names(bool as_scanned);
    // The name of a host name added after the scan: the one it was given, else a new one.
    std::string name_added(const std::string& host);
    void name_aliases(const std::vector<uint32_t>& left);
    bool case_twins_possible(const std::vector<uint32_t>& names) const;
    void name_first(const std::vector<uint32_t>& claims, const std::vector<uint32_t>& left,
                    size_t bytes);
    void index();
    // Host names in order of their upper-case forms, made when first asked for.
    const std::vector<uint32_t>& fold_order() const;
    // The keys of the three orders: an entry's key compared with a text, as memcmp does.
    using Compare = int (*)(const DirEntry&, std::string_view);
    static int host_compare(const DirEntry& e, std::string_view text);
    static int dos_compare(const DirEntry& e, std::string_view text);
    // The host name's upper-case form, made byte by byte as it is compared.
    static int fold_compare(const DirEntry& e, std::string_view text);
    void sort_by(std::vector<uint32_t>& order, std::string_view (*key)(const DirEntry&)) const;
    const DirEntry* lookup(const std::vector<uint32_t>& order, Compare compare,
                           std::string_view wanted) const;
    void insert_sorted(std::vector<uint32_t>& order, Compare compare, std::string_view key,
                       uint32_t i);
    void erase_sorted(std::vector<uint32_t>& order, Compare compare, std::string_view key,
                      uint32_t i);

    std::vector<DirEntry> entries_;
    std::vector<uint32_t> by_host_;
    std::vector<uint32_t> by_dos_;
    mutable std::vector<uint32_t> by_fold_;
    std::vector<uint32_t> scan_order_; // positions in the order last read; empty when unknown
    mutable bool fold_ready_ = false;
    size_t removed_count_ = 0;
    GivenNames* given_;
    uint64_t version_;
};

// The table of a host directory, scanned afresh when the directory changed since; nullptr with
// errno when the directory cannot be read. Valid until the next call of these functions.
DirTable* dir_table(const std::string& host_dir);
// The 8.3 name that host_dir's table gives host, when the names given so far settle it without
// reading the directory: the name given to host earlier in the run, when host is known to be
// there (present); or a valid lower-case name's upper-case form, which no other name has been
// given. Empty when only a reading can tell.
std::string dir_settled_name(const std::string& host_dir, const std::string& host, bool present);
// The layer created or removed a name in host_dir.
void dir_table_added(const std::string& host_dir, const std::string& host, bool directory);
void dir_table_removed(const std::string& host_dir, const std::string& host);
// The host's own directory, changed only as the host tells (owned), or no longer: while it is,
// its table is trusted by its time alone, however recently it changed.
void dir_table_owned(const std::string& host_dir, bool owned);
// Forgets every table and every name given: the next run names its directories afresh.
void dir_tables_forget();
