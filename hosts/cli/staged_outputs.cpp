// SPDX-License-Identifier: GPL-3.0-or-later
// The run's staging directories: stand-ins made, what a job wrote renamed into place or thrown
// away, and files flushed to their device.
#include "hosts/cli/staged_outputs.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "hosts/cli/signal_cleanup.h"
#include "platform/ascii_case.h"
#include "platform/host_services.h"

namespace {

bool stamp_of(const std::string& path, FileStamp* stamp) {
    hostfs::Status st;
    if (!hostfs::status(path, &st) || !st.regular) {
        return false;
    }
    *stamp = FileStamp{st.size, st.mtime_ns, st.inode};
    return true;
}

bool same(const FileStamp& a, const FileStamp& b) {
    return a.size == b.size && a.mtime_ns == b.mtime_ns && a.inode == b.inode;
}

std::string base_of(const std::string& dos_lower) {
    const std::size_t dot = dos_lower.rfind('.');
    return dot == std::string::npos || dot == 0 ? dos_lower : dos_lower.substr(0, dot);
}

bool near(const std::string& base, const std::string& entry) {
    if (base == entry) {
        return true;
    }
    if (base.size() + 1 == entry.size() && entry.compare(0, base.size(), base) == 0) {
        return true;
    }
    return base.size() == entry.size() + 1 && base.compare(0, entry.size(), entry) == 0;
}

bool starts_with(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The host names of the target's files that the job may write over. Only the names that can be
// near the job's base are looked at: that base less its last character, exactly, and every name
// that starts with the base itself.
std::vector<std::string> written_over(const Staging& staging, const WriteOver& over) {
    std::vector<std::string> hosts;
    const auto take = [&](const std::string& prefix) {
        for (auto it = staging.known.lower_bound(prefix);
             it != staging.known.end() && starts_with(it->first, prefix); ++it) {
            if (over.kind == WriteOver::Every || near(base_of(it->first), over.base)) {
                hosts.push_back(it->second);
            }
        }
    };
    if (over.kind == WriteOver::Every || (over.kind == WriteOver::Near && over.base.empty())) {
        take("");
    } else if (over.kind == WriteOver::Near) {
        const std::string shorter = over.base.substr(0, over.base.size() - 1);
        const auto exact = staging.known.equal_range(shorter);
        for (auto it = exact.first; it != exact.second; ++it) {
            hosts.push_back(it->second);
        }
        take(shorter + ".");
        take(over.base);
    }
    return hosts;
}

// Remembers a file that is now in the target, once.
void remember_known(Staging& staging, const std::string& host, const std::string& dos_lower) {
    const auto same_name = staging.known.equal_range(dos_lower);
    for (auto it = same_name.first; it != same_name.second; ++it) {
        if (it->second == host) {
            return;
        }
    }
    staging.known.emplace(dos_lower, host);
}

// A file renamed from one directory into another, told to the layer's tables of both.
void moved_in_table(const std::string& from_dir, const std::string& to_dir,
                    const std::string& name) {
    dos_host_removed(from_dir, name);
    dos_host_added(to_dir, name);
}

void remove_staged(const Staging& staging, const std::string& name) {
    if (::unlink(host_child(staging.dir, name).c_str()) == 0) {
        dos_host_removed(staging.dir, name);
    }
}

std::vector<std::string> names_in(const std::string& dir) {
    std::vector<std::string> names;
    std::vector<hostfs::DirItem> items;
    if (hostfs::read_dir(dir, &items)) {
        for (const hostfs::DirItem& item : items) {
            if (!item.directory) {
                names.push_back(item.name);
            }
        }
    }
    return names;
}

// Flushes a file or a directory to its device.
bool flush(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A name that is an 8.3 name of its own, so that a target path can name the directory (a
// floppy target is reached through its path, not a drive letter of its own).
bool make_dir(const std::string& target_dir, std::string* dir, std::string* dos) {
    const unsigned pid = static_cast<unsigned>(::getpid());
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        char name[16];
        std::snprintf(name, sizeof name, "~KC%05u", (pid + attempt * 7919u) % 100000u);
        const std::string path = host_child(target_dir, name);
        if (::mkdir(path.c_str(), 0700) == 0) {
            *dir = path;
            *dos = name;
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

} // namespace

bool staging_begin(Staging& staging, const std::string& target_dir, const WriteOver& over,
                   StagingPlace place, std::string* why) {
    if (staging.dir.empty()) {
        staging.target_dir = target_dir;
        std::string dir;
        std::string dos;
        {
            const SignalsHeld held; // made and registered, or neither
            if (place == StagingPlace::Anywhere &&
                take_cached_staging(target_dir, &staging.cached)) {
                dir = staging.cached.dir;
            } else if (!make_dir(target_dir, &dir, &dos)) {
                *why = std::string("cannot make a directory for the new outputs in the target: ") +
                       std::strerror(errno);
                return false;
            }
            staging.cleanup_slot = cleanup_register(dir);
        }
        staging.dir = dir;
        staging.dos_name = dos;
        // Only the program and this run change it, and the run tells the layer each change it
        // makes: the layer's table of it lists what a job wrote without reading it again.
        dos_host_owns_dir(dir, true);
        staging.removable = on_removable_medium(target_dir);
        // The target's files are listed once; the run then adds what it moves there. A file
        // that another program puts there meanwhile is never written over (staging_commit).
        std::vector<ListedName> listing;
        if (!dos_listing(target_dir, &listing)) {
            *why = std::string("cannot read the target directory: ") + std::strerror(errno);
            return false;
        }
        for (const ListedName& listed : listing) {
            if (!listed.directory) {
                remember_known(staging, listed.host, ascii_lowered(listed.dos));
            }
        }
    }
    staging_discard(staging);
    for (const std::string& host : written_over(staging, over)) {
        hostfs::Status st;
        if (!hostfs::status(host_child(target_dir, host), &st) || !st.regular) {
            continue;
        }
        const std::string path = host_child(staging.dir, host);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            *why = "cannot stand in for " + host + ": " + std::strerror(errno);
            return false;
        }
        ::close(fd);
        dos_host_added(staging.dir, host);
        FileStamp stamp;
        if (stamp_of(path, &stamp)) {
            staging.stand_ins[host] = stamp;
        }
    }
    staging.empty = false; // the job writes into it from now on
    return true;
}

std::vector<std::string> staging_written(const Staging& staging) {
    std::vector<std::string> written;
    if (staging.dir.empty()) {
        return written;
    }
    // What the program made there is what the layer's table of the directory lists: it follows
    // the program's own changes and those the run tells it, and reads the directory again when
    // its time moved otherwise, so the directory is not read once more for every job.
    std::vector<ListedName> listing;
    if (!dos_listing(staging.dir, &listing)) {
        return written;
    }
    for (const ListedName& listed : listing) {
        if (listed.directory) {
            continue;
        }
        const std::string& name = listed.host;
        const auto stand_in = staging.stand_ins.find(name);
        FileStamp now;
        if (stand_in != staging.stand_ins.end() && stamp_of(host_child(staging.dir, name), &now) &&
            same(now, stand_in->second)) {
            continue;
        }
        written.push_back(name);
    }
    return written;
}

bool staging_commit(Staging& staging, bool sync, std::vector<std::string>* moved,
                    std::string* why) {
    const std::vector<std::string> written = staging_written(staging);
    bool ok = true;
    if (sync) {
        for (const std::string& name : written) {
            ok = flush(host_child(staging.dir, name)) && ok;
        }
    }
    if (!ok) {
        *why = std::string("cannot flush the outputs to the device: ") + std::strerror(errno);
        staging_discard(staging);
        return false;
    }
    {
        // The job's outputs go in together: no signal cuts the renames in two, and when a new
        // output's name was taken meanwhile, the ones moved already go back.
        const SignalsHeld held;
        std::vector<std::string> new_ones;
        for (const std::string& name : written) {
            if (staging.stand_ins.count(name) > 0) {
                continue;
            }
            const std::string from = host_child(staging.dir, name);
            const std::string to = host_child(staging.target_dir, name);
            if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
                *why = errno == EEXIST
                           ? "another program made " + name +
                                 " in the target meanwhile; nothing was moved"
                           : "cannot move " + name + " into place: " + std::strerror(errno);
                for (const std::string& back : new_ones) {
                    if (::rename(host_child(staging.target_dir, back).c_str(),
                                 host_child(staging.dir, back).c_str()) == 0) {
                        moved_in_table(staging.target_dir, staging.dir, back);
                    }
                }
                staging_discard(staging);
                return false;
            }
            moved_in_table(staging.dir, staging.target_dir, name);
            new_ones.push_back(name);
        }
        for (const std::string& name : written) {
            if (staging.stand_ins.count(name) == 0) {
                continue;
            }
            if (::rename(host_child(staging.dir, name).c_str(),
                         host_child(staging.target_dir, name).c_str()) != 0) {
                *why = "cannot move " + name + " into place: " + std::strerror(errno);
                ok = false;
                continue;
            }
            moved_in_table(staging.dir, staging.target_dir, name);
            new_ones.push_back(name);
        }
        for (const std::string& name : new_ones) {
            moved->push_back(name);
            remember_known(staging, name, ascii_lowered(name));
        }
    }
    if (sync && !flush(staging.target_dir)) {
        *why =
            std::string("cannot flush the target directory to the device: ") + std::strerror(errno);
        ok = false;
    }
    // What is left are the stand-ins that were not written over.
    for (const auto& [name, stamp] : staging.stand_ins) {
        remove_staged(staging, name);
    }
    staging.stand_ins.clear();
    staging.empty = ok;
    if (!ok) {
        staging_discard(staging);
    }
    return ok;
}

void staging_discard(Staging& staging) {
    if (staging.dir.empty() || staging.empty) {
        staging.stand_ins.clear();
        return;
    }
    for (const std::string& name : names_in(staging.dir)) {
        remove_staged(staging, name);
    }
    staging.stand_ins.clear();
    staging.empty = true;
}

void staging_remove(Staging& staging) {
    if (staging.dir.empty()) {
        return;
    }
    staging_discard(staging);
    dos_host_owns_dir(staging.dir, false);
    if (staging.cached.lock_fd >= 0) {
        // Kept for the next run: removing it would free its block, and wait for the device on a
        // file system that discards freed blocks at once.
        cleanup_forget(staging.cleanup_slot);
        give_back_cached_staging(&staging.cached);
        staging = Staging{};
        return;
    }
    ::rmdir(staging.dir.c_str());
    cleanup_forget(staging.cleanup_slot);
    staging = Staging{};
}

bool on_removable_medium(const std::string& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) {
        return false;
    }
    const std::string device = "/sys/dev/block/" + std::to_string(major(st.st_dev)) + ":" +
                               std::to_string(minor(st.st_dev));
    // A partition says it through the disk it is on.
    for (const char* where : {"/removable", "/../removable"}) {
        std::ifstream flag(device + where);
        int value = 0;
        if (flag >> value) {
            return value == 1;
        }
    }
    return false;
}
