// SPDX-License-Identifier: GPL-3.0-or-later
// A file's writes gathered into few large host writes that end on 256 KiB boundaries of the
// file. The page cache takes whole aligned blocks much faster than the 65000-byte and 32 KiB
// blocks the program writes. A write is gathered only while the disk has clear room for it, so
// the write that does not fit still meets the host itself and fails as it would ungathered.
#pragma once

#include <cstdint>

struct DosHandle;

// Takes the write of count bytes at offset at into what the handle has gathered, which then
// counts as written; false, with nothing taken, when the write is to go to the host now (it
// does not continue what is gathered and nothing is, or the disk may not have room for it).
bool gather_take(const DosHandle& handle, int64_t at, const void* bytes, uint64_t count);
// Writes out what the handle has gathered. False with errno when the host did not take all of
// it; the failure is also kept for gather_failure.
bool gather_flush(const DosHandle& handle);
// The same for every handle, before a call that looks at files by name.
void gather_flush_all();
// A gathered write that failed once written out, not yet reported: its errno, or 0. Reporting
// clears it.
int gather_failure(const DosHandle& handle);
// The handle is closed (after gather_flush): nothing of it is kept.
void gather_forget(const DosHandle& handle);
