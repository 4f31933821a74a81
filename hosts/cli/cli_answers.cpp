// SPDX-License-Identifier: GPL-3.0-or-later
// The program's message boxes answered for a shell user, and reported as lines.
#include "hosts/cli/cli_answers.h"

#include <iostream>
#include <optional>
#include <string>

#include "hosts/cli/cli_report.h"
#include "resources/texts.h"

namespace {

// The questions the program asks, told apart the way a person tells them: by the box's icon
// and caption.
enum class Question {
    Overwrite,    // "Target file: ... exist. Overwrite?" (the one question with an icon)
    FormatChoice, // the file fits neither layout: go on and choose a format?
    Following,    // Single: "Is there any file following this file?"
    AddAnyway,    // Gold Finger: the check byte does not match, add the code anyway?
    Other,
};

Question question_kind(const std::string& caption, UINT style) {
    if ((style & MB_ICONMASK) == MB_ICONQUESTION) {
        return Question::Overwrite;
    }
    if (caption == CAPTION_FORMAT) {
        return Question::FormatChoice;
    }
    if (caption == CAPTION_USER_INPUT) {
        return Question::Following;
    }
    if (caption == CAPTION_ERROR) {
        return Question::AddAnyway;
    }
    return Question::Other;
}

// The caption of the box that shows Get Info's report, the one box that is a result.
bool is_information(const std::string& caption, UINT style) {
    return caption == CAPTION_INFORMATION && (style & MB_ICONMASK) == 0;
}

// The one failure that --name helps with: an output name whose base is longer than the 8
// characters a DOS name has ("Cannot create target file: superm~1A.078. ..."). Other refused
// names (an image with more pieces than letters) are not the source name's fault.
bool is_name_refusal(const std::string& caption, UINT style, const std::string& text) {
    if (caption != CAPTION_MESSAGE || (style & MB_ICONMASK) != MB_ICONEXCLAMATION) {
        return false;
    }
    const std::string lead = "Cannot create target file: ";
    const std::size_t end = text.find(". There's something wrong");
    if (text.rfind(lead, 0) != 0 || end == std::string::npos) {
        return false;
    }
    const std::string name = text.substr(lead.size(), end - lead.size());
    const std::size_t dot = name.rfind('.');
    const std::size_t base = dot == std::string::npos || dot == 0 ? name.size() : dot;
    return base > 8;
}

std::string label_of(const Job* job) {
    return job != nullptr ? job->label : std::string();
}

// Asks on the terminal; anything but an answer starting with y is No. Nothing when the
// terminal gave no answer at all (its end).
std::optional<bool> ask_terminal(const Job* job, const std::string& text) {
    progress_clear();
    std::cerr << "kestrova-cli: " << (job != nullptr ? job->label + ": " : std::string())
              << one_line(text) << " [y/n] " << std::flush;
    std::string line;
    if (!std::getline(std::cin, line)) {
        std::cerr << '\n';
        return std::nullopt;
    }
    return !line.empty() && (line[0] == 'y' || line[0] == 'Y');
}

struct Decision {
    bool yes = false;
    bool fails_job = false; // No leaves the operation undone
    bool declined = false;  // the No came from the user (typed, or -n)
    bool report = false;    // shown even without -v
    std::string hint;
};

// Yes or No from an option, else from the terminal, else No (which is reported).
Decision from_option(const CliRun& run, CliAnswer option, const Job* job, const std::string& text,
                     const std::string& hint_without) {
    Decision d;
    if (option == CliAnswer::Ask && run.stdin_terminal) {
        const std::optional<bool> typed = ask_terminal(job, text);
        d.yes = typed.value_or(false);
        d.declined = typed.has_value() && !d.yes;
        return d;
    }
    d.yes = option == CliAnswer::Yes;
    d.declined = option == CliAnswer::No;
    if (option == CliAnswer::Ask) {
        d.report = true;
        d.hint = hint_without;
    }
    return d;
}

Decision decide(const CliRun& run, Question kind, const Job* job, const std::string& text) {
    const CliOptions& request = run.options;
    const CliCommand& command = run.command();
    Decision d;
    switch (kind) {
    case Question::Overwrite:
        d = from_option(run, request.overwrite, job, text, "no terminal to ask; use -y or -n");
        // Declined, the job is skipped: nothing of it is written, and that is no failure.
        d.fails_job = !d.yes && !d.declined;
        d.report = d.report || !d.yes;
        break;
    case Question::FormatChoice:
        d.yes = command.format_answer != nullptr && (request.*command.format_answer).has_value();
        d.fails_job = !d.yes;
        d.report = !d.yes;
        if (!d.yes && command.format_hint != nullptr) {
            d.hint = command.format_hint;
        }
        break;
    case Question::Following:
        d = from_option(run, request.following, job, text, "use --following yes or --following no");
        break;
    case Question::AddAnyway:
        // -y takes a code whose check byte does not match, as a person may.
        d.yes = request.overwrite == CliAnswer::Yes;
        d.fails_job = !d.yes;
        d.report = !d.yes;
        break;
    case Question::Other:
        d.yes = false;
        d.fails_job = true;
        d.report = true;
        break;
    }
    return d;
}

} // namespace

int cli_message_box(CliRun& run, const char* text_in, const char* caption_in, UINT style) {
    const std::string text = text_in != nullptr ? text_in : "";
    const std::string caption = caption_in != nullptr ? caption_in : "";
    Job* job = current_job(run);
    const bool verbose = run.options.verbose;
    // gold check prints why a code was refused on standard output instead.
    const bool quiet_refusal = run.adding_code && run.command().code_refusals_are_results;
    if (job != nullptr) {
        job->started = true;
    }

    if ((style & MB_TYPEMASK) != MB_YESNO) {
        if (job != nullptr) {
            job->messages.push_back({caption, text, ""});
        }
        if (job != nullptr && is_information(caption, style)) {
            job->info_text = text;
            return IDOK;
        }
        if (job != nullptr && run.command().boxes_are_results) {
            return IDOK;
        }
        if (job != nullptr) {
            job->ok = false;
            job->write_failed = job->write_failed || caption == CAPTION_WRITING_ERROR;
        }
        if (!quiet_refusal) {
            std::string line = shown_message(caption, in_user_terms(run, job, text));
            if (run.command().name_hint && is_name_refusal(caption, style, text)) {
                line += " (use --name to give the outputs a shorter 8.3 base name)";
            }
            report_line(label_of(job), line);
        }
        return IDOK;
    }

    const Question kind = question_kind(caption, style);
    const Decision d = decide(run, kind, job, in_user_terms(run, job, text));
    const std::string answer = d.yes ? "yes" : "no";
    if (job != nullptr) {
        job->messages.push_back({caption, text, answer});
        if (d.fails_job) {
            job->ok = false;
        }
        if (kind == Question::Overwrite && d.declined) {
            job->skipped = true;
        }
    }
    if ((verbose || d.report) && !quiet_refusal) {
        std::string line = shown_message(caption, in_user_terms(run, job, text)) + " -> " + answer;
        if (!d.hint.empty()) {
            line += " (" + d.hint + ")";
        }
        report_line(label_of(job), line);
    }
    return d.yes ? IDYES : IDNO;
}
