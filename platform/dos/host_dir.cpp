// Directories, status and clocks of the host.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "platform/dos/host_fs.h"

namespace hostfs {

bool status(const std::string& path, Status* out) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    out->directory = S_ISDIR(st.st_mode);
    out->regular = S_ISREG(st.st_mode);
    out->owner_writable = (st.st_mode & S_IWUSR) != 0;
    out->size = static_cast<int64_t>(st.st_size);
    out->mtime_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    out->inode = static_cast<uint64_t>(st.st_ino);
    out->device = static_cast<uint64_t>(st.st_dev);
    return true;
}

bool read_dir(const std::string& path, std::vector<DirItem>* out) {
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr)
        return false;
    out->clear();
    const int dir_fd = ::dirfd(dir);
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        bool directory = entry->d_type == DT_DIR;
        // Links and file systems without types need a look at what the name stands for.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            directory = ::fstatat(dir_fd, entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        out->push_back({name, directory});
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

} // namespace hostfs
