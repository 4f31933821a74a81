// SPDX-License-Identifier: GPL-3.0-or-later
// File services with DOS names: the KERNEL handle calls (_lopen and friends) and the C
// run-time library's DOS calls (in namespace dos, so they never meet the host's own open,
// write, remove or chdir). Names are DOS names: a drive letter and colon, '\' or '/' between
// directories, matched without regard to case, every host name reachable by its 8.3 name.
// Both sets hand out the same small handles, usable with either set of calls.
//
// Failures give -1 (HFILE_ERROR, or 0xFFFF for the UINT counts) and set errno to the host's
// value (EEXIST, ENOENT, EACCES, EISDIR, EFBIG, ENAMETOOLONG, EBADF, ENOSPC).
#pragma once

#include <cstdint>

#include "platform/win16.h"

using HFILE = int16_t;
inline constexpr HFILE HFILE_ERROR = -1;

// _lopen modes and OpenFile styles.
inline constexpr int OF_READ = 0x0000;
inline constexpr int OF_WRITE = 0x0001;
inline constexpr int OF_READWRITE = 0x0002;
inline constexpr int OF_CREATE = 0x1000;
inline constexpr int OF_EXIST = 0x4000;

struct OFSTRUCT {
    BYTE cBytes;
    BYTE fFixedDisk;
    UINT nErrCode;
    BYTE reserved[4];
    char szPathName[128];
};

// Opens an existing file; the mode's low bits choose read, write or both.
HFILE _lopen(LPCSTR name, int mode);
// Creates a file, or empties an existing one; attribute 0 is a normal file.
HFILE _lcreat(LPCSTR name, int attribute);
// Count read (0 at the end), or 0xFFFF on failure.
UINT _lread(HFILE file, void* buffer, UINT count);
// Count written (short when the disk is full), or 0xFFFF on failure.
UINT _lwrite(HFILE file, const void* buffer, UINT count);
// New position from the start, or -1. Origin 0 = start, 1 = current, 2 = end.
LONG _llseek(HFILE file, LONG offset, int origin);
HFILE _lclose(HFILE file);
// OF_CREATE creates or empties; OF_READ / OF_WRITE open an existing file; OF_EXIST tests.
// The full DOS path goes to szPathName.
HFILE OpenFile(LPCSTR name, OFSTRUCT* info, UINT style);

namespace dos {

inline constexpr int O_RDONLY = 0x0000;
inline constexpr int O_WRONLY = 0x0001;
inline constexpr int O_RDWR = 0x0002;
inline constexpr int O_APPEND = 0x0008;
inline constexpr int O_CREAT = 0x0100;
inline constexpr int O_TRUNC = 0x0200;
inline constexpr int O_EXCL = 0x0400;
inline constexpr int O_TEXT = 0x4000;
inline constexpr int O_BINARY = 0x8000;

// The C library's <sys/stat.h> has old macros of these two names, of the same values; they
// would hide the constants below in a source that includes it first.
#undef S_IWRITE
#undef S_IREAD
inline constexpr int S_IWRITE = 0x0080;
inline constexpr int S_IREAD = 0x0100;

// Attribute bits of a directory entry.
inline constexpr unsigned A_NORMAL = 0x00;
inline constexpr unsigned A_RDONLY = 0x01;
inline constexpr unsigned A_HIDDEN = 0x02;
inline constexpr unsigned A_SYSTEM = 0x04;
inline constexpr unsigned A_SUBDIR = 0x10;
inline constexpr unsigned A_ARCH = 0x20;

// A handle, or -1 with errno set (EEXIST for O_CREAT | O_EXCL on an existing name, whatever
// the case of its letters).
int open(const char* name, int flags, int permission = 0);
// Count written, or -1.
int write(int handle, const void* buffer, unsigned count);
// 1 when the position equals the length, 0 when not, -1 for a bad handle.
int eof(int handle);
// Length of an open file, or -1.
int32_t filelength(int handle);
// 0, or -1 with errno set.
int remove(const char* name);
int chdir(const char* path);
// 1 when both names lead to the same existing file, however they are written (case, "..",
// aliases, links); 0 when they do not, or when either names no existing file.
int same_file(const char* first, const char* second);

// Drives count from 1 = A. _chdrive gives 0, or -1 for a drive that does not exist.
int _chdrive(int drive);
int _getdrive();
// The current directory of a drive (0 = the current drive) as "C:\DIR\SUB", or nullptr with
// errno ERANGE when it does not fit in max characters with its terminator.
char* _getdcwd(int drive, char* buffer, int max);

struct find_t {
    uint32_t search; // the layer's search number; 0 when no search is open
    uint32_t next;   // index of the next entry to give
    BYTE attrib;
    uint32_t size;
    char name[13]; // the 8.3 name in upper case
};
// 0 with the first match in found, or non-zero when nothing matches. The attribute mask 0
// finds normal files (read-only and archive included); A_SUBDIR adds directories. Hidden names
// (starting with '.') are never found.
unsigned _dos_findfirst(const char* pattern, unsigned attributes, find_t* found);
unsigned _dos_findnext(find_t* found);

// A buffered output stream over an open handle.
struct FILE;
FILE* fdopen(int handle, const char* mode);
// Non-negative, or -1 when the stream has failed.
int fputs(const char* text, FILE* stream);
int fputc(int c, FILE* stream);
// Flushes and closes the stream and its handle; 0, or -1.
int fclose(FILE* stream);

} // namespace dos
