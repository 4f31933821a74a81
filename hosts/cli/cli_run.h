// SPDX-License-Identifier: GPL-3.0-or-later
// The state of one kestrova-cli run: its options, its jobs and the one in progress, what the
// simulated user remembers. Passed to whatever needs it; the run lives in cli_host.cpp.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hosts/cli/cli_command.h"
#include "hosts/cli/cli_job.h"
#include "hosts/cli/cli_options.h"
#include "hosts/cli/cli_user_state.h"
#include "hosts/cli/exit_status.h"
#include "hosts/cli/staged_outputs.h"
#include "romid/dat.h"

struct CliRun {
    CliOptions options;
    std::vector<Job> jobs;
    std::size_t current = 0; // index of the job in progress
    bool stdin_terminal = false;
    bool stderr_terminal = false;
    bool adding_code = false;      // the user is adding a Gold Finger code
    std::optional<romid::Dat> dat; // info --dat, read once before the first FILE
    bool info_printed = false;     // some FILE's info is on standard output already
    std::string error; // why the run ended before its jobs or stopped in one, "" when it did not
    UserState user;
    // The staging directory of each target directory (by canonical host path).
    std::map<std::string, Staging> stagings;
    // The directory the user knows each drive letter given out by the run as, for messages.
    std::map<char, std::string> shown_drives;

    // The row of the command given.
    const CliCommand& command() const { return *options.command; }
};

// The job in progress, nullptr before the first and after the last.
Job* current_job(CliRun& run);
// Success when every job succeeded (or was declined), else Failure.
ExitStatus run_status(const CliRun& run);
// A text of the program with the drive letters the run gave out (and the job's target path)
// replaced by the directories the user named: "E:\GAME.048" reads "out/GAME.048".
std::string in_user_terms(const CliRun& run, const Job* job, const std::string& text);
