// SPDX-License-Identifier: GPL-3.0-or-later
// patch make: an IPS or BPS patch between the ROM data of two images of any layouts.
#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>

#include "hosts/cli/cli_run.h"
#include "hosts/cli/patch_commands.h"
#include "hosts/cli/standalone_json.h"
#include "patches/apply_patch.h"
#include "patches/image_files.h"
#include "patches/whole_files.h"
#include "platform/ascii_case.h"

namespace fs = std::filesystem;

namespace {

// The result for the patch OUT: what it is made from, its format, the file written (none yet).
ResultJson made_result(const CliOptions& options, const std::string& why) {
    // Serves success and failure alike, so both documents have the same keys; why is "" on
    // success.
    ResultJson result = standalone_result(options.out_file, why);
    result["original"] = options.files[0];
    result["modified"] = options.files[1];
    const bool ips = ascii_lowered(fs::path(options.out_file).extension().string()) == ".ips";
    result["format"] =
        patches::patch_format_name(ips ? patches::PatchFormat::ips : patches::PatchFormat::bps);
    // An empty array rather than a missing key, so a reader of the JSON can loop over it after a
    // failure as well. run_patch_make replaces it once the patch is written.
    result["files"] = ResultJson::array();
    return result;
}

// A failure: said on standard error, and with --json the document.
ExitStatus failed(const CliRun& run, const std::string& what, const std::string& why) {
    // Said even with --quiet, which silences only the summary. The JSON joins what and why into
    // one string, since its file key names the patch and not the image that failed.
    report_failure(what, why);
    if (run.options.json) {
        print_standalone_json(run, "",
                              ResultJson::array({made_result(run.options, what + ": " + why)}));
    }
    return ExitStatus::Failure;
}

} // namespace

// Each step returns through failed() at its first error, and the write comes last, so an
// unreadable image or a patch that cannot be made leaves OUT untouched. Expects two entries in
// files and a name that patch_make_check accepts.
ExitStatus run_patch_make(CliRun& run) {
    const CliOptions& options = run.options;
    const std::string& original = options.files[0];
    const std::string& modified = options.files[1];
    const std::string& out = options.out_file;
    const std::string extension = ascii_lowered(fs::path(out).extension().string());
    // The same rule as in made_result, which works the format out again from the name; change both
    // together or the JSON will name another format than the one written.
    const auto format = extension == ".ips" ? patches::PatchFormat::ips : patches::PatchFormat::bps;
    const auto from = patches::read_image(original);
    if (!from) {
        return failed(run, original, from.error);
    }
    const auto to = patches::read_image(modified);
    if (!to) {
        return failed(run, modified, to.error);
    }
    // Compares the rom members alone, so the sizes in the summary are those of the ROM data and
    // can differ from the sizes of the files.
    const auto patch = patches::make_patch(format, from.value->rom, to.value->rom);
    if (!patch) {
        return failed(run, out, patch.error);
    }
    const std::vector<patches::OutputFile> files = {{out, *patch.value}};
    // A bare name such as "out.ips" has an empty parent path, which patch_write_hooks reads as "."
    // when it looks for a removable medium.
    const auto written = patches::write_whole(
        files, {}, patch_write_hooks(options, fs::path(out).parent_path().string()));
    if (!written) {
        return failed(run, out, written.error);
    }
    // --json wins over --quiet: the document is printed either way, and the text line only when
    // neither is given.
    if (options.json) {
        ResultJson result = made_result(options, "");
        result["files"] = written_files_json(files);
        print_standalone_json(run, "", ResultJson::array({result}));
    } else if (!options.quiet) {
        std::cout << out << ": " << patches::patch_format_name(format) << " patch of "
                  << patch.value->size() << " bytes from the ROM data of " << original << " ("
                  << from.value->rom.size() << " bytes) to that of " << modified << " ("
                  << to.value->rom.size() << " bytes)\n";
    }
    return ExitStatus::Success;
}
