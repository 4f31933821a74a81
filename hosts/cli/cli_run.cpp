// A run of kestrova-cli: the command line, the drives, the jobs, then the program itself with
// the simulated user, and the report.
#include "hosts/cli/cli_run.h"

#include <unistd.h>

#include <iostream>
#include <sstream>

#include "hosts/cli/cli_plan.h"
#include "hosts/cli/cli_report.h"
#include "hosts/cli/cli_results.h"
#include "hosts/cli/cli_user.h"
#include "hosts/cli/info_identify.h"
#include "hosts/cli/presented_name.h"
#include "hosts/cli/run_drives.h"
#include "platform/canvas.h"
#include "platform/win16.h"

CliRun& cli_run() {
    static CliRun run;
    return run;
}

Job* cli_current_job() {
    CliRun& run = cli_run();
    return run.current < run.jobs.size() ? &run.jobs[run.current] : nullptr;
}

int cli_host_main(int argc, char** argv) {
    CliRun& run = cli_run();
    const int parsed = parse_cli(argc, argv, &run.request);
    if (parsed >= 0) {
        return parsed;
    }
    const CliRequest& request = run.request;
    if (!load_info_dat(run)) {
        return 1;
    }
    run.stdin_terminal = ::isatty(STDIN_FILENO) == 1;
    run.stderr_terminal = ::isatty(STDERR_FILENO) == 1;

    std::ostringstream problems;
    run_drives_setup(problems);
    std::cerr << problems.str();
    plan_jobs(run);
    progress_enable(
        run.stderr_terminal && !request.quiet &&
        (request.command == CliCommand::Convert || request.command == CliCommand::Copy));

    // Nobody sees the windows: drawing is only reported (the progress line reads the bar from
    // what is drawn), no pixels are painted.
    set_pixels_kept(false);
    bool stuck = false;
    try {
        char command_line[] = "";
        WinMain(1, 0, command_line, SW_HIDE); // nobody looks at the main window
    } catch (const CliStuck& error) {
        progress_clear();
        report_line("", std::string("stopped: ") + error.why);
        stuck = true;
    }
    progress_clear();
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
    remove_presentations();

    if (request.json) {
        print_json(run);
    }
    if (!request.quiet) {
        print_summary(run);
    }
    return stuck ? 1 : run_status(run);
}
