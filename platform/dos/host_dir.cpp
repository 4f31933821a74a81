// SPDX-License-Identifier: GPL-3.0-or-later
// Directories, their change notices, status and clocks of the host.
#include <dirent.h>
#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/dos/host_fs.h"

namespace hostfs {

namespace {

// The process's queue of notices: opened by the first watch, closed by close_notices.
int queue_fd = -1;

// The queue, opened when asked to; -1 when there is none (the host may have none to give).
int notice_queue(bool open) {
    if (queue_fd < 0 && open)
        queue_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    return queue_fd;
}

// The largest notice: one that names an entry of the longest name.
constexpr size_t largest_notice = sizeof(inotify_event) + NAME_MAX + 1;

// A directory of a local file system: every change to it passes through this machine's kernel,
// so none goes unnoticed. Changes made on another machine to a network share would, and so
// might those made beneath a layered or user-space file system.
bool on_local_disk(const std::string& path) {
    struct statfs fs {};
    if (::statfs(path.c_str(), &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC: // ext2, ext3 and ext4
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case MSDOS_SUPER_MAGIC: // FAT floppies and sticks
    case EXFAT_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

} // namespace

bool keeps_nanosecond_times(const std::string& path) {
    struct statfs fs {};
    if (::statfs(path.c_str(), &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
        return true;
    default:
        return false;
    }
}

namespace {

// The kind of a notice; its name follows the event in the queue.
DirNotice notice_of(const inotify_event& event) {
    DirNotice notice;
    notice.watch = event.wd;
    notice.directory = (event.mask & IN_ISDIR) != 0;
    if ((event.mask & (IN_CREATE | IN_MOVED_TO)) != 0) {
        notice.kind = DirNotice::Created;
    } else if ((event.mask & (IN_DELETE | IN_MOVED_FROM)) != 0) {
        notice.kind = DirNotice::Removed;
    } else {
        notice.kind = DirNotice::Gone; // deleted or moved itself, unmounted, or no longer watched
    }
    return notice;
}

} // namespace

int watch_dir(const std::string& path) {
    const int error = errno;
    const int queue = on_local_disk(path) ? notice_queue(true) : -1;
    if (queue < 0) {
        errno = error;
        return -1;
    }
    const int watch = ::inotify_add_watch(queue, path.c_str(),
                                          IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                              IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
    errno = error; // a directory that cannot be watched is still usable
    return watch;
}

void unwatch_dir(int watch) {
    const int queue = notice_queue(false);
    if (queue >= 0 && watch >= 0) {
        const int error = errno;
        ::inotify_rm_watch(queue, watch);
        errno = error;
    }
}

void close_notices() {
    if (queue_fd >= 0) {
        const int error = errno;
        ::close(queue_fd);
        queue_fd = -1;
        errno = error;
    }
}

bool take_notices(std::vector<DirNotice>* out) {
    const int queue = notice_queue(false);
    if (queue < 0)
        return true;
    const int error = errno;
    bool complete = true;
    alignas(inotify_event) char buffer[4096 + largest_notice];
    for (;;) {
        const ssize_t got = ::read(queue, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            complete = got == 0 || errno == EAGAIN || errno == EWOULDBLOCK;
            break;
        }
        size_t at = 0;
        while (at + sizeof(inotify_event) <= static_cast<size_t>(got)) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof event;
            at += sizeof event + event.len;
            if (at > static_cast<size_t>(got)) {
                complete = false; // the host hands out whole notices: never seen
                break;
            }
            if ((event.mask & IN_Q_OVERFLOW) != 0) {
                complete = false;
                continue;
            }
            DirNotice notice = notice_of(event);
            if (notice.kind != DirNotice::Gone)
                notice.name = std::string(name, ::strnlen(name, event.len));
            out->push_back(std::move(notice));
        }
        // The host hands out every notice that fits: one that left room for the largest
        // emptied the queue, and asking again would only hear that it is empty.
        if (!complete || sizeof buffer - static_cast<size_t>(got) >= largest_notice)
            break;
    }
    errno = error;
    return complete;
}

bool read_dir(const std::string& path, std::vector<DirItem>* out) {
    out->clear();
    return read_dir_each(path, [&](std::string& name, bool directory) {
        out->push_back({std::move(name), directory}); // one allocation a long name, not two
    });
}

bool read_dir_each(const std::string& path,
                   const std::function<void(std::string& name, bool directory)>& take) {
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr)
        return false;
    const int dir_fd = ::dirfd(dir);
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        bool directory = entry->d_type == DT_DIR;
        // Links and file systems without types need a look at what the name stands for.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            directory = ::fstatat(dir_fd, entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        take(name, directory);
        errno = 0;
    }
    const int error = errno;
    ::closedir(dir);
    errno = error;
    return error == 0;
}

bool usable_dir(const std::string& path) {
    Status st;
    return status(path, &st) && st.directory && ::access(path.c_str(), R_OK | X_OK) == 0;
}

std::string current_dir() {
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof buffer) == nullptr)
        return "/";
    return buffer;
}

std::string canonical(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return "";
    std::string out = resolved;
    std::free(resolved);
    return out;
}

int64_t now_ns() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

int64_t stamp_clock_ns() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace hostfs
