// SPDX-License-Identifier: GPL-3.0-or-later
// The options of the commands beside the program, each bound to a field of CliOptions.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>

#include "hosts/cli/patch_commands.h"
#include "hosts/cli/report_flags.h"
#include "platform/ascii_case.h"

namespace {

// Left out by gold_convert_options, which binds no output. Leaving the flag off does not turn
// flushing off: patch_write_hooks ORs it with its own test for a removable medium.
void add_fsync_flag(CLI::App& command, CliOptions& options) {
    command.add_flag(
        "--fsync", options.fsync,
        "flush what is written to the device, on every medium (removable ones always)");
}

} // namespace

void patch_apply_options(CLI::App& command, CliOptions& options) {
    command
        .add_option("-o", options.out_dir, "directory for the patched images (default: in place)")
        ->option_text("DIR");
    command.add_flag("--force", options.force,
                     "apply a BPS or UPS patch whose source CRC32 is not the image's");
    command.add_flag("--patch-has-header", options.patch_has_header,
                     "the IPS patch was made for a file with a 512-byte copier header");
    add_report_flags(command, options);
    add_fsync_flag(command, options);
    // Positionals are filled in the order they are added, so PATCH has to come before FILE: "p.ips
    // a.sfc b.sfc" gives patch p.ips and files a.sfc and b.sfc. In the other order the first image
    // would be taken for the patch.
    command.add_option("PATCH", options.patch, "the IPS, BPS or UPS patch")->required();
    command.add_option("FILE", options.files, "the images")->required();
}

// The parsed result is a files list with the original at index 0 and the modified image at index
// 1. run_patch_make and made_result index it without checking its size, so both positionals must
// stay required.
void patch_make_options(CLI::App& command, CliOptions& options) {
    command.add_option("-o", options.out_file, "the patch to write: OUT.ips or OUT.bps")
        ->option_text("OUT")
        ->required();
    add_fsync_flag(command, options);
    add_report_flags(command, options);
    // Inserting at the front while MODIFIED appends gives the same list whichever callback runs
    // first: {new} becomes {old, new}, and {old} becomes {old, new}. The callbacks hold options by
    // reference, so it must outlive the parse.
    command
        .add_option_function<std::string>(
            "ORIGINAL",
            [&options](const std::string& f) { options.files.insert(options.files.begin(), f); },
            "the image as it was")
        ->required();
    command
        .add_option_function<std::string>(
            "MODIFIED", [&options](const std::string& f) { options.files.push_back(f); },
            "the image as it is to become")
        ->required();
}

// Returns the message to show, or "" when the name is usable. run_patch_make takes every extension
// but .ips for BPS, so without this check "out.txt" would be written as a BPS patch.
std::string patch_make_check(const CliOptions& options) {
    // Lowered, so OUT.IPS passes too. The extension starts at the last dot, so "a.b.bps" gives
    // ".bps", while a file named just ".ips" has no extension and is refused.
    const std::string extension =
        ascii_lowered(std::filesystem::path(options.out_file).extension().string());
    if (extension != ".ips" && extension != ".bps") {
        return "-o " + options.out_file +
               ": the patch's name must end in .ips or .bps, which "
               "names its format";
    }
    return "";
}

void fix_options(CLI::App& command, CliOptions& options) {
    command.add_flag("--rom-size", options.rom_size,
                     "also set the ROM size byte for the size of the ROM data");
    add_report_flags(command, options);
    add_fsync_flag(command, options);
    command.add_option("IMAGE", options.files, "the images")->required();
}

void gold_convert_options(CLI::App& command, CliOptions& options) {
    command
        .add_option("--for", options.for_file,
                    "an image whose memory map turns CPU addresses into ROM offsets")
        ->option_text("FILE");
    add_report_flags(command, options);
    command.add_option("CODE", options.codes, "the codes")->required();
}

void gold_export_options(CLI::App& command, CliOptions& options) {
    command.add_option("-o", options.out_file, "the IPS patch to write")
        ->option_text("OUT.ips")
        ->required();
    add_fsync_flag(command, options);
    add_report_flags(command, options);
    // FILE takes one value, which replaces the whole list, and what follows goes to CODE:
    // "game.sfc C1 C2" gives one file and two codes. Bound straight to the files vector, as in
    // fix_options, it could take the codes as images.
    command
        .add_option_function<std::string>(
            "FILE", [&options](const std::string& file) { options.files = {file}; }, "the image")
        ->required();
    command.add_option("CODE", options.codes, "the codes")->required();
}
