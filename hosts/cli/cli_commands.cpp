// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of kestrova-cli, one row each: the options a command takes, how it plans its
// jobs, which button of the Convert dialog it presses, how it answers the program's questions
// and how it reports. The parser, the simulated user, the answers and the report read the row;
// none of them asks which command runs.
#include "hosts/cli/cli_commands.h"

#include <CLI/CLI.hpp>
#include <array>
#include <nlohmann/json.hpp>

#include "hosts/cli/cli_plan.h"
#include "hosts/cli/cli_results.h"
#include "hosts/cli/disk_commands.h"
#include "hosts/cli/info_identify.h"
#include "hosts/cli/patch_commands.h"
#include "hosts/cli/report_flags.h"
#include "platform/host_services.h"
#include "resources/ids.h"

namespace {

const std::vector<std::string> FORMATS = {"sfpro", "mgd"};

// The value of a format option, as typed ("sfpro", "mgd").
std::optional<ImageFormat> image_format_named(const std::string& name) {
    if (name == "sfpro") {
        return ImageFormat::SfPro;
    }
    if (name == "mgd") {
        return ImageFormat::Mgd;
    }
    return std::nullopt;
}

// A valid 8.3 base name: 1 to 8 characters that DOS allows, no dot.
bool valid_base_name(const std::string& name) {
    if (name.empty() || name.size() > 8) {
        return false;
    }
    for (const char c : name) {
        if (!dos_name_char(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// --- options shared by several commands

void add_answer_flags(CLI::App& command, CliOptions& options) {
    CLI::Option* yes = command.add_flag_callback(
        "-y,--yes", [&options] { options.overwrite = CliAnswer::Yes; },
        "answer Yes to every overwrite question");
    CLI::Option* no = command.add_flag_callback(
        "-n,--no", [&options] { options.overwrite = CliAnswer::No; },
        "answer No to every overwrite question");
    yes->excludes(no);
}

// A directory or name given as "": the user meant something, and no default stands for it.
const CLI::Validator
    NOT_EMPTY([](const std::string& value) { return value.empty() ? std::string("is empty") : ""; },
              "");

void add_out_dir(CLI::App& command, CliOptions& options, const char* about) {
    command.add_option("-o", options.out_dir, about)->option_text("DIR")->check(NOT_EMPTY);
}

// How the outputs are written: whole or not at all unless told otherwise.
void add_output_flags(CLI::App& command, CliOptions& options, bool keep_partial) {
    command.add_flag("--in-place", options.in_place,
                     "write into the target files directly, as the desktop program does "
                     "(when the medium cannot hold the new files beside the old ones)");
    if (keep_partial) {
        command.add_flag("--keep-partial", options.keep_partial,
                         "keep what a failed job wrote, as the desktop program does");
    }
    command.add_flag("--fsync", options.fsync,
                     "flush every output to its device (always done on removable media)");
}

// An option naming a layout (sfpro or mgd) into field.
void add_format_option(CLI::App& command, const char* flag, std::optional<ImageFormat>& field,
                       const char* about) {
    command
        .add_option_function<std::string>(
            flag, [&field](const std::string& name) { field = image_format_named(name); }, about)
        ->check(CLI::IsMember(FORMATS));
}

// --- convert

void convert_options(CLI::App& command, CliOptions& options) {
    command
        .add_option_function<std::string>(
            "--mode",
            [&options](const std::string& mode) {
                options.mode = mode == "protected" ? ConvertMode::Protected
                               : mode == "single"  ? ConvertMode::Single
                                                   : ConvertMode::Normal;
            },
            "normal, protected or single")
        ->check(CLI::IsMember({"normal", "protected", "single"}));
    add_format_option(command, "--to", options.to,
                      "the format to convert to; a FILE already in it is refused");
    add_out_dir(command, options, "directory for the outputs");
    command.add_option("--name", options.name, "another 8.3 base name for the outputs")
        ->option_text("NAME")
        ->check(NOT_EMPTY);
    add_answer_flags(command, options);
    add_output_flags(command, options, true);
    command
        .add_option_function<std::string>(
            "--following",
            [&options](const std::string& answer) {
                options.following = answer == "yes" ? CliAnswer::Yes : CliAnswer::No;
            },
            "answer to \"Is there any file following this file?\"")
        ->check(CLI::IsMember({"yes", "no"}));
    add_report_flags(command, options);
    command.add_option("FILE", options.files, "the images")->required();
}

std::string convert_check(const CliOptions& options) {
    if (!options.name.empty() && !valid_base_name(options.name)) {
        return "--name " + options.name +
               ": not a valid 8.3 base name (1 to 8 letters, digits or !#$%&'()-@^_`{}~, no dot)";
    }
    if (!options.name.empty() && options.files.size() != 1) {
        return "--name gives one FILE its name: give exactly one FILE";
    }
    if (options.following != CliAnswer::Ask && options.mode != ConvertMode::Single) {
        return "--following answers a question of --mode single only";
    }
    return "";
}

int16_t convert_button(const CliOptions& options) {
    switch (options.mode) {
    case ConvertMode::Protected:
        return CONVERT_PROTECTED;
    case ConvertMode::Single:
        return CONVERT_SINGLE;
    case ConvertMode::Normal:
        break;
    }
    return CONVERT_CONVERT;
}

// --- info

void info_options(CLI::App& command, CliOptions& options) {
    add_report_flags(command, options);
    // A DAT that is missing or malformed is reported when the run starts (exit status 1).
    command.add_option("--dat", options.dat, "a Logiqx XML DAT to match the images against")
        ->option_text("FILE");
    command
        .add_option_function<std::string>(
            "--pieces",
            [&options](const std::string& how) {
                options.pieces = how == "split"       ? PieceJoin::Split
                                 : how == "protected" ? PieceJoin::Protected
                                                      : PieceJoin::Automatic;
            },
            "how two or more pieces of one image go together: auto (a Protected pair when two "
            "MGD pieces of equal size, dealt back, show the better header; else end to end), "
            "split (end to end) or protected (an A and a B file dealt back)")
        ->option_text("HOW")
        ->check(CLI::IsMember({"auto", "split", "protected"}));
    command.add_option("FILE", options.files, "the images")->required();
}

// --- copy

void copy_options(CLI::App& command, CliOptions& options) {
    add_out_dir(command, options, "directory for the copies");
    command.get_option("-o")->required();
    add_answer_flags(command, options);
    add_output_flags(command, options, true);
    add_report_flags(command, options);
    command.add_option("FILE", options.files, "the files")->required();
}

// --- multigd

void multigd_options(CLI::App& command, CliOptions& options) {
    command.add_flag("--all", options.all, "list all files, not only SF*.*");
    add_report_flags(command, options);
    command.add_option("DIR", options.dir, "the directory (default: the working one)");
}

// --- gold check, gold apply

void gold_check_options(CLI::App& command, CliOptions& options) {
    add_report_flags(command, options);
    command.add_option("CODE", options.codes, "the codes")->required();
}

void gold_apply_options(CLI::App& command, CliOptions& options) {
    add_format_option(command, "--as", options.as, "format of a FILE that fits neither layout");
    command.add_flag_callback(
        "-y,--yes", [&options] { options.overwrite = CliAnswer::Yes; },
        "answer Yes to \"Validation check error. Add it anyway?\"");
    add_output_flags(command, options, false);
    add_report_flags(command, options);
    command
        .add_option_function<std::string>(
            "FILE", [&options](const std::string& file) { options.files = {file}; }, "the image")
        ->required();
    command.add_option("CODE", options.codes, "the codes")->required();
}

template <int16_t BUTTON> int16_t press(const CliOptions& /*options*/) {
    return BUTTON;
}

// A disk command: it runs by itself (disk_commands.h), running the program where it needs it.
constexpr CliCommand disk_row(const char* name, const char* about,
                              void (*add_options)(CLI::App&, CliOptions&),
                              ExitStatus (*run_alone)(CliRun&)) {
    return CliCommand{.name = name,
                      .about = about,
                      .add_options = add_options,
                      .plan = nullptr,
                      .button = nullptr,
                      .json_result = nullptr,
                      .run_alone = run_alone};
}

// The rows, in the order of --help.
//
// To add a command: write a function that adds its options (binding each to a field of
// CliOptions; add a field or an enum there when none fits), then one row below. A row named by
// two words ("disk list") makes its first word a group: add that group to GROUPS with its help
// line. Pick a planner of cli_plan.h (each FILE one job, one directory, the codes alone) or
// add one beside them; name the button its jobs press; say which option answers the format
// question, and give the report's hooks (finish prints a job's result, json_result its
// object, done_word the summary's word). Fields left out take the defaults of cli_command.h:
// no check, no answers from options, no summary, no progress line. Then add the command to
// man/kestrova-cli.1.in, data/bash-completion and the README.
const std::array COMMANDS = {
    CliCommand{
        .name = "convert",
        .about = "convert each FILE to the other layout",
        .add_options = convert_options,
        .check = convert_check,
        .plan = plan_each_file,
        .button = convert_button,
        .writes_outputs = true,
        .writes_beside_source = true,
        .takes_name = true,
        .groups_pieces = true,
        .stages_outputs = true,
        .format_answer = &CliOptions::to,
        .format_hint = "use --to sfpro or --to mgd",
        .format_names_target = true,
        .name_hint = true,
        .json_result = job_json,
        .done_word = "converted",
        .shows_progress = true,
    },
    CliCommand{
        .name = "info",
        .about = "show what Get Info shows for each FILE, then what its ROM data really is: "
                 "header, mapping, checksum, hashes and, with --dat, the known dump it is",
        .add_options = info_options,
        .plan = plan_each_file,
        .button = press<CONVERT_GET_INFO>,
        .boxes_are_results = true,
        .prepare = load_info_dat,
        .finish = finish_info_job,
        .json_result = info_job_json,
        .done_word = "shown",
    },
    CliCommand{
        .name = "copy",
        .about = "copy each FILE to DIR",
        .add_options = copy_options,
        .plan = plan_each_file,
        .button = press<CONVERT_COPY>,
        .writes_outputs = true,
        .stages_outputs = true,
        .json_result = job_json,
        .done_word = "copied",
        .shows_progress = true,
    },
    CliCommand{
        .name = "multigd",
        .about = "write the MULTI-GD index of DIR",
        .add_options = multigd_options,
        .plan = plan_directory,
        .button = press<CONVERT_MULTI_GD>,
        .json_result = job_json,
    },
    CliCommand{
        .name = "gold check",
        .about = "validate each CODE",
        .add_options = gold_check_options,
        .plan = plan_codes,
        .button = press<CONVERT_GOLD_FINGER>,
        .code_refusals_are_results = true,
        .finish = finish_code_check,
        .json_result = code_check_json,
    },
    CliCommand{
        .name = "gold apply",
        .about = "write the CODEs into FILE",
        .add_options = gold_apply_options,
        .plan = plan_each_file,
        .button = press<CONVERT_GOLD_FINGER>,
        .writes_beside_source = true,
        .groups_pieces = true,
        .stages_source = true,
        .format_answer = &CliOptions::as,
        .format_hint = "use --as sfpro or --as mgd",
        .cracks_codes = true,
        .json_result = job_json,
    },
    CliCommand{
        .name = "gold convert",
        .about = "show each CODE (Game Genie, Pro Action Replay, raw BBAAAA:VV or Gold Finger) "
                 "in the other forms; with --for FILE, mapped through its memory map",
        .add_options = gold_convert_options,
        .run_alone = run_gold_convert,
    },
    CliCommand{
        .name = "gold export",
        .about = "write the bytes the CODEs would change in FILE as an IPS patch on its ROM "
                 "data, placed as gold apply places them",
        .add_options = gold_export_options,
        .run_alone = run_gold_export,
    },
    CliCommand{
        .name = "patch apply",
        .about = "apply an IPS, BPS or UPS PATCH to the ROM data of each FILE, written back in "
                 "the image's own layout",
        .add_options = patch_apply_options,
        .run_alone = run_patch_apply,
    },
    CliCommand{
        .name = "patch make",
        .about = "make an IPS or BPS patch from the ROM data of ORIGINAL to that of MODIFIED",
        .add_options = patch_make_options,
        .check = patch_make_check,
        .run_alone = run_patch_make,
    },
    CliCommand{
        .name = "fix",
        .about = "write the internal header's checksum and complement for each IMAGE's ROM data",
        .add_options = fix_options,
        .run_alone = run_fix,
    },
    disk_row("disk new", "make an empty formatted floppy disk image FILE", disk_new_options,
             run_disk_new),
    disk_row("disk list",
             "list the files of the disk image FILE, its free bytes and whether its "
             "MULTI-GD index matches them",
             disk_file_options, run_disk_list),
    disk_row("disk add", "copy IMAGES onto the disk image FILE and rewrite its MULTI-GD index",
             disk_add_options, run_disk_add),
    disk_row("disk extract", "copy the files of the disk image FILE into DIR", disk_extract_options,
             run_disk_extract),
    disk_row("disk plan", "show how the converted IMAGES lay out over disks of format F",
             disk_plan_options, run_disk_plan),
    disk_row("disk make", "convert the IMAGES and write them as disk images of format F into DIR",
             disk_make_options, run_disk_make),
};

const std::array GROUPS = {
    CliCommandGroup{"gold", "Gold Finger codes"},
    CliCommandGroup{"patch", "IPS, BPS and UPS patches"},
    CliCommandGroup{"disk", "floppy disk images"},
};

} // namespace

std::span<const CliCommand> cli_commands() {
    return COMMANDS;
}

std::span<const CliCommandGroup> cli_command_groups() {
    return GROUPS;
}
