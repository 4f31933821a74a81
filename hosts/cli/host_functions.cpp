// SPDX-License-Identifier: GPL-3.0-or-later
// platform/host.h for kestrova-cli: the headless hosts' fixed figures, message boxes
// and waits handed to the simulated user, the status lines and the progress bar turned into the
// progress line.
#include "hosts/cli/host_functions.h"

#include "engine/progress_bar.h"
#include "hosts/cli/cli_answers.h"
#include "hosts/cli/cli_report.h"
#include "hosts/cli/cli_user.h"
#include "hosts/headless_metrics.h"
#include "platform/host.h"
#include "platform/view.h"
#include "resources/ids.h"

namespace {

CliRun* served = nullptr;

// The run in progress; the program calls the host only while it runs.
CliRun& run() {
    if (served == nullptr) {
        throw CliStuck{"the program called its host outside a run"};
    }
    return *served;
}

bool in_convert_dialog(HWND hwnd) {
    return view_kind(hwnd) == WindowKind::Dialog && view_id(hwnd) == DLG_CONVERT;
}

} // namespace

void host_serve_run(CliRun* run) {
    served = run;
}

HostMetrics host_metrics() {
    return headless_metrics();
}

DialogBaseUnits host_dialog_base_units(const char* face, int16_t points) {
    return headless_dialog_base_units(face, points);
}

void host_changed(HWND hwnd, Change what) {
    if (what != Change::Text || view_kind(hwnd) != WindowKind::Static ||
        !in_convert_dialog(view_parent(hwnd))) {
        return;
    }
    if (view_id(hwnd) == CONVERT_STATUS_2) {
        progress_status(in_user_terms(run(), current_job(run()), view_text(hwnd)));
    } else if (view_id(hwnd) == CONVERT_STATUS_1 && cli_user_pressed(run())) {
        if (Job* job = current_job(run())) {
            job->started = true;
        }
    }
}

// Nobody types at the command line: a beep has no one to tell.
void host_beep() {}

void host_dialog_opened(HWND dialog) {
    cli_user_dialog_opened(run(), dialog);
}

void host_dialog_ended(HWND dialog, int result) {
    cli_user_dialog_ended(run(), dialog, result);
}

// The bar grows in blue from its left edge (red is the empty bar, drawn before anything is
// read).
void host_drawn(HWND window, const DrawOp& op) {
    if (op.kind != DrawOp::Rect || !in_convert_dialog(window) || op.left != PROGRESS_BAR_LEFT) {
        return;
    }
    if (op.brush == PROGRESS_BAR_DONE) {
        progress_percent((op.right - PROGRESS_BAR_LEFT) * 100 /
                         (PROGRESS_BAR_RIGHT - PROGRESS_BAR_LEFT));
    }
}

void host_cursor(CursorShape shape) {
    if (shape == CursorShape::Wait && cli_user_pressed(run())) {
        if (Job* job = current_job(run())) {
            job->started = true;
        }
    }
}

int host_message_box(HWND /*owner*/, const char* text, const char* caption, UINT style) {
    return cli_message_box(run(), text, caption, style);
}

void host_wait_for_input() {
    cli_user_act(run());
}
