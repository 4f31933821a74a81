// SPDX-License-Identifier: GPL-3.0-or-later
// A run of kestrova-cli: the command line, the drives, the jobs, then the program itself with
// the simulated user, and the report.
#include "hosts/cli/cli_host.h"

#include <unistd.h>

#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/cli/cli_commands.h"
#include "hosts/cli/cli_parse.h"
#include "hosts/cli/cli_plan.h"
#include "hosts/cli/cli_report.h"
#include "hosts/cli/cli_results.h"
#include "hosts/cli/cli_run.h"
#include "hosts/cli/host_functions.h"
#include "hosts/cli/job_staging.h"
#include "hosts/cli/presented_name.h"
#include "hosts/cli/run_drives.h"
#include "hosts/cli/signal_cleanup.h"
#include "hosts/cli/standard_output.h"
#include "platform/canvas.h"
#include "platform/host_services.h"
#include "platform/win16.h"

namespace {

// The program with the simulated user; false when it was stopped where the user could not
// lead it out.
bool run_program(CliRun& run) {
    host_serve_run(&run);
    bool finished = true;
    try {
        char command_line[] = "";
        WinMain(1, 0, command_line, SW_HIDE); // nobody looks at the main window
    } catch (const CliStuck& error) {
        progress_clear();
        run.error = std::string("stopped: ") + error.why;
        report_line("", run.error);
        finished = false;
    }
    host_serve_run(nullptr);
    progress_clear();
    // Nothing the program looks at again is left: the watches go now, while the run still has
    // its report to give, not at the exit, which would wait for them.
    dir_watches_end();
    dos_files_release();
    return finished;
}

// Whether --json was asked for, even on a command line that could not be parsed.
bool json_asked(int argc, char** argv) {
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--json") == 0) {
            return true;
        }
    }
    return false;
}

// The command a command line names in its first words ("gold apply"), nullptr when none.
const char* command_named(int argc, char** argv) {
    std::vector<std::string> words;
    for (int i = 1; i < argc && words.size() < 2; ++i) {
        if (argv[i][0] != '-') {
            words.push_back(argv[i]);
        }
    }
    for (const CliCommand& row : cli_commands()) {
        const std::string name = row.name;
        if ((!words.empty() && name == words[0]) ||
            (words.size() == 2 && name == words[0] + " " + words[1])) {
            return row.name;
        }
    }
    return nullptr;
}

ExitStatus run_host(int argc, char** argv) {
    CliRun run;
    std::string usage_why;
    if (const std::optional<ExitStatus> ended =
            parse_cli(argc, argv, cli_commands(), cli_command_groups(), &run.options, &usage_why)) {
        if (*ended == ExitStatus::Usage && json_asked(argc, argv)) {
            print_json_error(command_named(argc, argv), usage_why);
        }
        return *ended;
    }
    const CliCommand& command = run.command();
    if (command.run_alone != nullptr) {
        return command.run_alone(run);
    }
    if (command.prepare != nullptr && !command.prepare(run)) {
        if (run.options.json) {
            print_json(run);
        }
        return ExitStatus::Failure;
    }
    run.stdin_terminal = ::isatty(STDIN_FILENO) == 1;
    run.stderr_terminal = ::isatty(STDERR_FILENO) == 1;

    std::ostringstream problems;
    run_drives_setup(problems, run.options.drives);
    std::cerr << problems.str();
    command.plan(run);
    return cli_run_jobs(run);
}

} // namespace

ExitStatus cli_run_jobs(CliRun& run) {
    const CliCommand& command = run.command();
    progress_enable(run.stderr_terminal && !run.options.quiet && command.shows_progress);

    // Nobody sees the windows: drawing is only reported (the progress line reads the bar from
    // what is drawn), no pixels are painted.
    set_pixels_kept(false);
    const bool finished = run_program(run);
    // Jobs the program ended (or stopped) before: not done.
    for (; run.current < run.jobs.size(); ++run.current) {
        Job& job = run.jobs[run.current];
        if (job.runnable) {
            job.ok = false;
            report_line(job.label, "not done: the program ended before the command");
        } else {
            report_refusal(job);
        }
    }
    remove_stagings(run);
    remove_presentations();

    if (run.options.json) {
        print_json(run);
    }
    if (!run.options.quiet) {
        print_summary(run);
    }
    return finished ? run_status(run) : ExitStatus::Failure;
}

ExitStatus cli_host_main(int argc, char** argv) {
    cleanup_on_signals();
    standard_output_begin();
    const ExitStatus status = run_host(argc, argv);
    dir_watches_end(); // any that the report's own looks opened
    // Results that did not reach standard output are a failure, whatever the jobs did.
    const std::string lost = standard_output_end();
    if (!lost.empty()) {
        report_line("", "standard output: " + lost);
        return ExitStatus::Failure;
    }
    return status;
}
