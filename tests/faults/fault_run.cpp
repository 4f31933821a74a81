// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/faults/fault_run.h"

#include <cstdio>

#include "dialogs/shared_state.h"
#include "hosts/script/script_run.h"
#include "tests/support/line_watching_buffer.h"
#include "tests/support/text_lines.h"

namespace {

// Plays one scripted session of the program and reads results back out of its transcript.
// run_with_fault puts the caller's actions between an opening and a closing command, looks at each
// transcript line as it arrives, and fires the change at the first blue rectangle of the progress
// bar. The finished text is split into lines, which messages_of, last_status and progress_edges
// search afterwards. The live watcher and progress_edges share one test of what a drawn block is,
// so they cannot disagree.
bool is_block_drawn(const std::string& line) {
    int right = 0;
    char brush[8] = {};
    return std::sscanf(line.c_str(), "rect 200 5 70 %d 75 #%6s", &right, brush) == 2 &&
           std::string(brush) == "0000ff";
}

} // namespace

FaultRun run_with_fault(const std::filesystem::path& dir, const std::filesystem::path& other,
                        const std::string& actions, const std::function<void()>& change) {
    FaultRun run;
    // The target path is a global that outlives a session, so it is emptied here and again after
    // the run; otherwise one run could start with the path of another.
    g_target_path.clear();
    ScriptOptions options;
    options.draw = true;
    options.drives = {{'c', other.string()}, {'d', dir.string()}};
    options.start_dir = dir.string();
    std::string why;
    if (!prepare_drives(options, &why)) {
        run.result.error = why;
        return run;
    }
    // The change is made once, at the first block drawn.
    bool changed = false;
    LineWatchingBuffer watched([&](const std::string& line) {
        if (change && !changed && is_block_drawn(line)) {
            // Set before the call, so that a line written while the change runs cannot start it
            // again.
            changed = true;
            change();
        }
    });
    std::ostream transcript(&watched);
    run.result = run_session("menu 1050\n" + actions + "click 2\nmenu 1150\n", run_program, options,
                             transcript);
    run.result.transcript = watched.text();
    run.changed = changed;
    g_target_path.clear();
    run.lines = lines_of(run.result.transcript);
    return run;
}

std::vector<std::string> messages_of(const FaultRun& run) {
    std::vector<std::string> found;
    for (const std::string& line : run.lines) {
        const std::string answered_ok = " -> ok";
        if (line.rfind("box ", 0) == 0 && line.size() >= answered_ok.size() &&
            line.compare(line.size() - answered_ok.size(), answered_ok.size(), answered_ok) == 0) {
            // Drops the four characters of "box " and keeps the " -> ok" ending.
            found.push_back(line.substr(4));
        }
    }
    return found;
}

std::string last_status(const FaultRun& run, int control) {
    const std::string start = "text 200." + std::to_string(control) + " ";
    std::string last = "(unset)";
    for (const std::string& line : run.lines) {
        if (line.rfind(start, 0) == 0) {
            last = line.substr(start.size());
        }
    }
    return last;
}

std::vector<int> progress_edges(const FaultRun& run) {
    std::vector<int> edges;
    for (const std::string& line : run.lines) {
        int right = 0;
        if (is_block_drawn(line) && std::sscanf(line.c_str(), "rect 200 5 70 %d", &right) == 1) {
            edges.push_back(right);
        }
    }
    return edges;
}
