// SPDX-License-Identifier: GPL-3.0-or-later
// gold export: the bytes the codes would write into FILE, as an IPS patch on its ROM data,
// placed by the same byte walk as gold apply, so the two agree byte for byte.
#include <iostream>
#include <nlohmann/json.hpp>

#include "hosts/cli/cli_run.h"
#include "hosts/cli/patch_commands.h"
#include "hosts/cli/standalone_json.h"
#include "patches/gold_plan.h"
#include "patches/image_files.h"
#include "patches/ips.h"
#include "patches/whole_files.h"

namespace {

// The result for FILE: each code, whether it was taken and why not (as gold check reports
// them), and the patch written (none on failure).
struct ExportReport {
    // A reference, so the report must not outlive the run; end() reads the options through it.
    const CliRun& run;
    ResultJson codes = ResultJson::array();

    // An empty why means the code was taken; it is recorded either way, so the JSON lists accepted
    // codes as well.
    void code(const std::string& text, const std::string& why) {
        if (!why.empty()) {
            report_failure(text, why);
        }
        codes.push_back({{"code", text},
                         {"valid", why.empty()},
                         {"why", why.empty() ? ResultJson(nullptr) : ResultJson(why)}});
    }
    // Gives the exit status for both outcomes, with an empty why as success. The codes collected
    // so far go into the JSON on failure too.
    ExitStatus end(const std::string& why, const std::vector<patches::OutputFile>& files) {
        if (run.options.json) {
            ResultJson result = standalone_result(run.options.files[0], why);
            result["files"] = written_files_json(files);
            result["codes"] = codes;
            print_standalone_json(run, "", ResultJson::array({result}));
        }
        return why.empty() ? ExitStatus::Success : ExitStatus::Failure;
    }
    // what names the file or output concerned. It is put before the reason because the JSON result
    // itself is filed under the input image.
    ExitStatus failed(const std::string& what, const std::string& why) {
        report_failure(what, why);
        return end(what + ": " + why, {});
    }
};

} // namespace

ExitStatus run_gold_export(CliRun& run) {
    const CliOptions& options = run.options;
    const std::string& file = options.files[0];
    const std::vector<std::string>& codes = options.codes;
    const std::string& out = options.out_file;
    ExportReport report{run};
    const auto image = patches::read_image(file);
    if (!image) {
        return report.failed(file, image.error);
    }
    // An unknown mapping does not end the run here, unlike in gold convert; it is passed on to
    // as_gold_finger, which answers for each code.
    const romid::Mapping mapping = romid::locate_header(image.value->rom).mapping;
    // Accepted codes are gathered in Gold Finger form, whatever form they were typed in, so
    // walk_codes receives one kind.
    std::vector<std::string> gold_codes;
    bool refused = false;
    for (const std::string& text : codes) {
        const auto code = patches::parse_code(text);
        std::string why;
        if (!code) {
            // The check byte is tested before the conversion, so a mismatch is given as the reason
            // without as_gold_finger being called.
            why = code.error;
        } else if (code.value->form == patches::CodeForm::gold_finger &&
                   !code.value->gold.check_ok) {
            why = "its check byte does not match";
        } else if (const auto gold =
                       patches::as_gold_finger(*code.value, mapping, image.value->rom.size());
                   !gold) {
            why = gold.error;
        } else {
            gold_codes.push_back(*gold.value);
        }
        report.code(text, why);
        // The loop goes on after a refusal, so one run reports every bad code.
        refused = refused || !why.empty();
    }
    // One refused code stops the export before anything is written: with two good codes and one
    // bad, there is no patch of the two.
    if (refused) {
        return report.failed(out, "not written: a code was refused");
    }
    const auto writes = patches::walk_codes(*image.value, gold_codes);
    if (!writes) {
        return report.failed(file, writes.error);
    }
    // The writes go into a copy, because make_ips needs the untouched ROM data to compare with.
    patches::Bytes modified = image.value->rom;
    for (const patches::RomWrite& w : *writes.value) {
        // Applied in the order of the walk, so where two writes share an offset the later value
        // stays.
        modified[w.offset] = w.value;
    }
    const auto patch = patches::make_ips(image.value->rom, modified);
    if (!patch) {
        return report.failed(out, patch.error);
    }
    const std::vector<patches::OutputFile> files = {{out, *patch.value}};
    // For a bare file name such as "out.ips" the parent path is empty.
    const auto written = patches::write_whole(
        files, {}, patch_write_hooks(options, std::filesystem::path(out).parent_path().string()));
    if (!written) {
        return report.failed(out, written.error);
    }
    if (!options.quiet && !options.json) {
        std::cout << out << ": IPS patch of " << writes.value->size() << " bytes written by "
                  << codes.size() << (codes.size() == 1 ? " code" : " codes")
                  << " into the ROM data of " << file << "\n";
    }
    return report.end("", files);
}
