// SPDX-License-Identifier: GPL-3.0-or-later
// The user in the dialogs that the Convert dialog opens: the target path typed into Set Path,
// OK in Generate Multi-GD, the format the options chose, the Gold Finger codes; a dialog with
// nothing left to do gets Escape, then its close box.
#include "hosts/cli/cli_user_dialogs.h"

#include <optional>
#include <string>

#include "hosts/cli/cli_report.h"
#include "hosts/cli/cli_user_state.h"
#include "platform/input.h"
#include "platform/view.h"
#include "resources/ids.h"

namespace {

// Gold Finger: each code typed and added, then Crack (apply, when every code was taken) or
// Cancel.
void act_in_gold_dialog(CliRun& run, HWND dialog, UserState::DialogState& state) {
    Job* job = current_job(run);
    if (job == nullptr) {
        click(dialog, ID_CANCEL);
        return;
    }
    if (state.code < job->codes.size()) {
        const std::string& code = job->codes[state.code++];
        const HWND combo = control(dialog, GOLD_CODES);
        const std::size_t before = view_entries(combo).size();
        const std::size_t messages = job->messages.size();
        input_type(combo, code.c_str());
        run.adding_code = true;
        click(dialog, ID_OK);
        run.adding_code = false;
        CodeOutcome outcome{code, view_entries(combo).size() > before, ""};
        if (!outcome.added && job->messages.size() > messages) {
            const ShownMessage& shown = job->messages[messages];
            outcome.why = one_line(shown.text);
        }
        if (!outcome.added) {
            job->ok = false;
        }
        job->code_outcomes.push_back(outcome);
        return;
    }
    if (state.done == 1) {
        job->ok = false; // Crack did not end the dialog: the codes were not written
    }
    const bool all_added = job->ok;
    const bool cracks = run.command().cracks_codes;
    if (cracks && all_added && state.done == 0) {
        state.done = 1;
        click(dialog, GOLD_CRACK);
        return;
    }
    if (cracks && !all_added && state.done == 0) {
        report_line(job->label, "not changed: a code was refused");
    }
    state.done = 2;
    click(dialog, ID_CANCEL);
}

// The format the command's option chose, if it has one and it was given.
std::optional<ImageFormat> chosen_format(const CliRun& run) {
    const auto option = run.command().format_answer;
    return option != nullptr ? run.options.*option : std::nullopt;
}

} // namespace

void act_in_opened_dialog(CliRun& run, HWND dialog) {
    UserState& u = run.user;
    UserState::DialogState& state = u.dialogs[dialog];
    const std::optional<ImageFormat> format = chosen_format(run);
    const int id = view_id(dialog);
    if (id == DLG_GOLD_FINGER && state.done < 2) {
        act_in_gold_dialog(run, dialog, state);
        return;
    }
    if (state.done == 0 && id != DLG_GOLD_FINGER) {
        state.done = 1;
        switch (id) {
        case DLG_SET_PATH:
            input_type(control(dialog, PATH_EDIT), u.typing.c_str());
            click(dialog, ID_OK);
            return;
        case DLG_MULTI_GD:
            click(dialog, ID_OK);
            return;
        case DLG_TARGET_FORMAT:
            click(dialog, !format                         ? ID_CANCEL
                          : *format == ImageFormat::SfPro ? TARGET_SFPRO
                                                          : TARGET_MGD);
            return;
        case DLG_SOURCE_FORMAT:
            click(dialog, !format                         ? ID_CANCEL
                          : *format == ImageFormat::SfPro ? SOURCE_SFPRO
                                                          : SOURCE_MGD);
            return;
        default:
            break;
        }
    }
    if (!state.escaped) {
        state.escaped = true;
        input_key(dialog, Key::Escape);
        return;
    }
    if (!state.closed) {
        state.closed = true;
        input_close(dialog);
        return;
    }
    throw CliStuck{"a dialog of the program does not close"};
}
