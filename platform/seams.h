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
