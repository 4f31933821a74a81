// SPDX-License-Identifier: GPL-3.0-or-later
// Ends a run in the DOS layer: nothing that a run opened or learnt reaches the next one.
#include "platform/dos/dos_reset.h"

#include "platform/dos/dir_table.h"
#include "platform/dos/handles.h"
#include "platform/dos/held_files.h"
#include "platform/dos/host_faults.h"
#include "platform/dos/search.h"
#include "platform/seams.h"

int dos_reset() {
    streams_drop_all();
    const int open = handle_close_all();
    held_release_all();
    dos_forget_searches();
    dir_tables_forget();
    fault_disk(-1);
    fault_write_error(-1);
    fault_no_dir_watch(false);
    fault_clock_in_tick(false);
    fault_coarse_times(false);
    fault_reserve_everywhere(false);
    host_faults_clear();
    return open;
}
