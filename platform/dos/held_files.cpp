// SPDX-License-Identifier: GPL-3.0-or-later
// Descriptors of files the program read and closed, kept for its next open of the same file.
#include "platform/dos/held_files.h"

#include <algorithm>
#include <vector>

#include "platform/host_services.h"

namespace {

struct Held {
    int fd = -1;
    std::string host_path;
    hostfs::Status st;
};

// So few that they never crowd the process's descriptors: the program reopens the file it is
// working on, not one it left a while ago.
constexpr size_t kept_limit = 4;

// Read-only descriptors the program has open now that may be kept at their close.
std::vector<Held>& opened() {
    static std::vector<Held> open;
    return open;
}

// Kept descriptors, the most recently kept last.
std::vector<Held>& kept_descriptors() {
    static std::vector<Held> held;
    return held;
}

bool same_file(const hostfs::Status& a, const hostfs::Status& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.mtime_ns == b.mtime_ns && a.ctime_ns == b.ctime_ns && a.regular && b.regular;
}

void drop_opened(int fd) {
    auto& open = opened();
    open.erase(std::remove_if(open.begin(), open.end(), [fd](const Held& h) { return h.fd == fd; }),
               open.end());
}

} // namespace

void held_opened(int fd, const std::string& host_path, const hostfs::Status& st, bool keepable) {
    drop_opened(fd); // a number that a closed descriptor had before
    if (keepable)
        opened().push_back({fd, host_path, st});
}

bool held_keep(int fd) {
    auto& open = opened();
    const auto found =
        std::find_if(open.begin(), open.end(), [fd](const Held& h) { return h.fd == fd; });
    if (found == open.end())
        return false;
    auto& held = kept_descriptors();
    held_release(found->host_path); // one kept descriptor a file is enough
    if (held.size() >= kept_limit) {
        hostfs::close(held.front().fd);
        held.erase(held.begin());
    }
    held.push_back(std::move(*found));
    open.erase(found);
    return true;
}

int held_take(const std::string& host_path, hostfs::Status* st) {
    auto& held = kept_descriptors();
    const auto found = std::find_if(held.begin(), held.end(),
                                    [&](const Held& h) { return h.host_path == host_path; });
    if (found == held.end())
        return -1;
    Held taken = std::move(*found);
    held.erase(found);
    // The name must still name that file, unchanged: else a fresh open sees what it is now.
    hostfs::Status now;
    if (!hostfs::status(host_path, &now) || !same_file(now, taken.st) ||
        hostfs::seek(taken.fd, 0, 0) != 0) {
        hostfs::close(taken.fd);
        return -1;
    }
    *st = now;
    return taken.fd;
}

void held_release(const std::string& host_path) {
    auto& held = kept_descriptors();
    for (auto it = held.begin(); it != held.end();) {
        if (it->host_path == host_path) {
            hostfs::close(it->fd);
            it = held.erase(it);
        } else {
            ++it;
        }
    }
}

void held_release_all() {
    for (const Held& h : kept_descriptors())
        hostfs::close(h.fd);
    kept_descriptors().clear();
    opened().clear();
}

void dos_files_release() {
    for (const Held& h : kept_descriptors())
        hostfs::close(h.fd);
    kept_descriptors().clear();
}
