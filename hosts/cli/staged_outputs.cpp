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

bool staging_begin(Staging& staging, const std::string& target_dir,
                   const std::function<bool(const std::string& dos_lower)>& may_write_over,
                   std::string* why) {
    if (staging.dir.empty()) {
        staging.target_dir = target_dir;
        std::string dir;
        std::string dos;
        {
            const SignalsHeld held; // made and registered, or neither
            if (!make_dir(target_dir, &dir, &dos)) {
                *why = std::string("cannot make a directory for the new outputs in the target: ") +
                       std::strerror(errno);
                return false;
            }
            staging.cleanup_slot = cleanup_register(dir);
        }
        staging.dir = dir;
        staging.dos_name = dos;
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
                staging.known[listed.host] = ascii_lowered(listed.dos);
            }
        }
    }
    staging_discard(staging);
    for (const auto& [host, dos] : staging.known) {
        hostfs::Status st;
        if (!may_write_over(dos) || !hostfs::status(host_child(target_dir, host), &st) ||
            !st.regular) {
            continue;
        }
        const std::string path = host_child(staging.dir, host);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            *why = "cannot stand in for " + host + ": " + std::strerror(errno);
            return false;
        }
        ::close(fd);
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
    for (const std::string& name : names_in(staging.dir)) {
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
                    ::rename(host_child(staging.target_dir, back).c_str(),
                             host_child(staging.dir, back).c_str());
                }
                staging_discard(staging);
                return false;
            }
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
            new_ones.push_back(name);
        }
        for (const std::string& name : new_ones) {
            moved->push_back(name);
            staging.known[name] = ascii_lowered(name);
        }
    }
    if (sync && !flush(staging.target_dir)) {
        *why =
            std::string("cannot flush the target directory to the device: ") + std::strerror(errno);
        ok = false;
    }
    // What is left are the stand-ins that were not written over.
    for (const auto& [name, stamp] : staging.stand_ins) {
        ::unlink(host_child(staging.dir, name).c_str());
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
        ::unlink(host_child(staging.dir, name).c_str());
    }
    staging.stand_ins.clear();
    staging.empty = true;
}

void staging_remove(Staging& staging) {
    if (staging.dir.empty()) {
        return;
    }
    staging_discard(staging);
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
