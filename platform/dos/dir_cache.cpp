// The tables of the directories in use, checked against the directory's modification time on
// every use. A table scanned within a moment of the directory's last change may have missed a
// change made in the same tick of the file system's clock; it is scanned again on its next use.
#include <cerrno>
#include <memory>
#include <unordered_map>

#include "platform/dos/dir_table.h"
#include "platform/dos/host_fs.h"

namespace {

// Longer than a tick of any file system clock we meet.
constexpr int64_t settle_ns = 50'000'000;
constexpr size_t cache_limit = 64;

struct Cached {
    std::unique_ptr<DirTable> table;
    int64_t mtime_ns = 0;
    uint64_t inode = 0;
    uint64_t device = 0;
    bool settled = false;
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

bool same_directory(const Cached& cached, const hostfs::Status& now) {
    return cached.mtime_ns == now.mtime_ns && cached.inode == now.inode &&
           cached.device == now.device;
}

void remember(Cached& cached, const hostfs::Status& st) {
    cached.mtime_ns = st.mtime_ns;
    cached.inode = st.inode;
    cached.device = st.device;
}

} // namespace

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
    if (found != tables.end() && found->second.settled && same_directory(found->second, before))
        return found->second.table.get();

    const int64_t scanned_at = hostfs::now_ns();
    std::vector<hostfs::DirItem> items;
    if (!hostfs::read_dir(host_dir, &items))
        return nullptr;
    std::vector<DirEntry> entries;
    entries.reserve(items.size());
    for (hostfs::DirItem& item : items) {
        if (item.name[0] != '.')
            entries.push_back({std::move(item.name), "", "", item.directory, false});
    }
    if (found == tables.end()) {
        if (tables.size() >= cache_limit)
            tables.clear();
        found = tables.emplace(host_dir, Cached{}).first;
    }
    Cached& cached = found->second;
    cached.table = std::make_unique<DirTable>(std::move(entries), given_names()[host_dir]);
    remember(cached, before);
    cached.settled = scanned_at - before.mtime_ns > settle_ns;
    return cached.table.get();
}

// Our own change moved the directory's time; the table follows it and stays trusted as it was.
static void follow_own_change(const std::string& host_dir, Cached& cached) {
    hostfs::Status now;
    if (!hostfs::status(host_dir, &now)) {
        cache().erase(host_dir);
        return;
    }
    remember(cached, now);
}

void dir_table_added(const std::string& host_dir, const std::string& host, bool directory) {
    auto found = cache().find(host_dir);
    if (found == cache().end())
        return;
    found->second.table->add(host, directory);
    follow_own_change(host_dir, found->second);
}

void dir_tables_forget() {
    cache().clear();
    given_names().clear();
}

void dir_table_removed(const std::string& host_dir, const std::string& host) {
    auto found = cache().find(host_dir);
    if (found == cache().end())
        return;
    found->second.table->remove(host);
    follow_own_change(host_dir, found->second);
}
