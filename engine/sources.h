// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and reading the source files of an operation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/frame.h"
#include "engine/source_file.h"
#include "platform/win16.h"

// False after the file-name message when a selected name is too long for the working names.
bool source_name_fits(HWND dialog, const char* name);
enum class SourceOpen { Kernel, RunTime }; // _lopen(OF_READ), or open(O_RDONLY | O_BINARY)
// The open source, or HFILE_ERROR after "Can't open source file: %s.".
HFILE open_source(HWND dialog, const char* name, SourceOpen how);
// The count pieces from first_name on, raising the piece character at piece_index (-1 for a
// file in one piece); the first is listed even when none was counted, as it is opened anyway.
std::vector<SourceFile> source_files(const std::string& first_name, int piece_index,
                                     uint16_t count);
// The data bytes that the sources hold after skipped header bytes of each.
uint32_t source_data(const std::vector<SourceFile>& sources, uint32_t skipped);
// False after "Can't read source file: %s." when a source gave other than the bytes its length
// promised after skipped header bytes: it shrank or grew while it was read.
bool source_read_whole(HWND dialog, const SourceFile& source, uint32_t skipped, uint32_t read);
// True once the source has reached its end.
bool source_at_end(HFILE source);
// One read of frame.read_size bytes into the transfer buffer: the count read, or -1 after
// "Can't read source file: %s.". A count of 0 means the source gives no more.
int32_t read_block(Frame& frame, HFILE source, const char* name);
