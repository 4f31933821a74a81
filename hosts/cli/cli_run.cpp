// SPDX-License-Identifier: GPL-3.0-or-later
// The run's questions about its jobs: which one is in progress, how the run ends.
#include "hosts/cli/cli_run.h"

#include <cctype>

#include "platform/ascii_case.h"

Job* current_job(CliRun& run) {
    return run.current < run.jobs.size() ? &run.jobs[run.current] : nullptr;
}

ExitStatus run_status(const CliRun& run) {
    // A job the user declined (an overwrite answered No) is skipped, not failed.
    for (const Job& job : run.jobs) {
        if (!job.ok) {
            return ExitStatus::Failure;
        }
    }
    return ExitStatus::Success;
}

namespace {

// The directory as a prefix of a path: "" for the working directory, else DIR/.
std::string prefix(const std::string& shown) {
    if (shown.empty() || shown == ".") {
        return "";
    }
    return shown.back() == '/' ? shown : shown + "/";
}

// The start of text at i is a path: not inside a word.
bool path_start(const std::string& text, std::size_t i) {
    return i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1]));
}

} // namespace

std::string in_user_terms(const CliRun& run, const Job* job, const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // A floppy target path names a directory of its own, not a drive given out.
        if (job != nullptr && !job->floppy_target.empty() && !job->target_path.empty() &&
            path_start(text, i) && text.size() - i >= job->target_path.size()) {
            bool same = true;
            for (std::size_t k = 0; k < job->target_path.size() && same; ++k) {
                same = ascii_lower(text[i + k]) == ascii_lower(job->target_path[k]);
            }
            if (same) {
                out += prefix(job->shown_out);
                i += job->target_path.size();
                continue;
            }
        }
        if (i + 2 < text.size() && text[i + 1] == ':' && text[i + 2] == '\\' &&
            path_start(text, i)) {
            const char letter = ascii_lower(text[i]);
            const auto shown = run.shown_drives.find(letter);
            if (shown != run.shown_drives.end()) {
                out += prefix(shown->second);
                i += 3;
                // The rest of the path in the host's separators.
                while (i < text.size() && text[i] != ' ' && text[i] != '\n') {
                    out.push_back(text[i] == '\\' ? '/' : text[i]);
                    ++i;
                }
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}
