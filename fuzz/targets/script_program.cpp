// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program driven by a script, on scratch drives that hold a few small images. After
// any run every source is as it was, unless the run itself answered Yes to deleting or
// overwriting it, or Gold Finger wrote a code into it (only into the pieces of the image it
// was opened on, and only at the code's positions); the DOS layer's directory tables, kept
// up to date in place, name every entry as a fresh scan does; a program that returned by itself
// left nothing open.
#include <string>
#include <string_view>

#include "fuzz/support/dir_tables.h"
#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/program_run.h"
#include "fuzz/support/program_sources.h"
#include "fuzz/support/scratch_drives.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    restore_sources();
    settle_dirs(scratch_root());
    const ScriptResult run = run_program_fresh(script, [] {
        const std::string table = table_differs_from_scan(scratch_root());
        fuzz_check(table.empty(), "a directory table differs from a fresh scan: " + table);
    });
    const std::string changed = unexplained_source_change(run, script);
    fuzz_check(changed.empty(), "source lost: " + changed + "\n" + run.transcript);
    fuzz_check(!run.program_ended || run.left_open.empty(),
               "the program ended with " + run.left_open + " still open");
    fuzz_check(run.exit_code != 2 || !run.error.empty(), "a script error without its message");
    return 0;
}
