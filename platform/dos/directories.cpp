// SPDX-License-Identifier: GPL-3.0-or-later
// Current drive and current directory, each drive keeping its own as on DOS.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/dos.h"
#include "platform/dos/drive_state.h"
#include "platform/dos/host_fs.h"
#include "platform/dos/resolve.h"

namespace dos {

int chdir(const char* path) {
    DosPlace place;
    if (!dos_resolve(path, false, &place))
        return -1;
    // The current directory is shown as a listing, so a directory that cannot be listed
    // cannot be entered, as one that is missing cannot.
    const std::string host_dir = dos_host_dir(place);
    hostfs::Status st;
    if (!hostfs::status(host_dir, &st))
        return -1;
    if (!hostfs::usable_dir(host_dir)) {
        errno = EACCES;
        return -1;
    }
    // A drive letter names the drive whose directory changes; the current drive stays.
    drive_of(place.drive)->cwd = place.dirs;
    return 0;
}

int _chdrive(int drive) {
    if (drive < 1 || drive > 26 || !drive_make_current(static_cast<char>('a' + drive - 1))) {
        errno = ENOENT;
        return -1;
    }
    return 0;
}

int _getdrive() {
    const char current = drive_current();
    return current == 0 ? 0 : current - 'a' + 1;
}

char* _getdcwd(int drive, char* buffer, int max) {
    const char letter = drive == 0 ? drive_current() : static_cast<char>('a' + drive - 1);
    const Drive* found = (drive >= 0 && drive <= 26 && letter != 0) ? drive_of(letter) : nullptr;
    if (found == nullptr) {
        errno = EACCES;
        return nullptr;
    }
    if (max <= 0) {
        errno = EINVAL;
        return nullptr;
    }
    const std::string text = dos_dir_text(letter, found->cwd);
    if (text.size() + 1 > static_cast<size_t>(max)) {
        errno = ERANGE;
        return nullptr;
    }
    // As the run-time library does, no buffer asks for one of max bytes; the caller frees it.
    if (buffer == nullptr)
        buffer = static_cast<char*>(std::malloc(static_cast<size_t>(max)));
    if (buffer == nullptr) {
        errno = ENOMEM;
        return nullptr;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}

} // namespace dos
