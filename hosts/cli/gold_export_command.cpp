// gold export: the bytes the codes would write into FILE, as an IPS patch on its ROM data,
// placed by the same byte walk as gold apply, so the two agree byte for byte.
#include <iostream>

#include "hosts/cli/cli_run.h"
#include "hosts/cli/patch_commands.h"
#include "patches/gold_plan.h"
#include "patches/image_files.h"
#include "patches/ips.h"
#include "patches/whole_files.h"

ExitStatus run_gold_export(CliRun& run) {
    const CliOptions& options = run.options;
    const std::string& file = options.files[0];
    const std::vector<std::string>& codes = options.codes;
    const std::string& out = options.out_file;
    const auto image = patches::read_image(file);
    if (!image) {
        report_failure(file, image.error);
        return ExitStatus::Failure;
    }
    const romid::Mapping mapping = romid::locate_header(image.value->rom).mapping;
    std::vector<std::string> gold_codes;
    bool refused = false;
    for (const std::string& text : codes) {
        const auto code = patches::parse_code(text);
        if (!code) {
            report_failure(text, code.error);
            refused = true;
            continue;
        }
        if (code.value->form == patches::CodeForm::gold_finger && !code.value->gold.check_ok) {
            report_failure(text, "its check byte does not match");
            refused = true;
            continue;
        }
        const auto gold = patches::as_gold_finger(*code.value, mapping, image.value->rom.size());
        if (!gold) {
            report_failure(text, gold.error);
            refused = true;
            continue;
        }
        gold_codes.push_back(*gold.value);
    }
    if (refused) {
        report_failure(out, "not written: a code was refused");
        return ExitStatus::Failure;
    }
    const auto writes = patches::walk_codes(*image.value, gold_codes);
    if (!writes) {
        report_failure(file, writes.error);
        return ExitStatus::Failure;
    }
    patches::Bytes modified = image.value->rom;
    for (const patches::RomWrite& w : *writes.value) {
        modified[w.offset] = w.value;
    }
    const auto patch = patches::make_ips(image.value->rom, modified);
    if (!patch) {
        report_failure(out, patch.error);
        return ExitStatus::Failure;
    }
    const auto written = patches::write_whole(
        {{out, *patch.value}}, {},
        patch_write_hooks(options, std::filesystem::path(out).parent_path().string()));
    if (!written) {
        report_failure(out, written.error);
        return ExitStatus::Failure;
    }
    std::cout << out << ": IPS patch of " << writes.value->size() << " bytes written by "
              << codes.size() << (codes.size() == 1 ? " code" : " codes")
              << " into the ROM data of " << file << "\n";
    return ExitStatus::Success;
}
