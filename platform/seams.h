// SPDX-License-Identifier: GPL-3.0-or-later
// Test seams: faults that a script or a test can ask of the platform.
#pragma once

#include <cstdint>

#include "platform/win16.h"

// The next count GlobalAlloc calls fail.
void fault_alloc(int count);
// What GlobalCompact reports as the largest free block from now on.
void fault_compact(DWORD largest);
// From now on the disk takes only bytes more; later writes come back short. A negative
// count lifts the limit.
void fault_disk(int64_t bytes);
// The next host write takes only bytes more, then fails with an I/O error (once); a negative
// count lifts the fault.
void fault_write_error(int64_t bytes);
// From now on (true) directories are not watched for changes, as on a host that cannot watch
// them: a table is trusted by its directory's modification time alone. false watches again.
void fault_no_dir_watch(bool on);
// From now on (true) the file system's clock is taken to stay in the tick of each directory's
// last change, as when changes follow one another within a tick: a directory changed a moment
// ago is trusted by its time only once that moment is long past. false lets the clock run.
void fault_clock_in_tick(bool on);
// From now on (true) every directory is taken to lie on a file system whose times step more
// coarsely than its clock (FAT keeps steps of two seconds): a change made soon after another
// may leave the directory's time as it was. false asks the file system again.
void fault_coarse_times(bool on);
// From now on (true) the blocks of gathered writes are set aside before they are written on
// every file system that can, not only on those where that saves time. false asks the file
// system again.
void fault_reserve_everywhere(bool on);
// The next times opens of an existing file whose host name is host_name fail with error
// (EACCES, EIO, ...), as a file that exists but cannot be opened; negative times: every open.
// A times of 0 lifts the fault.
void fault_open_error(const char* host_name, int error, int times);
// From now on every host read returns at most most bytes, as network and FUSE file systems
// may; 0 makes reads whole again.
void fault_short_reads(uint64_t most);
// The next count closes of a file that was written report an I/O error (the file is closed
// all the same), as a network or USB medium does when the data could not be stored.
void fault_close_error(int count);
