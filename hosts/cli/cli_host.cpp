// A run of kestrova-cli: the command line, the drives, the jobs, then the program itself with
// the simulated user, and the report.
#include "hosts/cli/cli_host.h"

#include <unistd.h>

#include <iostream>
#include <sstream>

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
#include "platform/canvas.h"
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
        report_line("", std::string("stopped: ") + error.why);
        finished = false;
    }
    host_serve_run(nullptr);
    progress_clear();
    return finished;
}

} // namespace

ExitStatus cli_host_main(int argc, char** argv) {
    cleanup_on_signals();
    CliRun run;
    if (const std::optional<ExitStatus> ended =
            parse_cli(argc, argv, cli_commands(), cli_command_groups(), &run.options)) {
        return *ended;
    }
    const CliCommand& command = run.command();
    if (command.run_alone != nullptr) {
        return command.run_alone(run);
    }
    if (command.prepare != nullptr && !command.prepare(run)) {
        return ExitStatus::Failure;
    }
    run.stdin_terminal = ::isatty(STDIN_FILENO) == 1;
    run.stderr_terminal = ::isatty(STDERR_FILENO) == 1;

    std::ostringstream problems;
    run_drives_setup(problems);
    std::cerr << problems.str();
    command.plan(run);
    return cli_run_jobs(run);
}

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
