// patch make: an IPS or BPS patch between the ROM data of two images of any layouts.
#include <algorithm>
#include <iostream>

#include "hosts/cli/cli_run.h"
#include "hosts/cli/patch_commands.h"
#include "patches/apply_patch.h"
#include "patches/image_files.h"
#include "patches/whole_files.h"
#include "platform/ascii_case.h"

namespace fs = std::filesystem;

ExitStatus run_patch_make(CliRun& run) {
    const CliOptions& options = run.options;
    const std::string& original = options.files[0];
    const std::string& modified = options.files[1];
    const std::string& out = options.out_file;
    const std::string extension = ascii_lowered(fs::path(out).extension().string());
    const auto format = extension == ".ips" ? patches::PatchFormat::ips : patches::PatchFormat::bps;
    const auto from = patches::read_image(original);
    if (!from) {
        report_failure(original, from.error);
        return ExitStatus::Failure;
    }
    const auto to = patches::read_image(modified);
    if (!to) {
        report_failure(modified, to.error);
        return ExitStatus::Failure;
    }
    const auto patch = patches::make_patch(format, from.value->rom, to.value->rom);
    if (!patch) {
        report_failure(out, patch.error);
        return ExitStatus::Failure;
    }
    const auto written =
        patches::write_whole({{out, *patch.value}}, {},
                             patch_write_hooks(options, fs::path(out).parent_path().string()));
    if (!written) {
        report_failure(out, written.error);
        return ExitStatus::Failure;
    }
    std::cout << out << ": " << patches::patch_format_name(format) << " patch of "
              << patch.value->size() << " bytes from the ROM data of " << original << " ("
              << from.value->rom.size() << " bytes) to that of " << modified << " ("
              << to.value->rom.size() << " bytes)\n";
    return ExitStatus::Success;
}
