// SPDX-License-Identifier: GPL-3.0-or-later
// The platform's DOS header first: the host's <sys/stat.h>, which GoogleTest brings in, makes
// macros of names that it defines.
#include "tests/engine/operation_run.h"
#include "platform/dos.h"
#include "platform/dos/handles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "hosts/script/script_lexer.h"
#include "hosts/script/script_run.h"

#include "platform/seams.h"
#include "resources/ids.h"
#include "tests/support/line_watching_buffer.h"
#include "tests/support/text_lines.h"

namespace {

// What the dialog procedure needs; one run at a time.
struct Current {
    // These pointers borrow run_in_dialog's arguments and its local result. They are set before
    // the session starts and reset to null before that function returns.
    const std::function<void(HWND)>* body = nullptr;
    const RunSetup* setup = nullptr;
    OperationRun* run = nullptr;
};
// A global, because a dialog procedure is handed nothing but the window, the message and its two
// parameters.
Current current;

// Counts the handles from 0 to 299 that handle_get knows; a higher handle would go unnoticed.
int open_files() {
    int open = 0;
    for (int handle = 0; handle < 300; ++handle) {
        if (handle_get(handle) != nullptr) {
            ++open;
        }
    }
    return open;
}

BOOL operation_dialog(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_INITDIALOG) {
        fault_disk(current.setup->disk_left);
        fault_alloc(current.setup->fail_allocations);
        // Runs after the two faults are set, so a test's hook can still change them before the
        // body starts.
        if (current.setup->before) {
            current.setup->before();
        }
        (*current.body)(dialog);
        // Both faults are lifted before the dialog closes, so that they hit the body and not the
        // closing.
        fault_disk(-1);
        fault_alloc(0);
        // Ending the dialog while it is still being initialised makes DialogBox return without
        // waiting for a user.
        EndDialog(dialog, 0);
        return TRUE;
    }
    // The command is recorded, not carried out: the test later compares what the floppy directory,
    // the status line and the open handles looked like at this moment.
    if (message == WM_COMMAND && wparam == static_cast<WPARAM>(CONVERT_MULTI_GD)) {
        MultiGdCall call;
        // A directory_iterator on an empty path would throw, so a run without a floppy directory
        // records no files.
        if (!current.setup->floppy.empty()) {
            for (const auto& entry : std::filesystem::directory_iterator(current.setup->floppy)) {
                call.floppy_files.emplace_back(entry.path().filename().string(), entry.file_size());
            }
        }
        // Directory order is unspecified; sorting by name gives tests a list they can compare.
        std::sort(call.floppy_files.begin(), call.floppy_files.end());
        char status[128] = {};
        GetDlgItemText(dialog, CONVERT_STATUS_1, status, sizeof status);
        call.status_1 = status;
        // An absolute count, unlike open_after, which is taken relative to the handles open before
        // the run.
        call.open_files = open_files();
        current.run->multi_gd_calls.push_back(call);
        return TRUE;
    }
    return FALSE;
}

bool starts_with(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

} // namespace

OperationRun run_in_dialog(const std::filesystem::path& dir, const RunSetup& setup,
                           const std::function<void(HWND)>& body) {
    OperationRun run;
    current = Current{&body, &setup, &run};
    ScriptOptions options;
    options.draw = setup.draw;
    options.start_dir = dir.string();
    options.drives = setup.drives;
    const int open_before = open_files();
    std::string why;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
    // the run goes on after a failure here.
    EXPECT_TRUE(prepare_drives(options, &why)) << why;
    // The setup's hook runs once, at the first line that holds what it asks for.
    bool hooked = false;
    LineWatchingBuffer watched([&](const std::string& line) {
        // The flag is set before the hook is called, so a line printed by the hook itself cannot
        // start it again.
        if (!hooked && setup.hook && line.find(setup.hook_at) != std::string::npos) {
            hooked = true;
            setup.hook();
        }
    });
    std::ostream transcript(&watched);
    run.result = run_session(
        setup.script,
        [&] {
            DialogBox(1, DLG_CONVERT, 0, operation_dialog);
            // Taken once DialogBox has returned. If the session ends before this point, open_after
            // keeps its -1 and expect_clean_frame fails.
            run.open_after = open_files() - open_before;
            return 0;
        },
        options, transcript);
    run.result.transcript = watched.text();
    // Lifted again in case the session ended before the dialog procedure did so; a fault left
    // behind would hit the next run.
    fault_disk(-1);
    fault_alloc(0);
    // The pointers would dangle once this function returns.
    current = Current{};
    run.lines = lines_of(run.result.transcript);
    EXPECT_EQ(run.result.error, "");
    return run;
}

