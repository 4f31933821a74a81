// SPDX-License-Identifier: GPL-3.0-or-later
// The 8.3 names of a directory: a table kept up to date in place, through the additions and
// removals that the input lists, names every entry exactly as a fresh scan of the resulting
// directory would, made with the names given before the change (as when someone else made
// it). Every name is a valid, unique 8.3 name that finds its entry and that the listing's
// wildcards match as DOS does; a host name keeps its name for the whole run, and no name is
// ever given to two host names.
//
// Input: lines. The first byte of a line is the change ('+' adds a file, '/' a directory, '-'
// removes, anything else adds a file before the table is first built); the rest is the name.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/fuzz_check.h"
#include "platform/ascii_case.h"
#include "platform/dos/dir_table.h"
#include "platform/dos/dos_names.h"

namespace {

// What a host directory can hold and the table can see: no '/', no NUL, not hidden.
bool listed_name(const std::string& name) {
    return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::vector<DirEntry> entries_of(const std::map<std::string, bool>& names) {
    std::vector<DirEntry> entries;
    for (const auto& [host, directory] : names) {
        entries.push_back({host, "", directory, false});
    }
    return entries;
}

// Every 8.3 name given so far, both ways.
struct History {
    std::map<std::string, std::string> dos_of;
    std::map<std::string, std::string> host_of;
};

void check_names(const DirTable& table, const std::map<std::string, bool>& names,
                 History& history) {
    const std::vector<const DirEntry*> listed = table.by_dos_name();
    fuzz_check(listed.size() == names.size(), "the table lists another number of entries");
    std::set<std::string> seen;
    for (const DirEntry* entry : listed) {
        fuzz_check(names.contains(entry->host), "the table lists a name it was not given");
        fuzz_check(dos_valid_83(entry->dos) && dos_upper(entry->dos) == entry->dos,
                   "not an upper-case 8.3 name: " + entry->dos);
        fuzz_check(seen.insert(entry->dos).second, "two entries named " + entry->dos);
        const auto [known, fresh_host] = history.dos_of.emplace(entry->host, entry->dos);
        fuzz_check(known->second == entry->dos,
                   entry->host + " was " + known->second + ", now " + entry->dos);
        const auto [holder, fresh_name] = history.host_of.emplace(entry->dos, entry->host);
        fuzz_check(holder->second == entry->host,
                   entry->dos + " named " + holder->second + ", now " + entry->host);
        fuzz_check(table.find(entry->dos) == entry, "its 8.3 name finds another entry");
        fuzz_check(table.find_host(entry->host) == entry, "its host name finds another entry");
        // The listing's patterns: a name matches itself in either case, "*.*" matches every
        // name and "sf*.*" exactly those that begin with SF.
        const std::string lower = ascii_lowered(entry->dos);
        fuzz_check(dos_wildcard_match(lower, entry->dos), entry->dos + " does not match itself");
        fuzz_check(dos_wildcard_match("*.*", entry->dos), "*.* does not match " + entry->dos);
        fuzz_check(dos_wildcard_match("sf*.*", entry->dos) == (entry->dos.rfind("SF", 0) == 0),
                   "sf*.* and " + entry->dos + " disagree");
    }
}

// Both tables list the same entries under the same 8.3 names.
void same_names(const DirTable& one, const DirTable& other, const std::string& what) {
    const std::vector<const DirEntry*> a = one.by_dos_name();
    const std::vector<const DirEntry*> b = other.by_dos_name();
    fuzz_check(a.size() == b.size(), what + " differ in size");
    for (std::size_t i = 0; i < a.size(); ++i) {
        fuzz_check(a[i]->host == b[i]->host && a[i]->dos == b[i]->dos &&
                       a[i]->directory == b[i]->directory,
                   what + " differ: " + a[i]->host + " = " + a[i]->dos + ", " + b[i]->host + " = " +
                       b[i]->dos);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::map<std::string, bool> names; // host name -> is a directory
    std::vector<std::string> changes;
    std::size_t at = 0;
    bool building = true;
    while (at < input.size()) {
        const std::size_t end = std::min(input.find('\n', at), input.size());
        const std::string line(input.substr(at, end - at));
        at = end + 1;
        const bool is_change =
            !line.empty() && (line[0] == '+' || line[0] == '/' || line[0] == '-');
        building = building && !is_change;
        if (building) {
            if (listed_name(line)) {
                names.emplace(line, false);
            }
        } else if (is_change) {
            changes.push_back(line);
        }
    }
    GivenNames given;
    History history;
    DirTable table(entries_of(names), given);
    check_names(table, names, history);
    // A first naming takes a shorter way when no two valid names are case twins; it names
    // everything as the general way does, which a set of given names holding one name that no
    // entry can have ("/") forces.
    GivenNames general;
    general.give("a/b", "/");
    const DirTable reference(entries_of(names), general);
    same_names(table, reference, "the first naming");
    for (const std::string& change : changes) {
        const std::string name = change.substr(1);
        if (!listed_name(name)) {
            continue;
        }
        GivenNames given_before = given;
        if (change[0] == '-') {
            table.remove(name);
            names.erase(name);
        } else {
            table.add(name, change[0] == '/');
            names.emplace(name, change[0] == '/');
        }
        const DirTable fresh(entries_of(names), given_before);
        same_names(table, fresh, "after " + change + ": in place and a fresh scan");
        check_names(table, names, history);
    }
    return 0;
}
