// patch apply: the patch applied to each FILE's ROM data, the result written back in the
// image's own layout, whole or not at all.
#include <fstream>
#include <iostream>
#include <set>

#include "hosts/cli/cli_run.h"
#include "hosts/cli/patch_commands.h"
#include "patches/apply_patch.h"
#include "patches/image_files.h"
#include "patches/whole_files.h"

namespace fs = std::filesystem;

namespace {

bool read_patch(const std::string& path, patches::Bytes& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::string listed(const std::vector<patches::OutputFile>& files) {
    std::string text;
    for (const auto& f : files) {
        text += (text.empty() ? "" : ", ") + f.path.string();
    }
    return text.empty() ? "nothing (the image already holds these bytes)" : text;
}

// The first file of each image patched so far: another piece of it is not patched again.
std::set<fs::path> patched_images;

fs::path identity(const fs::path& path) {
    std::error_code ec;
    const fs::path canonical = fs::canonical(path, ec);
    return ec ? path : canonical;
}

bool apply_one(const std::string& file, const patches::Bytes& patch, const CliOptions& options) {
    const auto image = patches::read_image(file);
    if (!image) {
        report_failure(file, image.error);
        return false;
    }
    if (!patched_images.insert(identity(image.value->files[0].path)).second) {
        if (!options.quiet) {
            std::cout << file << ": a piece of " << image.value->files[0].path.string()
                      << ", patched already\n";
        }
        return true;
    }
    const auto applied =
        patches::apply_to_image(*image.value, patch, {options.force, options.patch_has_header});
    if (!applied) {
        report_failure(file, applied.error);
        return false;
    }
    patches::Image patched = *image.value;
    if (applied.value->header) {
        patched.files[0].header = *applied.value->header;
    }
    const fs::path dir =
        options.out_dir.empty() ? fs::path(file).parent_path() : fs::path(options.out_dir);
    const auto layout = patches::lay_out(patched, applied.value->rom, dir);
    if (!layout) {
        report_failure(file, layout.error);
        return false;
    }
    // In place only what changed is written; into another directory the whole image.
    const std::vector<patches::OutputFile> files =
        options.out_dir.empty() ? patches::changed_files(*layout.value) : layout.value->files;
    const auto written =
        patches::write_whole(files, layout.value->gone, patch_write_hooks(options, dir.string()));
    if (!written) {
        report_failure(file, written.error);
        return false;
    }
    if (!options.quiet) {
        std::cout << file << ": " << applied.value->note << "; written: " << listed(files) << "\n";
    }
    return true;
}

} // namespace

void report_failure(const std::string& what, const std::string& why) {
    std::cerr << "kestrova-cli: " << what << ": " << why << "\n";
}

ExitStatus run_patch_apply(CliRun& run) {
    const CliOptions& options = run.options;
    patches::Bytes patch;
    if (!read_patch(options.patch, patch)) {
        report_failure(options.patch, "the patch cannot be read");
        return ExitStatus::Failure;
    }
    if (!patches::patch_format(patch)) {
        report_failure(options.patch, "not an IPS, BPS or UPS patch");
        return ExitStatus::Failure;
    }
    int failed = 0;
    for (const std::string& file : options.files) {
        failed += apply_one(file, patch, options) ? 0 : 1;
    }
    if (!options.quiet && options.files.size() > 1) {
        std::cerr << "kestrova-cli: " << options.files.size() - static_cast<std::size_t>(failed)
                  << " patched, " << failed << " failed\n";
    }
    return failed == 0 ? ExitStatus::Success : ExitStatus::Failure;
}
