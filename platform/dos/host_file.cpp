// SPDX-License-Identifier: GPL-3.0-or-later
// Open files of the host.
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/dos/host_fs.h"

namespace hostfs {

static int open_flags(const OpenRequest& request) {
    int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    switch (request.access) {
    case Access::read:
        flags |= O_RDONLY;
        break;
    case Access::write:
        flags |= O_WRONLY;
        break;
    case Access::read_write:
        flags |= O_RDWR;
        break;
    }
    if (request.create)
        flags |= O_CREAT;
    if (request.exclusive)
        flags |= O_EXCL;
    if (request.append)
        flags |= O_APPEND;
    return flags;
}

static void fill(const struct stat& st, Status* out) {
    out->directory = S_ISDIR(st.st_mode);
    out->regular = S_ISREG(st.st_mode);
    out->owner_writable = (st.st_mode & S_IWUSR) != 0;
    out->size = static_cast<int64_t>(st.st_size);
    out->mtime_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    out->ctime_ns = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    out->inode = static_cast<uint64_t>(st.st_ino);
    out->device = static_cast<uint64_t>(st.st_dev);
}

int open_file(const std::string& path, const OpenRequest& request, Status* out) {
    const mode_t mode = request.read_only_file ? 0444 : 0666;
    const int fd = ::open(path.c_str(), open_flags(request), mode);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
        ::close(fd);
        errno = error;
        return -1;
    }
    // Regular files ignore O_NONBLOCK; it was there only so that a FIFO could not hang us. The
    // flags are the ones just given: the host keeps only those a descriptor may change.
    ::fcntl(fd, F_SETFL, open_flags(request) & ~O_NONBLOCK);
    // Emptying waits until the name is known to be a regular file.
    const bool emptied = request.truncate && request.access != Access::read;
    if (emptied && ::ftruncate(fd, 0) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    if (out != nullptr) {
        fill(st, out);
        if (emptied)
            out->size = 0;
    }
    return fd;
}

int64_t read(int fd, void* buffer, uint64_t count) {
    return static_cast<int64_t>(::read(fd, buffer, count));
}

int64_t write(int fd, const void* buffer, uint64_t count) {
    return static_cast<int64_t>(::write(fd, buffer, count));
}

int64_t seek(int fd, int64_t offset, int whence) {
    const int host_whence = whence == 0 ? SEEK_SET : whence == 1 ? SEEK_CUR : SEEK_END;
    return static_cast<int64_t>(::lseek(fd, static_cast<off_t>(offset), host_whence));
}

int64_t position(int fd) {
    return static_cast<int64_t>(::lseek(fd, 0, SEEK_CUR));
}

bool file_status(int fd, Status* out) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    fill(st, out);
    return true;
}

bool status(const std::string& path, Status* out) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    fill(st, out);
    return true;
}

int64_t length(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return -1;
    return static_cast<int64_t>(st.st_size);
}

int close(int fd) {
    return ::close(fd);
}

int64_t free_bytes(int fd, bool* reserve_first) {
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0)
        return -1;
    if (reserve_first != nullptr)
        *reserve_first = static_cast<unsigned long>(fs.f_type) == EXT4_SUPER_MAGIC;
    // The fragment size where the file system gives one, as statvfs counts.
    const auto unit = static_cast<int64_t>(fs.f_frsize != 0 ? fs.f_frsize : fs.f_bsize);
    return static_cast<int64_t>(fs.f_bavail) * unit;
}

bool reserve_blocks(int fd, int64_t offset, int64_t count) {
    int result = 0;
    do {
        result = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(offset),
                             static_cast<off_t>(count));
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

void release_blocks_past_end(int fd) {
    // Cutting a file to its own length gives back what lies past it and keeps every byte.
    // A host that will not leaves them to the file's removal; the bytes are whole either way.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && ::ftruncate(fd, st.st_size) != 0)
        return;
}

int sync(int fd) {
    int result = 0;
    do {
        result = ::fsync(fd);
    } while (result != 0 && errno == EINTR);
    // A file system without a flush of its own has nothing more to store.
    return result != 0 && (errno == EINVAL || errno == EROFS) ? 0 : result;
}

// /sys/dev/block/MAJOR:MINOR is the device of the file system; a partition's "removable"
// mark sits with its parent disk.
bool on_removable_medium(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    const std::string device = "/sys/dev/block/" + std::to_string(major(st.st_dev)) + ":" +
                               std::to_string(minor(st.st_dev));
    for (const char* mark : {"/removable", "/../removable"}) {
        const int fd = ::open((device + mark).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        char c = '0';
        const ssize_t got = ::read(fd, &c, 1);
        ::close(fd);
        if (got == 1)
            return c == '1';
    }
    return false;
}

std::string read_small_stream(int fd, uint64_t limit, std::string* text) {
    text->clear();
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::strerror(errno);
        if (got == 0)
            return "";
        if (text->size() + static_cast<uint64_t>(got) > limit) {
            text->clear();
            return "is larger than " + std::to_string(limit) + " bytes";
        }
        text->append(chunk, static_cast<size_t>(got));
    }
}

std::string read_small_file(const std::string& path, uint64_t limit, std::string* text) {
    text->clear();
    // O_NONBLOCK: a FIFO or a device opens at once, and is then refused by its kind.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return std::strerror(errno);
    struct stat st {};
    std::string problem;
    if (::fstat(fd, &st) != 0)
        problem = std::strerror(errno);
    else if (S_ISDIR(st.st_mode))
        problem = "is a directory";
    else if (!S_ISREG(st.st_mode))
        problem = "is not a regular file";
    else if (static_cast<uint64_t>(st.st_size) > limit)
        problem = "is larger than " + std::to_string(limit) + " bytes";
    if (problem.empty()) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        problem = read_small_stream(fd, limit, text);
    }
    ::close(fd);
    return problem;
}

int remove_file(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return -1;
    }
    return ::unlink(path.c_str());
}

} // namespace hostfs
