// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-or-absent output through a staging directory whose files are renamed into place.
#include "patches/whole_files.h"

#include <cerrno>
#include <cstring>
#include <map>

#include <fcntl.h>
#include <unistd.h>

namespace patches {

namespace fs = std::filesystem;

namespace {

// Writes bytes to a new file at path, flushed to the device when sync; false with errno set.
bool write_file(const fs::path& path, const Bytes& bytes, bool sync) {
    // O_EXCL makes an existing name an error, so two outputs with the same path fail while staging
    // instead of one overwriting the other.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    std::size_t at = 0;
    while (at < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write of zero bytes sets no errno, so it is reported as a full disk rather than
            // tried for ever. The code is saved because close may change errno.
            const int saved = n < 0 ? errno : ENOSPC;
            ::close(fd);
            errno = saved;
            return false;
        }
        at += static_cast<std::size_t>(n);
    }
    if (sync && ::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return false;
    }
    return ::close(fd) == 0;
}

// Flushes the directory's entries, which a file's own fsync need not cover. Failures are ignored;
// an empty path means the working directory.
void sync_directory(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The staging directories, one per target directory, and what each holds.
class Stage {
  public:
    // Keeps a reference, so the hooks must outlive the stage.
    explicit Stage(const WriteHooks& hooks) : hooks_(hooks) {}
    ~Stage() { discard(); }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // The path in a staging directory beside target; empty with why when it cannot be made.
    fs::path place_for(const fs::path& target, std::string* why) {
        const fs::path dir = target.parent_path();
        auto found = dirs_.find(dir);
        if (found == dirs_.end()) {
            // Staging inside the target's own directory lets the later rename replace a name
            // instead of copying data. The process id and a count keep names apart: process 42
            // makes one ending in 42-0, then 42-1 for a second directory.
            const fs::path stage = dir / (".kestrova-" + std::to_string(::getpid()) + "-" +
                                          std::to_string(dirs_.size()));
            std::error_code ec;
            // Clears what an earlier process with the same id may have left, since an existing
            // directory counts as a failure below.
            fs::remove_all(stage, ec);
            if (!fs::create_directory(stage, ec)) {
                *why = ec ? ec.message() : "cannot make a directory there";
                return {};
            }
            if (hooks_.staged) {
                hooks_.staged(stage);
            }
            found = dirs_.emplace(dir, stage).first;
        }
        return found->second / target.filename();
    }

    // Runs from the destructor, so each way out of write_whole removes the staging directories,
    // including after success, when the files have already moved out.
    void discard() {
        for (const auto& [dir, stage] : dirs_) {
            std::error_code ec;
            fs::remove_all(stage, ec);
            if (hooks_.unstaged) {
                hooks_.unstaged(stage);
            }
        }
        dirs_.clear();
    }

  private:
    const WriteHooks& hooks_;
    std::map<fs::path, fs::path> dirs_;
};

} // namespace

Outcome<bool> write_whole(const std::vector<OutputFile>& files, const std::vector<fs::path>& gone,
                          const WriteHooks& hooks) {
    Stage stage(hooks);
    std::vector<fs::path> staged;
    for (const OutputFile& f : files) {
        std::string why;
        const fs::path at = stage.place_for(f.path, &why);
        if (at.empty()) {
            return Outcome<bool>::fail(f.path.string() + ": cannot be written: " + why);
        }
        // Cleared so that an old error is not blamed for this write.
        errno = 0;
        if (!write_file(at, f.bytes, hooks.sync)) {
            return Outcome<bool>::fail(f.path.string() + ": cannot be written: " +
                                       (errno ? std::strerror(errno) : "write failed"));
        }
        staged.push_back(at);
    }
    std::string failed;
    // Stops at the first rename that fails: files already renamed stay, and nothing in gone is
    // removed. Errors in removing gone are ignored.
    const auto put_in_place = [&] {
        for (std::size_t k = 0; k < files.size() && failed.empty(); ++k) {
            std::error_code ec;
            fs::rename(staged[k], files[k].path, ec);
            if (ec) {
                failed = files[k].path.string() + ": cannot be put in place: " + ec.message();
            }
        }
        if (failed.empty()) {
            for (const fs::path& g : gone) {
                std::error_code ec;
                fs::remove(g, ec);
            }
        }
    };
    if (hooks.held) {
        // The function refers to local variables here, so held must run it before returning, not
        // keep it for later.
        hooks.held(put_in_place);
    } else {
        put_in_place();
    }
    // Comes after the renames because it is the new names that have to reach the device.
    if (hooks.sync) {
        for (const OutputFile& f : files) {
            sync_directory(f.path.parent_path());
        }
    }
    if (!failed.empty()) {
        return Outcome<bool>::fail(failed);
    }
    return Outcome<bool>::ok(true);
}

} // namespace patches
