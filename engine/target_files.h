// SPDX-License-Identifier: GPL-3.0-or-later
// Creating, writing and closing the output files of an operation, and the length of a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/dos.h"
#include "platform/win16.h"

// Limits of the names and texts an operation handles: a working name of 20 characters and a
// full name of 100, each with its terminator, and texts of 99 characters. Longer names are
// refused with the file-name message rather than cut.
inline constexpr std::size_t WORKING_NAME_MAX = 19;
inline constexpr std::size_t FULL_NAME_MAX = 99;
inline constexpr std::size_t TEXT_MAX = 99;

// An output file as created: its handle (HFILE_ERROR once closed) and its full name, the
// target path followed by the bare name, as every message and status line names it.
struct Target {
    HFILE handle;
    std::string full;
};

// The longest full target name whose every text (status line with a source name of up to
// WORKING_NAME_MAX characters, write and open messages) stays within TEXT_MAX.
extern const std::size_t FULL_NAME_IN_TEXTS_MAX;

// What file_length gives for a file that exists but cannot be opened or measured.
inline constexpr int32_t LENGTH_UNREADABLE = -1;
// Length of the named file: 0 when no file has that name, LENGTH_UNREADABLE when one exists
// but cannot be opened or measured (no permission, an I/O error, 2 GiB or more).
int32_t file_length(const char* name);
// Creates target path + name, asking before overwriting. The handle is HFILE_ERROR after its
// message (or after the user declined) when no file was created.
Target create_target(HWND dialog, const std::string& target_path, const char* name);
// One _lwrite of count bytes; 0, or -1 after the disk-full message naming full_name.
int16_t write_chunk(HFILE target, const char* full_name, const BYTE* buffer, UINT count,
                    HWND dialog);
// The 512-byte copier header; 0, or -1 after its message naming name when the disk did not
// take all of it.
int16_t write_copier_header(int32_t remaining, HWND dialog, HFILE target, const char* name,
                            int16_t continuation, int16_t protected_marker);
// Closes a written output and marks it closed; false after the disk-full message when the
// close reports that the data could not be stored (a network or USB medium tells it then),
// which is a failed write like any other.
bool close_output(HWND dialog, Target& target);
// Closes an open handle and marks it closed, whatever the close reports.
void close_file(HFILE& file);
