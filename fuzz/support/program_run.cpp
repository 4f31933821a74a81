// SPDX-License-Identifier: GPL-3.0-or-later
// One run of the whole program with a script as its user, from the state it has at start.
#include "fuzz/support/program_run.h"

#include <ostream>
#include <string>

#include "dialogs/shared_state.h"
#include "fuzz/support/scratch_drives.h"
#include "hosts/script/script_run.h"
#include "tests/support/line_watching_buffer.h"

ScriptResult run_program_fresh(std::string_view script, const std::function<void()>& check) {
    g_target_path.clear();
    g_file_type_filter = 0;
    g_selected_file_name.clear();
    const ScriptOptions options = scratch_options();
    ScriptResult result;
    std::string why;
    if (!prepare_drives(options, &why)) {
        result.exit_code = 2;
        result.error = why;
        return result;
    }
    // check runs whenever a dialog has ended.
    LineWatchingBuffer watched([&](const std::string& line) {
        if (line.rfind("end ", 0) == 0) {
            check();
        }
    });
    std::ostream transcript(&watched);
    result = run_session(
        script,
        [&] {
            const int code = run_program();
            check();
            return code;
        },
        options, transcript);
    result.transcript = watched.text();
    return result;
}
