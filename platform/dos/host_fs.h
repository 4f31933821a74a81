// SPDX-License-Identifier: GPL-3.0-or-later
// The host file system as the DOS services need it. Only host_dir.cpp, host_file.cpp and
// host_memory.cpp touch POSIX; this header stays free of POSIX names, which clash with the DOS
// ones of dos.h.
// Failures return false or -1 and leave the host's errno.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hostfs {

struct Status {
    bool directory = false;
    bool regular = false;
    bool owner_writable = false;
    int64_t size = 0;
    int64_t mtime_ns = 0;
    int64_t ctime_ns = 0; // the last change of the file or of what it is (its mode, its links)
    uint64_t inode = 0;
    uint64_t device = 0;
};

// Follows symbolic links.
bool status(const std::string& path, Status* out);

struct DirItem {
    std::string name;
    bool directory;
};
// Every entry but "." and "..", in the order the host gives them.
bool read_dir(const std::string& path, std::vector<DirItem>* out);
// The same entries handed to take one by one, for a caller that keeps them in a list of its
// own; take may move the name away.
bool read_dir_each(const std::string& path,
                   const std::function<void(std::string& name, bool directory)>& take);

// Change notices of watched directories, in the order the host queued them.
struct DirNotice {
    enum Kind { Created, Removed, Gone }; // Gone: the directory itself was removed or moved
    int watch = -1;
    Kind kind = Gone;
    std::string name; // the entry created or removed ("" for Gone)
    bool directory = false;
};
// Starts watching a directory for names created, removed or moved in it, and for its own
// removal or move; -1 when the host cannot watch it, or it lies on a file system where a
// change could go unnoticed (a network share, say). Two paths of one directory share a
// watch. A change is noticed before the call that made it returns, whoever made it.
int watch_dir(const std::string& path);
void unwatch_dir(int watch);
// Appends the notices queued since the last call. False when some were lost: any watched
// directory may then have changed.
bool take_notices(std::vector<DirNotice>* out);
// Closes the queue of notices, which the next watch opens again. Every watch should be gone
// first: closing a queue that still holds watches (as the end of the process does) has the
// host wait several milliseconds, up to some tens, for their removal.
void close_notices();

// A directory whose entries can be listed and opened.
bool usable_dir(const std::string& path);
std::string current_dir();
// The absolute path without symbolic links, ".." or doubled slashes; "" when it does not exist.
std::string canonical(const std::string& path);
// Wall clock in nanoseconds, the clock that stamps modification times.
int64_t now_ns();
// The wall clock as of its last tick: the kernel stamps each change on its own file systems
// with a time no earlier than this (the tick, or a finer time after it).
int64_t stamp_clock_ns();
// Whether path lies on a file system of this machine's kernel that stamps each change with
// that clock's time to the nanosecond, where it keeps times finer than seconds at all (the ext
// family keeps whole seconds where its inodes have no room for more; FAT and exFAT, which keep
// steps of 10 ms to 2 s, and file systems stamped elsewhere, a network share's say, are not).
bool keeps_nanosecond_times(const std::string& path);

enum class Access { read, write, read_write };
struct OpenRequest {
    Access access = Access::read;
    bool create = false;
    bool exclusive = false;
    bool truncate = false;
    bool append = false;
    bool read_only_file = false; // a created file gets no write permission
};
// A descriptor of a regular file, or -1 (EISDIR for a directory, EACCES for other kinds), and
// when out is given the file's status as opened (emptied, when the request truncates it).
// Never blocks on a FIFO or a device.
int open_file(const std::string& path, const OpenRequest& request, Status* out = nullptr);
int64_t read(int fd, void* buffer, uint64_t count);
int64_t write(int fd, const void* buffer, uint64_t count);
// whence: 0 start, 1 current, 2 end.
int64_t seek(int fd, int64_t offset, int whence);
int64_t position(int fd);
int64_t length(int fd);
// The status of an open file.
bool file_status(int fd, Status* out);
int close(int fd);
// What the file system of the file still takes, as an unprivileged user may fill it; -1 when
// the host cannot say. With reserve_first given, also whether blocks set aside before they are
// written (reserve_blocks) make the writing cheaper there: on ext4, whose delayed allocation
// otherwise books each 4 KiB block of a write on its own.
int64_t free_bytes(int fd, bool* reserve_first = nullptr);
// Has the file system set aside the blocks for count bytes at offset of the file, whose length
// stays as it is; false with the host's errno where it set aside none or only some.
bool reserve_blocks(int fd, int64_t offset, int64_t count);
// Gives back the blocks set aside past the end of the file.
void release_blocks_past_end(int fd);
// Has the host give every whole page of the buffer now, in one call, rather than one fault at
// a time on its first writes; nothing happens where the host cannot.
void fault_in_writable(void* bytes, size_t count);
// Waits until the device holds the file's data.
int sync(int fd);
// The path lies on a medium the kernel marks as removable (a USB stick, a card, a floppy).
bool on_removable_medium(const std::string& path);
// Reads a whole file that the program takes as input besides images (a drives file, a
// script): opened without blocking, and only a regular file of at most limit bytes. "" when it
// was read into text, else why not ("is a directory", "is not a regular file", "is larger than
// 4194304 bytes", or the host's error).
std::string read_small_file(const std::string& path, uint64_t limit, std::string* text);
// The same for a descriptor that is already open (standard input): any kind of file, but no
// more than limit bytes.
std::string read_small_stream(int fd, uint64_t limit, std::string* text);
// Removes a file; a directory gives EISDIR.
int remove_file(const std::string& path);

} // namespace hostfs
