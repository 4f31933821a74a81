// SPDX-License-Identifier: GPL-3.0-or-later
// The user in the main window and in the Convert dialog: open the dialog, then for each job get
// to its directory, filter, target path and entry, press its command; at the end Cancel and Exit.
#include "hosts/cli/cli_user.h"

#include <map>
#include <string>
#include <vector>

#include "hosts/cli/cli_plan.h"
#include "hosts/cli/cli_report.h"
#include "hosts/cli/cli_user_dialogs.h"
#include "hosts/cli/cli_user_state.h"
#include "hosts/cli/job_staging.h"
#include "hosts/cli/written_files.h"
#include "platform/ascii_case.h"
#include "platform/input.h"
#include "platform/view.h"
#include "resources/ids.h"

namespace {

// More steps than any job needs: past it the job has gone astray and is given up.
constexpr int STEPS_PER_JOB = 24;

int index_of(const std::vector<std::string>& entries, const std::string& text) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] == text) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void fail_job(Job& job, const std::string& why) {
    job.ok = false;
    report_line(job.label, why);
}

// The job ended: what it wrote, then the next one.
void finish_job(CliRun& run, Job& job) {
    UserState& u = run.user;
    progress_clear();
    if (job.runnable && !job.started) {
        fail_job(job, "the program did not take the command up (use --name to present the file "
                      "under another name)");
    }
    end_staged_job(run, job);
    if (job.runnable && run.options.json) {
        collect_written(u.before, &job);
    }
    if (run.command().finish != nullptr) {
        run.command().finish(run, job);
    }
    ++run.current;
    u.job_begun = false;
    u.steps = 0;
    u.pressed = false;
    u.refreshed = false;
}

// Selects entry index of the file list, then presses button.
void select_and_press(HWND dialog, int index, int button) {
    const HWND list = control(dialog, CONVERT_FILE_LIST);
    if (view_selection(list) != index) {
        input_select(list, index);
    }
    click(dialog, button);
}

// One step towards the job's command in the Convert dialog. False when the job needs no more
// steps (it is over).
bool step_in_convert_dialog(CliRun& run, HWND dialog, Job& job) {
    UserState& u = run.user;
    if (!job.runnable) {
        report_refusal(job);
        return false;
    }
    if (u.pressed) {
        return false;
    }
    if (!u.job_begun) {
        u.job_begun = true;
        if (!job.note.empty()) {
            report_line(job.label, job.note);
        }
        if (!begin_staged_job(run, job) || !assign_job_drives(run, job)) {
            return false;
        }
        if (run.options.json) {
            u.before = snapshot_watched(job);
        }
    }
    if (++u.steps > STEPS_PER_JOB) {
        fail_job(job, "the program did not get where the command needs it");
        return false;
    }
    const HWND list = control(dialog, CONVERT_FILE_LIST);
    const int filter = job.sf_filter ? CONVERT_SF_FILES : CONVERT_ALL_FILES;

    // The target path, typed into Set Path, unless the command asks for it itself.
    if (!job.target_path.empty() && job.button != CONVERT_COPY && u.typed_path != job.target_path) {
        u.typing = job.target_path;
        click(dialog, CONVERT_PATH);
        return true;
    }
    // The file-type filter.
    if (!view_checked(control(dialog, filter))) {
        click(dialog, filter);
        return true;
    }
    // The current drive and directory: the drive entry, then the root when the drive's own
    // current directory is elsewhere.
    if (!job.dos_dir.empty() &&
        !ascii_equal_ignoring_case(view_text(control(dialog, CONVERT_CURRENT_DIR)), job.dos_dir)) {
        const std::vector<std::string> entries = view_entries(list);
        const std::string shown = view_text(control(dialog, CONVERT_CURRENT_DIR));
        const bool on_drive = !shown.empty() && ascii_equal_ignoring_case(
                                                    shown.substr(0, 1), std::string(1, job.drive));
        const std::string wanted =
            on_drive ? std::string("[\\]") : std::string("[-") + job.drive + "-]";
        const int index = index_of(entries, wanted);
        if (index < 0) {
            click(dialog, filter); // a drive given out since the list was filled
            return true;
        }
        select_and_press(dialog, index, CONVERT_CONVERT);
        return true;
    }
    // The entry, then the command.
    u.typing = job.target_path;
    if (job.entry.empty()) {
        u.pressed = true;
        click(dialog, job.button);
        return true;
    }
    const int index = index_of(view_entries(list), job.entry);
    if (index < 0) {
        if (!u.refreshed) {
            u.refreshed = true;
            click(dialog, filter);
            return true;
        }
        fail_job(job, "the program does not list it (as " + job.entry + ")");
        job.runnable = false;
        return false;
    }
    u.pressed = true;
    select_and_press(dialog, index, job.button);
    return true;
}

void act_in_convert_dialog(CliRun& run, HWND dialog) {
    while (run.current < run.jobs.size()) {
        Job& job = run.jobs[run.current];
        if (step_in_convert_dialog(run, dialog, job)) {
            return;
        }
        finish_job(run, job);
    }
    click(dialog, ID_CANCEL);
}

void act_in_main_window(CliRun& run, HWND main) {
    UserState& u = run.user;
    if (!u.convert_opened) {
        u.convert_opened = true;
        input_menu(main, CMD_CONVERT);
        return;
    }
    if (!u.exit_picked) {
        u.exit_picked = true;
        // Jobs that never reached the Convert dialog did not run.
        while (run.current < run.jobs.size()) {
            Job& job = run.jobs[run.current];
            if (job.runnable) {
                fail_job(job, "the program closed its Convert dialog before the command");
            } else {
                report_refusal(job);
            }
            ++run.current;
        }
        input_menu(main, CMD_EXIT);
        return;
    }
    throw CliStuck{"the program does not end"};
}

} // namespace

void cli_user_act(CliRun& run) {
    const HWND front = view_front_window();
    if (front == 0) {
        throw CliStuck{"the program shows no window"};
    }
    if (front == view_main_window()) {
        act_in_main_window(run, front);
        return;
    }
    if (view_id(front) == DLG_CONVERT) {
        act_in_convert_dialog(run, front);
        return;
    }
    act_in_opened_dialog(run, front);
}

bool cli_user_pressed(const CliRun& run) {
    return run.user.pressed;
}

void cli_user_dialog_opened(CliRun& run, HWND dialog) {
    run.user.dialogs[dialog] = UserState::DialogState{};
    if (Job* job = current_job(run); job != nullptr && run.user.pressed) {
        job->started = true;
    }
}

void cli_user_dialog_ended(CliRun& run, HWND dialog, int result) {
    UserState& u = run.user;
    if (view_id(dialog) == DLG_SET_PATH && result == 1) {
        u.typed_path = u.typing;
    }
    u.dialogs.erase(dialog);
}
