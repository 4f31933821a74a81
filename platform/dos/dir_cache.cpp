// SPDX-License-Identifier: GPL-3.0-or-later
// The tables of the directories in use, checked against the directory's modification time on
// every use. A table scanned within a moment of the directory's last change may have missed a
// change made in the same tick of the file system's clock; it is scanned again on its next use,
// unless the directory is watched and nothing but the layer's own changes was noticed in it
// since the scan (every change is noticed, whatever its time, before the call that made it
// returns). That moment lasts until the clock has passed the directory's time where the file
// system stamps changes with the clock's time to the nanosecond, and longer than any file
// system's step elsewhere. Only such a directory is watched, and only a large one that the
// layer changes (the others cost less to read again than a watch), and the notices are read
// only when a table's use depends on them: a directory whose time alone tells needs neither.
#include <cerrno>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/dos/dir_table.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/held_files.h"
#include "platform/dos/host_fs.h"
#include "platform/host_services.h"
#include "platform/seams.h"

namespace {

// Longer than a tick of any file system clock we meet, and than any step of the times of a
// file system that keeps times finer than seconds (exFAT's 10 ms).
constexpr int64_t settle_ns = 50'000'000;
// A time of whole seconds may stand for any moment of the two seconds after it: FAT keeps its
// times in steps of two seconds (the floppies and memory cards of copiers), the ext family
// without room in its inodes and some network shares in whole seconds. A change made within
// that step leaves the time as it was.
constexpr int64_t whole_seconds_settle_ns = 2'050'000'000;
constexpr size_t cache_limit = 64;
// A watch spares the readings that the layer's own changes would cost a directory changed a
// moment ago, and only a large one: a directory of fewer entries costs less to read again than
// a watch, whose removal at the end of the run can keep the process waiting for milliseconds.
// One that only others change is read again after each of their changes, watched or not.
constexpr size_t watch_from_entries = 64;
// Own changes awaiting their notices, past which the notices are read.
constexpr size_t own_change_limit = 256;

struct Cached {
    std::unique_ptr<DirTable> table;
    int64_t mtime_ns = 0;
    uint64_t inode = 0;
    uint64_t device = 0;
    bool settled = false;
    size_t scanned = 0;   // the entries the last scan found
    bool changed = false; // the layer has changed the directory in this run
    int watch = -1;       // the host's watch on the directory, -1 when none
    bool quiet = false;   // watched, and nothing but our own changes noticed since the scan
    std::vector<hostfs::DirNotice> own; // our own changes whose notices are still to come
    // Whether the directory's file system keeps its times to the nanosecond, once asked.
    std::optional<bool> fine_stamps;
};

std::unordered_map<std::string, Cached>& cache() {
    static std::unordered_map<std::string, Cached> tables;
    return tables;
}

// Kept for the whole run, past the tables that the cache lets go.
std::unordered_map<std::string, GivenNames>& given_names() {
    static std::unordered_map<std::string, GivenNames> names;
    return names;
}

// Directories that only the program and the host change, the host telling each change.
std::unordered_set<std::string>& owned_dirs() {
    static std::unordered_set<std::string> dirs;
    return dirs;
}

bool& watching() {
    static bool on = true;
    return on;
}

bool& clock_in_tick() {
    static bool on = false;
    return on;
}

bool& coarse_times() {
    static bool on = false;
    return on;
}

// Whether the directory's file system stamps each change with its clock's tick to the
// nanosecond.
bool stamps_by_tick(const std::string& host_dir) {
    return !coarse_times() && hostfs::keeps_nanosecond_times(host_dir);
}

bool same_directory(const Cached& cached, const hostfs::Status& now) {
    return cached.mtime_ns == now.mtime_ns && cached.inode == now.inode &&
           cached.device == now.device;
}

void remember(Cached& cached, const hostfs::Status& st) {
    cached.mtime_ns = st.mtime_ns;
    cached.inode = st.inode;
    cached.device = st.device;
}

bool watch_shared(int watch, const Cached* besides) {
    for (const auto& [path, cached] : cache()) {
        if (&cached != besides && cached.watch == watch)
            return true;
    }
    return false;
}

// Stops watching for this table, and the host's watch with it when no other table uses it.
void drop_watch(Cached& cached) {
    if (cached.watch >= 0 && !watch_shared(cached.watch, &cached))
        hostfs::unwatch_dir(cached.watch);
    cached.watch = -1;
    cached.quiet = false;
    cached.own.clear();
}

void drop_every_watch() {
    for (auto& [path, cached] : cache())
        drop_watch(cached); // a watch shared by tables goes with the last of them
}

bool own_change(Cached& cached, const hostfs::DirNotice& notice) {
    for (auto it = cached.own.begin(); it != cached.own.end(); ++it) {
        if (it->kind == notice.kind && it->name == notice.name &&
            (notice.kind != hostfs::DirNotice::Created || it->directory == notice.directory)) {
            cached.own.erase(it);
            return true;
        }
    }
    return false;
}

// Every notice queued so far: a table whose directory saw a change not its own is no longer
// quiet. Our own changes were noticed before their calls returned, so what is left of them
// now will never come.
void take_notices() {
    std::vector<hostfs::DirNotice> notices;
    const bool complete = hostfs::take_notices(&notices);
    auto& tables = cache();
    for (const hostfs::DirNotice& notice : notices) {
        if (notice.kind == hostfs::DirNotice::Gone) {
            hostfs::unwatch_dir(notice.watch); // a moved directory is still watched where it went
            for (auto& [path, cached] : tables) {
                if (cached.watch == notice.watch) {
                    cached.watch = -1;
                    cached.quiet = false;
                }
            }
            continue;
        }
        for (auto& [path, cached] : tables) {
            if (cached.watch == notice.watch && !own_change(cached, notice))
                cached.quiet = false;
        }
    }
    for (auto& [path, cached] : tables) {
        cached.own.clear();
        cached.quiet = cached.quiet && complete;
    }
}

// Whether a scan begun now can miss no change made after it: the directory's last change is
// older than any file system's step, or the clock has passed its time on a file system that
// stamps every change with the clock's tick to the nanosecond (a later change then moves the
// time, however soon it follows). The clock is read after the directory's status and before
// its entries. fine_stamps says, when known, what the directory's file system keeps.
// A time of whole seconds says that its file system keeps no finer ones.
bool whole_seconds(const hostfs::Status& st) {
    return st.mtime_ns % 1'000'000'000 == 0;
}

// Whether the directory's last change is older than any step its file system's times take.
bool settled_by_age(const hostfs::Status& st) {
    const int64_t moment = whole_seconds(st) ? whole_seconds_settle_ns : settle_ns;
    return hostfs::now_ns() - st.mtime_ns > moment;
}

bool scan_settles(const std::string& host_dir, const hostfs::Status& before,
                  std::optional<bool>* fine_stamps) {
    if (settled_by_age(before) || owned_dirs().contains(host_dir))
        return true;
    if (clock_in_tick() || hostfs::stamp_clock_ns() <= before.mtime_ns || whole_seconds(before))
        return false;
    if (!fine_stamps->has_value())
        *fine_stamps = stamps_by_tick(host_dir);
    return **fine_stamps;
}

} // namespace

