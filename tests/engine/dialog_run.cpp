/*
 * Runs a test operation inside a scripted dialog and collects what happened. run_in_dialog places
 * the operation, the result and the watched directory in file-level variables, because the dialog
 * procedure receives no pointer of its own. WM_INITDIALOG then runs the operation to its end and
 * closes the dialog, while a Multi-GD command sent in the meantime adds a snapshot to the same
 * result. As this state is shared, runs must not nest or overlap.
 */
#include "tests/engine/dialog_run.h"

#include <algorithm>
#include <sstream>

#include "resources/ids.h"

namespace {

const std::function<void(HWND)>* g_operation = nullptr;
DialogRun* g_run = nullptr;
std::filesystem::path g_floppy;

BOOL ENGINE_TEST_DIALOG(HWND dialog, UINT message, WPARAM wparam, LPARAM /*lparam*/) {
    if (message == WM_INITDIALOG) {
        (*g_operation)(dialog);
        EndDialog(dialog, 0);
        return TRUE;
    }
    if (message == WM_COMMAND && wparam == static_cast<WPARAM>(CONVERT_MULTI_GD)) {
        MultiGdCall call;
        if (!g_floppy.empty()) {
            for (const auto& entry : std::filesystem::directory_iterator(g_floppy)) {
                call.floppy_files.emplace_back(entry.path().filename().string(), entry.file_size());
            }
        }
        // Directory iteration has no defined order, so the entries are sorted to make comparisons
        // stable.
        std::sort(call.floppy_files.begin(), call.floppy_files.end());
        char status[128] = {};
        GetDlgItemText(dialog, CONVERT_STATUS_1, status, sizeof status);
        call.status_1 = status;
        g_run->multi_gd_calls.push_back(call);
        return TRUE;
    }
    return FALSE;
}

} // namespace

DialogRun run_in_dialog(const std::filesystem::path& dir, std::string_view script,
                        const std::function<void(HWND)>& operation,
                        const DialogRunOptions& options) {
    DialogRun run;
    g_operation = &operation;
    g_run = &run;
    g_floppy = options.floppy;
    ScriptOptions script_options;
    script_options.draw = options.draw;
    script_options.drives = options.drives;
    script_options.start_dir = dir.string();
    run.result = script_run(
        script, [] { return DialogBox(1, DLG_CONVERT, 0, ENGINE_TEST_DIALOG); }, script_options);
    // Both pointers refer to objects that live no longer than this call, so they are cleared
    // before it returns.
    g_operation = nullptr;
    g_run = nullptr;
    return run;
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
