// SPDX-License-Identifier: GPL-3.0-or-later
// OpenFile: creating, opening and testing a file, with its full DOS path in the OFSTRUCT.
#include <cerrno>
#include <cstring>

#include "platform/dos.h"
#include "platform/dos/handles.h"

// The DOS error code that OpenFile reports for a host errno.
static UINT dos_error_code(int error) {
    switch (error) {
    case ENOENT:
        return 2; // file not found
    case ENOTDIR:
    case ENAMETOOLONG:
        return 3; // path not found
    case EMFILE:
        return 4; // too many open files
    case EACCES:
    case EISDIR:
    case EPERM:
    case EFBIG:
        return 5; // access denied
    case EROFS:
        return 19; // write protected
    case EEXIST:
        return 80; // file exists
    default:
        return 31; // general failure
    }
}

static void copy_bounded(char* out, size_t size, const std::string& text) {
    const size_t count = text.size() < size ? text.size() : size - 1;
    std::memcpy(out, text.data(), count);
    out[count] = '\0';
}

HFILE OpenFile(LPCSTR name, OFSTRUCT* info, UINT style) {
    OFSTRUCT scratch{};
    if (info == nullptr)
        info = &scratch;
    info->cBytes = static_cast<BYTE>(sizeof(OFSTRUCT));
    info->nErrCode = 0;
    const bool floppy = name != nullptr && name[0] != '\0' && name[1] == ':' &&
                        (name[0] == 'a' || name[0] == 'A' || name[0] == 'b' || name[0] == 'B');
    info->fFixedDisk = floppy ? 0 : 1;

    DosOpen how;
    switch (style & 3) {
    case OF_WRITE:
        how.access = hostfs::Access::write;
        break;
    case OF_READWRITE:
        how.access = hostfs::Access::read_write;
        break;
    default:
        how.access = hostfs::Access::read;
        break;
    }
    if ((style & OF_CREATE) != 0) {
        how.access = hostfs::Access::read_write;
        how.create = true;
        how.truncate = true;
    }
    std::string full_path;
    const int handle = dos_open_file(name, how, &full_path);
    if (handle < 0) {
        info->nErrCode = dos_error_code(errno);
        copy_bounded(info->szPathName, sizeof info->szPathName, name != nullptr ? name : "");
        return HFILE_ERROR;
    }
    copy_bounded(info->szPathName, sizeof info->szPathName, full_path);
    // OF_EXIST only asks: the file is closed again and its number tells success.
    if ((style & OF_EXIST) != 0)
        handle_close(handle);
    return static_cast<HFILE>(handle);
}
