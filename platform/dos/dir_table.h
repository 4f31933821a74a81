// The 8.3 names of one host directory, built once and kept while the directory is unchanged.
//
// Naming rule (deterministic for a given set of host names):
//  1. Names starting with '.' are hidden: they get no DOS name and cannot be reached.
//  2. The host names are taken in byte order. Each valid 8.3 name claims its upper-case form,
//     unless an earlier name in that order has claimed it already (a case twin).
//  3. Every name left over, again in byte order, gets the alias of its key (dos_alias_key) with
//     the lowest number from 1 up that no name has claimed.
// The layer's own creations and removals update a table in place with the same result as a
// fresh scan would give; any other change of the directory shows in its modification time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DirEntry {
    std::string host; // the name on the host
    std::string fold; // the host name in upper case, for matching without regard to case
    std::string dos;  // the 8.3 name, upper case
    bool directory = false;
    bool removed = false;
};

class DirTable {
  public:
    explicit DirTable(std::vector<DirEntry> entries);

    // The entry that a typed name names: its 8.3 name first, else its host name without
    // regard to case. nullptr when there is none.
    const DirEntry* find(const std::string& typed) const;
    const DirEntry* find_host(const std::string& host) const;
    // Entries in order of their 8.3 names.
    std::vector<const DirEntry*> by_dos_name() const;

    void add(const std::string& host, bool directory);
    void remove(const std::string& host);

  private:
    void assign_names();
    void index();
    const std::vector<uint32_t>& fold_order() const;
    const DirEntry* lookup(const std::vector<uint32_t>& order, std::string DirEntry::*field,
                           const std::string& key) const;
    void insert_sorted(std::vector<uint32_t>& order, std::string DirEntry::*field, uint32_t i);
    void erase_sorted(std::vector<uint32_t>& order, std::string DirEntry::*field, uint32_t i);

    std::vector<DirEntry> entries_;
    std::vector<uint32_t> by_host_;
    std::vector<uint32_t> by_dos_;
    mutable std::vector<uint32_t> by_fold_;
    mutable bool fold_ready_ = false;
    size_t removed_count_ = 0;
};

// The table of a host directory, scanned afresh when the directory changed since; nullptr with
// errno when the directory cannot be read. Valid until the next call of these functions.
DirTable* dir_table(const std::string& host_dir);
// The layer created or removed a name in host_dir.
void dir_table_added(const std::string& host_dir, const std::string& host, bool directory);
void dir_table_removed(const std::string& host_dir, const std::string& host);
// Forgets every table: the next run scans its directories afresh.
void dir_tables_forget();
