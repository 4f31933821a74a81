// SPDX-License-Identifier: GPL-3.0-or-later
// The table of open DOS handles: small numbers shared by the KERNEL calls and the run-time
// library's, each standing for a host descriptor.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dos/host_fs.h"

struct DosHandle {
    int fd = -1;
    bool readable = false;
    bool writable = false;
    bool append = false;
    // The file lies on a removable medium: its close waits until the device has the data.
    bool sync_on_close = false;
    // Where the descriptor stands: only this handle moves it, so this is exact and no call
    // needs to ask the host.
    int64_t position = 0;
    // The file's length as last seen. Another program may change the file, so this only
    // tells "not at the end yet" while position is below it; every answer that depends on
    // the exact length asks the host again (handle_length).
    int64_t length = 0;
    // The host file, so that two handles of one file are known for what they are.
    uint64_t device = 0;
    uint64_t inode = 0;
    // Writes may be gathered: no other handle has the file open.
    bool gather = true;
};

// The longest file a signed 32-bit length can give.
inline constexpr int64_t dos_file_limit = 0x7FFFFFFF;

// A new handle, or -1 with EMFILE when the table is full (the descriptor is then closed). A file
// that another handle has open is written by neither through gathered writes from now on.
int handle_add(const DosHandle& handle);
// The open handle, or nullptr with EBADF.
DosHandle* handle_get(int handle);
// Closes the handle's descriptor, first flushing a written file of a removable medium to the
// device; false with errno for a bad handle (EBADF) or when the host reports that the data
// could not be stored.
bool handle_close(int handle);
// Closes every handle; the number that were open.
int handle_close_all();
// The file's length from the host, gathered writes included, remembered; -1 with errno when
// the host cannot say.
int64_t handle_length(DosHandle& handle);

// Forgets every stream without writing what it holds; the handles stay open.
void streams_drop_all();

// Writes through the disk budget and the 2 GiB limit: the count written (short when either
// runs out, errno ENOSPC or EFBIG), or -1.
int64_t handle_write(DosHandle& handle, const void* buffer, uint64_t count);

// What a DOS name is opened for: the same as for a host name.
using DosOpen = hostfs::OpenRequest;

// Opens a file by its DOS name: a handle, or -1 with errno. full_path, when given, receives the
// file's full DOS path. An existing file keeps its host name whatever the case typed; a new
// file gets the name as typed.
int dos_open_file(const char* name, const DosOpen& how, std::string* full_path = nullptr);
