// SPDX-License-Identifier: GPL-3.0-or-later
// The options of the disk commands.
#include <CLI/CLI.hpp>

#include "disks/formats.h"
#include "hosts/cli/cli_options.h"
#include "hosts/cli/disk_commands.h"
#include "hosts/cli/report_flags.h"

namespace {

// Declares the command-line options of the disk commands on a CLI11 command, each one bound to a
// field of the CliOptions passed in, so values land there during parsing. The helpers in the
// unnamed namespace hold what several commands share, and the disk_*_options functions combine
// them. CLI11 keeps references to the fields and the lambdas capture options by reference, so the
// CliOptions must outlive the parse. The order of positionals matters, because CLI11 fills them in
// the order they are added.
void add_format(CLI::App& command, CliOptions& options) {
    std::vector<std::string> names;
    for (const disks::DiskFormat& format : disks::disk_formats())
        names.push_back(format.name);
    // The accepted values come from disk_formats() itself, so a format added there is accepted
    // here without an edit. IsMember holds its own copy of the list, which ends with this
    // function.
    command
        .add_option("--format", options.disk_format,
                    "the disk format: " + disks::disk_format_names())
        ->option_text("F")
        ->required()
        ->check(CLI::IsMember(names));
}

void add_disk(CLI::App& command, CliOptions& options) {
    command.add_option("FILE", options.disk, "the disk image file")->required();
}

// The conversion's options, as convert takes them.
void add_conversion(CLI::App& command, CliOptions& options) {
    add_format(command, options);
    command
        .add_option_function<std::string>(
            "--to",
            [&options](const std::string& to) {
                // CLI11 runs the check before this callback, so a value other than "sfpro" can
                // only be "mgd" here. A third name in the check would need its own case.
                options.to = to == "sfpro" ? ImageFormat::SfPro : ImageFormat::Mgd;
            },
            "format for a file that fits neither layout")
        ->check(CLI::IsMember({"sfpro", "mgd"}));
    command
        .add_option_function<std::string>(
            "--mode",
            [&options](const std::string& mode) {
                // The last branch stands for "normal" alone, because the check has already turned
                // other words away.
                options.mode = mode == "protected" ? ConvertMode::Protected
                               : mode == "single"  ? ConvertMode::Single
                                                   : ConvertMode::Normal;
            },
            "normal, protected or single")
        ->check(CLI::IsMember({"normal", "protected", "single"}));
    command
        .add_option_function<std::string>(
            "--following",
            [&options](const std::string& answer) {
                // Without --following this callback does not run, and options.following keeps its
                // initial value.
                options.following = answer == "yes" ? CliAnswer::Yes : CliAnswer::No;
            },
            "answer to \"Is there any file following this file?\"")
        ->check(CLI::IsMember({"yes", "no"}));
    add_report_flags(command, options);
    command.add_option("IMAGES", options.files, "the images, in the order of the disks")
        ->required();
}

} // namespace

void disk_new_options(CLI::App& command, CliOptions& options) {
    add_format(command, options);
    add_report_flags(command, options);
    add_disk(command, options);
}

void disk_file_options(CLI::App& command, CliOptions& options) {
    add_report_flags(command, options);
    add_disk(command, options);
}

void disk_add_options(CLI::App& command, CliOptions& options) {
    add_report_flags(command, options);
    // FILE has to be added before IMAGES: from "disk.img a b" the disk becomes disk.img and the
    // files become a and b.
    add_disk(command, options);
    command.add_option("IMAGES", options.files, "the files to copy onto the disk")->required();
}

void disk_extract_options(CLI::App& command, CliOptions& options) {
    add_report_flags(command, options);
    command.add_option("-o", options.out_dir, "directory for the files")
        ->option_text("DIR")
        ->required();
    add_disk(command, options);
}

void disk_plan_options(CLI::App& command, CliOptions& options) {
    add_conversion(command, options);
}

// Shares add_conversion with disk_plan_options, so both commands accept the same conversion
// options; only the output directory and the naming are extra here.
void disk_make_options(CLI::App& command, CliOptions& options) {
    add_conversion(command, options);
    command.add_option("-o", options.out_dir, "directory for the disk images")
        ->option_text("DIR")
        ->required();
    // The callback ignores its argument, since "dska" is the one value the check lets through.
    command
        .add_option_function<std::string>(
            "--names", [&options](const std::string&) { options.dska_names = true; },
            "dska: name the images DSKA0000.IMG, DSKA0001.IMG, ... (default disk01.img, ...)")
        ->check(CLI::IsMember({"dska"}));
}