void fault_no_dir_watch(bool on) {
    watching() = !on;
    if (on)
        drop_every_watch();
}

void fault_clock_in_tick(bool on) {
    clock_in_tick() = on;
}

void fault_coarse_times(bool on) {
    coarse_times() = on;
    for (auto& [path, cached] : cache())
        cached.fine_stamps.reset(); // asked again under the new answer
}

DirTable* dir_table(const std::string& host_dir) {
    hostfs::Status before;
    if (!hostfs::status(host_dir, &before))
        return nullptr;
    if (!before.directory) {
        errno = ENOTDIR;
        return nullptr;
    }
    auto& tables = cache();
    auto found = tables.find(host_dir);
    bool heard = false; // the notices were read for this call
    if (found != tables.end() && same_directory(found->second, before)) {
        Cached& cached = found->second;
        if (cached.settled)
            return cached.table.get();
        if (cached.watch >= 0) {
            take_notices();
            heard = true;
            if (cached.quiet)
                return cached.table.get();
        }
    }

    if (found == tables.end() && tables.size() >= cache_limit) {
        drop_every_watch(); // before the new watch, which may be one of them
        tables.clear();
        found = tables.end();
    }
    // A directory changed a moment ago is watched before it is read: whatever changes from
    // here on is noticed. One whose time tells every later change needs no watch.
    // What was known of the file system holds while the directory is the same one.
    std::optional<bool> fine_stamps;
    if (found != tables.end() && found->second.inode == before.inode &&
        found->second.device == before.device)
        fine_stamps = found->second.fine_stamps;
    const bool settled = scan_settles(host_dir, before, &fine_stamps);
    // What its watch heard before this scan is no reason to read it again after it.
    if (!heard && found != tables.end() && found->second.watch >= 0)
        take_notices();
    int watch = found != tables.end() ? found->second.watch : -1;
    // Its last scan tells whether reading it again would cost more than a watch, and the
    // layer's changes whether there is anything for the watch to spare.
    const bool worth_watching = found != tables.end() && found->second.changed &&
                                found->second.scanned >= watch_from_entries;
    const bool new_watch = watch < 0 && !settled && worth_watching && watching();
    if (new_watch)
        watch = hostfs::watch_dir(host_dir);
    // Straight into the table's entries: no list of what was read beside them.
    std::vector<DirEntry> entries;
    if (found != tables.end())
        entries.reserve(found->second.scanned);
    size_t scanned = 0;
    const bool read = hostfs::read_dir_each(host_dir, [&](std::string& name, bool directory) {
        ++scanned;
        if (name[0] != '.')
            entries.push_back({std::move(name), "", directory, false});
    });
    if (!read) {
        const int error = errno;
        if (new_watch && watch >= 0 && !watch_shared(watch, nullptr))
            hostfs::unwatch_dir(watch);
        errno = error;
        return nullptr;
    }
    if (found == tables.end())
        found = tables.emplace(host_dir, Cached{}).first;
    Cached& cached = found->second;
    // Read again only to be sure: when nothing changed, the table stands as it is.
    if (cached.table == nullptr || !cached.table->lists_exactly(entries))
        cached.table = std::make_unique<DirTable>(std::move(entries), given_names()[host_dir]);
    remember(cached, before);
    cached.fine_stamps = fine_stamps;
    cached.settled = settled;
    cached.scanned = scanned;
    cached.watch = watch;
    cached.quiet = watch >= 0;
    return cached.table.get();
}

