// SPDX-License-Identifier: GPL-3.0-or-later
// One command of kestrova-cli as one record: its name and options, how it plans its jobs, which
// button of the Convert dialog it presses, how it answers the program's questions and how it
// reports. The rows themselves are in cli_commands.cpp.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "hosts/cli/cli_options.h"
#include "hosts/cli/exit_status.h"

namespace CLI {
class App;
}
struct CliRun;
struct Job;

struct CliCommand {
    // Its words on the command line ("convert", "gold apply") and its line in --help.
    const char* name;
    const char* about;
    // Adds its options and arguments to its subcommand, each bound to a field of options.
    void (*add_options)(CLI::App& command, CliOptions& options);
    // What CLI11 cannot check once the line is parsed: "" when the options are usable, else the
    // usage error. nullptr: nothing to check.
    std::string (*check)(const CliOptions& options) = nullptr;

    // --- planning
    // Fills run.jobs from run.options (cli_plan.h).
    void (*plan)(CliRun& run) = nullptr;
    // The Convert dialog's button that runs a job.
    int16_t (*button)(const CliOptions& options) = nullptr;
    // A FILE's outputs go to -o DIR or beside it; the FILE's own directory is watched for what
    // the job writes there.
    bool writes_outputs = false;
    bool writes_beside_source = false;
    // A FILE the program cannot reach is refused with "(use --name)": the command takes --name.
    bool takes_name = false;
    // The FILEs that are pieces of one image make one job, given the image's first piece, and an
    // image that is not whole is refused (image_pieces.h).
    bool groups_pieces = false;
    // Outputs are written beside the old ones and renamed into place when the job succeeded
    // (staged_outputs.h); or the image's files are patched as copies that then replace them.
    bool stages_outputs = false;
    bool stages_source = false;

    // --- answers
    // The option that answers "does not seem to be a doctor file" and picks the format in the
    // format dialog that follows; nullptr when the command has none (the file is refused).
    std::optional<ImageFormat> CliOptions::*format_answer = nullptr;
    const char* format_hint = nullptr; // said when that option was not given
    // The option names the format to convert to: a FILE already in it is refused.
    bool format_names_target = false;
    // The program refusing an output name as too long is answered with the --name hint.
    bool name_hint = false;
    // Gold Finger: after every code was taken, Crack writes them (else Cancel); refusals of a
    // code are the job's result on standard output rather than messages.
    bool cracks_codes = false;
    bool code_refusals_are_results = false;
    // info: every box the program shows (Get Info's report, or its refusal of the file) is the
    // job's result, printed with it, rather than a failure.
    bool boxes_are_results = false;

    // --- report
    // Before the first job: false (reported) ends the run with Failure. nullptr: nothing.
    bool (*prepare)(CliRun& run) = nullptr;
    // A job has ended: its result on standard output, unless --json. nullptr: nothing.
    void (*finish)(CliRun& run, Job& job) = nullptr;
    // The job's object in the JSON document.
    nlohmann::ordered_json (*json_result)(const Job& job) = nullptr;
    // The summary's word for a job that succeeded ("converted"); nullptr: no summary.
    const char* done_word = nullptr;
    // The progress line on a terminal.
    bool shows_progress = false;

    // A command that is not one job a FILE in the program (the disk, patch and fix commands,
    // gold convert and gold export): it does its whole run itself and gives the exit status;
    // the fields above are then not used.
    ExitStatus (*run_alone)(CliRun& run) = nullptr;
};

// The first word of two-word commands ("gold"): a subcommand of its own with its help line.
struct CliCommandGroup {
    const char* name;
    const char* about;
};
