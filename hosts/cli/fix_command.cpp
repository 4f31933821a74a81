// SPDX-License-Identifier: GPL-3.0-or-later
// fix: the internal header's checksum and complement (and with --rom-size its ROM size byte)
// written for each image's ROM data, in place, whole or not at all.
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

#include "hosts/cli/cli_run.h"
#include "hosts/cli/patch_commands.h"
#include "hosts/cli/standalone_json.h"
#include "patches/checksum_fix.h"
#include "patches/cpu_address.h"
#include "patches/image_files.h"
#include "patches/whole_files.h"

namespace fs = std::filesystem;

namespace {

// Corrects the checksum fields in the header of each image given and writes back only files that
// changed. For each file, fix_one reads the image, fixes a copy of its ROM data, lays that copy
// out as files again and writes them; run_fix collects the results. A file that fails is reported
// and the next one is still handled, but the run then ends as Failure. The remaining helpers word
// the text messages and fill the JSON result.
std::string hex(unsigned value, int digits) {
    char text[16];
    // The width is a minimum padded with zeros: hex(0x7FC0, 6) gives "0x007FC0".
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

std::string what_changed(const patches::ChecksumFix& fix) {
    std::string text;
    // Appends a field only if its value differs, with a comma only after an earlier entry. With
    // the size byte unchanged, a checksum going from 0x1234 to 0xABCD starts the text as "checksum
    // 0x1234 -> 0xABCD".
    auto add = [&](const char* field, unsigned from, unsigned to, int digits) {
        if (from != to) {
            text += (text.empty() ? "" : ", ") + std::string(field) + " " + hex(from, digits) +
                    " -> " + hex(to, digits);
        }
    };
    add("ROM size byte", fix.old_rom_size, fix.new_rom_size, 2);
    add("checksum", fix.old_checksum, fix.new_checksum, 4);
    add("complement", fix.old_complement, fix.new_complement, 4);
    return text;
}

// The header's fields as they are now and, under "before", as they were.
void add_fields(ResultJson& result, const patches::ChecksumFix& fix) {
    result["mapping"] = romid::mapping_name(fix.mapping);
    result["header_offset"] = fix.header_offset;
    result["checksum"] = fix.new_checksum;
    result["complement"] = fix.new_complement;
    result["rom_size_byte"] = fix.new_rom_size;
    result["before"] = {{"checksum", fix.old_checksum},
                        {"complement", fix.old_complement},
                        {"rom_size_byte", fix.old_rom_size}};
}

ResultJson fix_one(const std::string& file, const CliOptions& options) {
    // Builds a new result, so a failure after add_fields does not carry header values that were
    // never written.
    const auto failed = [&file](const std::string& why) {
        report_failure(file, why);
        ResultJson result = standalone_result(file, why);
        result["files"] = ResultJson::array();
        return result;
    };
    // With --json, standard output has to hold the JSON document alone.
    const bool says = !options.quiet && !options.json;
    const auto image = patches::read_image(file);
    if (!image) {
        return failed(image.error);
    }
    // A copy: the fix goes into rom while image keeps the bytes as read, and lay_out below
    // receives both.
    patches::Bytes rom = image.value->rom;
    const auto fix = patches::fix_checksum(rom, options.rom_size);
    if (!fix) {
        return failed(fix.error);
    }
    const std::string where = std::string(patches::mapping_title(fix.value->mapping)) +
                              " header at " + hex(fix.value->header_offset, 6);
    ResultJson result = standalone_result(file, "");
    result["files"] = ResultJson::array();
    add_fields(result, *fix.value);
    // Fields that already hold count as success: the function returns before anything is laid out
    // or written, and "files" stays empty.
    if (!fix.value->changed()) {
        if (says) {
            std::cout << file << ": checksum " << hex(fix.value->new_checksum, 4)
                      << " and complement " << hex(fix.value->new_complement, 4)
                      << " already hold (" << where << "); nothing written\n";
        }
        return result;
    }
    const auto layout = patches::lay_out(*image.value, rom, fs::path(file).parent_path());
    if (!layout) {
        return failed(layout.error);
    }
    const std::vector<patches::OutputFile> files = patches::changed_files(*layout.value);
    const auto written = patches::write_whole(
        files, {}, patch_write_hooks(options, fs::path(file).parent_path().string()));
    if (!written) {
        return failed(written.error);
    }
    if (says) {
        std::cout << file << ": " << what_changed(*fix.value) << " (" << where << ")\n";
    }
    // Filled in only after write_whole has succeeded, so the listed files are on disk.
    result["files"] = written_files_json(files);
    return result;
}

} // namespace

ExitStatus run_fix(CliRun& run) {
    const CliOptions& options = run.options;
    const std::vector<std::string>& files = options.files;
    ResultJson results = ResultJson::array();
    int failed = 0;
    for (const std::string& file : files) {
        results.push_back(fix_one(file, options));
        // "ok" in the result is the only sign of failure that fix_one passes back.
        failed += results.back()["ok"] == true ? 0 : 1;
    }
    if (options.json) {
        print_standalone_json(run, "", results);
    }
    if (!options.quiet && files.size() > 1) {
        // The summary goes to standard error, so it can appear beside --json output. Three files
        // with one failure give "2 fixed or already right, 1 failed".
        std::cerr << "kestrova-cli: " << files.size() - static_cast<std::size_t>(failed)
                  << " fixed or already right, " << failed << " failed\n";
    }
    return failed == 0 ? ExitStatus::Success : ExitStatus::Failure;
}