std::string dir_settled_name(const std::string& host_dir, const std::string& host, bool present) {
    const auto found = given_names().find(host_dir);
    const GivenNames* given = found != given_names().end() ? &found->second : nullptr;
    const std::string_view known = given != nullptr ? given->dos_of(host) : std::string_view{};
    if (!known.empty())
        return present ? std::string(known) : std::string{};
    // Such a name claims its upper-case form first of all the names of its directory, whether
    // it is there or not: a name that is not there shows by that form too.
    if (!dos_valid_83(host) || dos_lower(host) != host)
        return {};
    std::string dos = dos_upper(host);
    if (given != nullptr && given->given(dos))
        return {};
    return dos;
}

// Our own change moved the directory's time; the table follows it and stays trusted as it was
// where the file system stamps changes with its clock's tick. Where its times take coarser
// steps (FAT's two seconds), another program's change within the step of ours would leave the
// time as it is, so the table is trusted by its time again only once that step is past. Its
// notice is expected, and is no reason to read the directory again.
static void follow_own_change(const std::string& host_dir, Cached& cached,
                              const hostfs::DirNotice& change) {
    hostfs::Status now;
    if (!hostfs::status(host_dir, &now)) {
        drop_watch(cached);
        cache().erase(host_dir);
        return;
    }
    remember(cached, now);
    if (cached.settled && !owned_dirs().contains(host_dir)) {
        if (!cached.fine_stamps.has_value())
            cached.fine_stamps = stamps_by_tick(host_dir);
        if (!*cached.fine_stamps || whole_seconds(now))
            cached.settled = settled_by_age(now);
    }
    cached.changed = true;
    if (cached.watch >= 0) {
        cached.own.push_back(change);
        // A table that nothing consults for a while must not gather its changes unbounded.
        if (cached.own.size() >= own_change_limit)
            take_notices();
    }
}

void dir_table_added(const std::string& host_dir, const std::string& host, bool directory) {
    auto found = cache().find(host_dir);
    if (found == cache().end())
        return;
    found->second.table->add(host, directory);
    follow_own_change(
        host_dir, found->second,
        hostfs::DirNotice{found->second.watch, hostfs::DirNotice::Created, host, directory});
}

void dir_watches_end() {
    drop_every_watch();
    hostfs::close_notices();
}

void dir_tables_forget() {
    dir_watches_end();
    cache().clear();
    given_names().clear();
    owned_dirs().clear();
}

void dir_table_owned(const std::string& host_dir, bool owned) {
    if (owned) {
        owned_dirs().insert(host_dir);
        return;
    }
    owned_dirs().erase(host_dir);
    auto found = cache().find(host_dir);
    if (found != cache().end())
        found->second.settled = false; // trusted by its time no longer
}

void dir_table_removed(const std::string& host_dir, const std::string& host) {
    held_release(host_child(host_dir, host)); // its space is free once it is gone
    auto found = cache().find(host_dir);
    if (found == cache().end())
        return;
    found->second.table->remove(host);
    follow_own_change(
        host_dir, found->second,
        hostfs::DirNotice{found->second.watch, hostfs::DirNotice::Removed, host, false});
}
