// fix: the internal header's checksum and complement (and with --rom-size its ROM size byte)
// written for each image's ROM data, in place, whole or not at all.
#include <cstdio>
#include <iostream>

#include "hosts/cli/cli_run.h"
#include "hosts/cli/patch_commands.h"
#include "patches/checksum_fix.h"
#include "patches/cpu_address.h"
#include "patches/image_files.h"
#include "patches/whole_files.h"

namespace fs = std::filesystem;

namespace {

std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

std::string what_changed(const patches::ChecksumFix& fix) {
    std::string text;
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

bool fix_one(const std::string& file, const CliOptions& options) {
    const bool quiet = options.quiet;
    const auto image = patches::read_image(file);
    if (!image) {
        report_failure(file, image.error);
        return false;
    }
    patches::Bytes rom = image.value->rom;
    const auto fix = patches::fix_checksum(rom, options.rom_size);
    if (!fix) {
        report_failure(file, fix.error);
        return false;
    }
    const std::string where = std::string(patches::mapping_title(fix.value->mapping)) +
                              " header at " + hex(fix.value->header_offset, 6);
    if (!fix.value->changed()) {
        if (!quiet) {
            std::cout << file << ": checksum " << hex(fix.value->new_checksum, 4)
                      << " and complement " << hex(fix.value->new_complement, 4)
                      << " already hold (" << where << "); nothing written\n";
        }
        return true;
    }
    const auto layout = patches::lay_out(*image.value, rom, fs::path(file).parent_path());
    if (!layout) {
        report_failure(file, layout.error);
        return false;
    }
    const auto written =
        patches::write_whole(patches::changed_files(*layout.value), {},
                             patch_write_hooks(options, fs::path(file).parent_path().string()));
    if (!written) {
        report_failure(file, written.error);
        return false;
    }
    if (!quiet) {
        std::cout << file << ": " << what_changed(*fix.value) << " (" << where << ")\n";
    }
    return true;
}

} // namespace

ExitStatus run_fix(CliRun& run) {
    const CliOptions& options = run.options;
    const std::vector<std::string>& files = options.files;
    const bool quiet = options.quiet;
    int failed = 0;
    for (const std::string& file : files) {
        failed += fix_one(file, options) ? 0 : 1;
    }
    if (!quiet && files.size() > 1) {
        std::cerr << "kestrova-cli: " << files.size() - static_cast<std::size_t>(failed)
                  << " fixed or already right, " << failed << " failed\n";
    }
    return failed == 0 ? ExitStatus::Success : ExitStatus::Failure;
}