OperationRun run_operation(Operation operation, const std::string& name,
                           const std::filesystem::path& dir, const RunSetup& setup) {
    return run_in_dialog(dir, setup,
                         [&](HWND dialog) { operation(dialog, name.c_str(), setup.target_path); });
}

std::vector<std::string> lines_starting(const std::string& transcript, std::string_view prefix) {
    std::vector<std::string> found;
    std::istringstream in(transcript);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(prefix)) {
            found.push_back(line);
        }
    }
    return found;
}

std::vector<std::string> boxes(const OperationRun& run) {
    std::vector<std::string> found;
    for (const std::string& line : run.lines) {
        if (starts_with(line, "box ")) {
            found.push_back(line.substr(4));
        }
    }
    return found;
}

std::vector<std::string> cursor_lines(const OperationRun& run) {
    std::vector<std::string> found;
    for (const std::string& line : run.lines) {
        if (starts_with(line, "cursor ")) {
            found.push_back(line);
        }
    }
    return found;
}

std::vector<std::string> status_texts(const OperationRun& run, int control) {
    // The space at the end closes the number, so that asking for control 11 does not match the
    // lines of control 117.
    const std::string start = "text 200." + std::to_string(control) + " ";
    std::vector<std::string> texts;
    for (const std::string& line : run.lines) {
        if (starts_with(line, start)) {
            texts.push_back(line.substr(start.size()));
        }
    }
    return texts;
}

std::string last_status(const OperationRun& run, int control) {
    const std::vector<std::string> texts = status_texts(run, control);
    return texts.empty() ? "(unset)" : texts.back();
}

// Collects the third coordinate of rectangles whose brush is 0000ff: "rect 200 0 0 225 20 #0000ff"
// adds 225. A line that does not yield all five values is skipped.
std::vector<int> progress_edges(const OperationRun& run) {
    std::vector<int> edges;
    for (const std::string& line : run.lines) {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        char brush[8] = {};
        if (std::sscanf(line.c_str(), "rect 200 %d %d %d %d #%6s", &left, &top, &right, &bottom,
                        brush) == 5 &&
            std::string(brush) == "0000ff") {
            edges.push_back(right);
        }
    }
    return edges;
}

void expect_clean_frame(const OperationRun& run) {
    const std::vector<std::string> cursors = cursor_lines(run);
    // An operation refused early may never touch the cursor, which is accepted too.
    if (!cursors.empty()) {
        EXPECT_EQ(cursors.back(), "cursor arrow");
    }
    for (const int control : {CONVERT_STATUS_1, CONVERT_STATUS_2}) {
        const std::string status = last_status(run, control);
        // The texts keep the transcript's quotes, so a cleared status line is two quote
        // characters, not an empty string.
        EXPECT_TRUE(status == "\"\"" || status == "(unset)") << control << ": " << status;
    }
    EXPECT_EQ(run.open_after, 0);
    EXPECT_TRUE(run.result.program_ended);
}

std::string quoted(const std::string& text) {
    return quote_text(text);
}

std::string ok_box(const std::string& text, const std::string& caption, const std::string& style) {
    return quoted(text) + " " + quoted(caption) + " " + style + " -> ok";
}

// Runs a small program with dir as its start directory and lets it ask for the name, since the DOS
// name is known only inside a session.
std::string dos_dir_of(const std::filesystem::path& dir) {
    std::string found;
    ScriptOptions options;
    options.start_dir = dir.string();
    script_run(
        "",
        [&] {
            char buffer[144];
            // Drive 0 stands for the current drive.
            if (dos::_getdcwd(0, buffer, sizeof buffer) != nullptr) {
                found = buffer;
            }
            return 0;
        },
        options);
    // A root directory already ends in a backslash and must not get a second one; a failed query
    // stays empty.
    if (!found.empty() && found.back() != '\\') {
        found += '\\';
    }
    return found;
}
