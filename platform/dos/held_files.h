// SPDX-License-Identifier: GPL-3.0-or-later
// Descriptors of files the program read and closed, kept for its next open of the same file:
// the program opens an image several times over (to tell its layout, to measure it, to convert
// it), and a look at the name tells whether it still names the very file a kept descriptor
// reads, unchanged, for less than opening it again.
#pragma once

#include <string>

#include "platform/dos/host_fs.h"

// A descriptor opened for reading the regular file at host_path, as st describes it, that may
// be kept when its handle is closed; or, with keepable false, one that must not be.
void held_opened(int fd, const std::string& host_path, const hostfs::Status& st, bool keepable);
// At the close of a handle that only read: true when the descriptor is kept (not closed).
bool held_keep(int fd);
// A kept descriptor of the file that host_path names now, unchanged since it was opened (same
// file, length, times), at its start, and the file's status in st; -1 when there is none.
int held_take(const std::string& host_path, hostfs::Status* st);
// Closes the kept descriptor of host_path (the program removed or renamed it), or every one.
void held_release(const std::string& host_path);
void held_release_all();
