// SPDX-License-Identifier: GPL-3.0-or-later
// Kept staging directories: found or made in the user's cache, held with flock, emptied of what
// a run that was killed left there, and used only where a file made there and renamed into the
// target is the same file as one made in the target itself.
#include "hosts/cli/cached_staging.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/host_services.h"

namespace {

// More runs at once than this into targets on the cache's file system make their own.
constexpr int KEPT_DIRECTORIES = 64;

class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

  private:
    int fd_;
};

std::string cache_root() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.cache";
    }
    return "";
}

// What decides how a new file in a directory comes out, and where the directory lies.
struct DirFacts {
    unsigned dev_major = 0;
    unsigned dev_minor = 0;
    unsigned long long mount = 0;
    unsigned gid = 0;
    unsigned mode = 0;
    bool default_acl = false;
    unsigned new_file_project = 0; // the project quota id a file made in it takes
    std::string label;             // its security label, "" without one
};

bool facts_of(int fd, DirFacts* facts) {
    struct statx sx {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_MNT_ID, &sx) != 0 ||
        (sx.stx_mask & STATX_MNT_ID) == 0 || !S_ISDIR(sx.stx_mode)) {
        return false;
    }
    facts->dev_major = sx.stx_dev_major;
    facts->dev_minor = sx.stx_dev_minor;
    facts->mount = sx.stx_mnt_id;
    facts->gid = sx.stx_gid;
    facts->mode = sx.stx_mode;
    if (::fgetxattr(fd, "system.posix_acl_default", nullptr, 0) >= 0) {
        facts->default_acl = true;
    } else if (errno != ENODATA && errno != ENOTSUP) {
        return false;
    }
    struct fsxattr fsx {};
    if (::ioctl(fd, FS_IOC_FSGETXATTR, &fsx) == 0 && (fsx.fsx_xflags & FS_XFLAG_PROJINHERIT) != 0) {
        facts->new_file_project = fsx.fsx_projid;
    }
    char label[256];
    const ssize_t got = ::fgetxattr(fd, "security.selinux", label, sizeof label);
    if (got >= 0) {
        facts->label.assign(label, static_cast<std::size_t>(got));
    } else if (errno != ENODATA && errno != ENOTSUP) {
        return false;
    }
    return true;
}

bool same_place(const DirFacts& a, const DirFacts& b) {
    return a.dev_major == b.dev_major && a.dev_minor == b.dev_minor && a.mount == b.mount;
}

// A new file takes the run's own group there, and no permissions from the directory.
bool plain(const DirFacts& facts) {
    return (facts.mode & S_ISGID) == 0 && facts.gid == ::getegid() && !facts.default_acl;
}

bool files_alike(const DirFacts& target, const DirFacts& kept) {
    return same_place(target, kept) && plain(target) && plain(kept) &&
           target.new_file_project == kept.new_file_project && target.label == kept.label;
}

// A directory of the run's user, in which no one else may write, opened; made when missing.
int own_dir_at(int parent, const char* name) {
    int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && ::mkdirat(parent, name, 0700) == 0) {
        fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0) {
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Removes what a run that did not end by itself left; false when something there cannot be
// removed (a directory: not the run's, so the kept directory is left alone).
bool empty_out(int fd, const std::string& path) {
    std::vector<hostfs::DirItem> items;
    if (!hostfs::read_dir(path, &items)) {
        return false;
    }
    for (const hostfs::DirItem& item : items) {
        if (::unlinkat(fd, item.name.c_str(), 0) != 0) {
            return false;
        }
    }
    return true;
}

// The kept directory named name under parent (at path), held and empty, when no other run holds
// it.
int take_one(int parent, const char* name, const std::string& path) {
    Fd fd(own_dir_at(parent, name));
    if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        return -1;
    }
    // The run that held it may have removed it meanwhile (as a signal ends it).
    struct stat held {};
    struct stat named {};
    if (::fstat(fd.get(), &held) != 0 ||
        ::fstatat(parent, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || held.st_ino != named.st_ino ||
        held.st_dev != named.st_dev || !empty_out(fd.get(), path)) {
        return -1;
    }
    return fd.release();
}

} // namespace

bool take_cached_staging(const std::string& target_dir, CachedStaging* taken) {
    std::string root = cache_root();
    if (root.empty() || ::faccessat(AT_FDCWD, target_dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        return false;
    }
    const Fd target(::open(target_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DirFacts target_facts;
    if (target.get() < 0 || !facts_of(target.get(), &target_facts) || !plain(target_facts)) {
        return false;
    }
    // The cache itself is made when missing, as the desktop's programs do; nothing of the run's
    // is made in it for a target on another file system.
    if (::mkdir(root.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    const Fd cache(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    DirFacts cache_facts;
    if (cache.get() < 0 || !facts_of(cache.get(), &cache_facts) ||
        !same_place(target_facts, cache_facts)) {
        return false;
    }
    // The layer takes the directory by its real path, as it takes the target.
    root = hostfs::canonical(root);
    if (root.empty()) {
        return false;
    }
    // A target among the kept directories themselves is written into as any other.
    const std::string ours_path = root + "/kestrova";
    if (target_dir == ours_path || target_dir.rfind(ours_path + "/", 0) == 0) {
        return false;
    }
    const Fd ours(own_dir_at(cache.get(), "kestrova"));
    const Fd kept(ours.get() < 0 ? -1 : own_dir_at(ours.get(), "staging"));
    if (kept.get() < 0) {
        return false;
    }
    for (int n = 0; n < KEPT_DIRECTORIES; ++n) {
        const std::string name = std::to_string(n);
        const std::string path = ours_path + "/staging/" + name;
        Fd one(take_one(kept.get(), name.c_str(), path));
        if (one.get() < 0) {
            continue;
        }
        DirFacts facts;
        if (!facts_of(one.get(), &facts) || !files_alike(target_facts, facts)) {
            return false;
        }
        taken->dir = path;
        taken->lock_fd = one.release();
        return true;
    }
    return false;
}

void give_back_cached_staging(CachedStaging* taken) {
    if (taken->lock_fd >= 0) {
        ::close(taken->lock_fd);
    }
    *taken = CachedStaging{};
}
