// SPDX-License-Identifier: GPL-3.0-or-later
// patch apply: the patch applied to each FILE's ROM data, the result written back in the
// image's own layout, whole or not at all.
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>

#include "hosts/cli/cli_run.h"
#include "hosts/cli/patch_commands.h"
#include "hosts/cli/standalone_json.h"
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

// The list is empty when an in-place patch changes no file, and the text then says so instead of
// ending in a blank.
std::string listed(const std::vector<patches::OutputFile>& files) {
    std::string text;
    for (const auto& f : files) {
        text += (text.empty() ? "" : ", ") + f.path.string();
    }
    return text.empty() ? "nothing (the image already holds these bytes)" : text;
}

// The first file of each image patched so far: another piece of it is not patched again.
std::set<fs::path> patched_images;

// Resolves links and relative parts so that different spellings of one file give the same key in
// patched_images. A path that cannot be resolved serves as its own key.
fs::path identity(const fs::path& path) {
    std::error_code ec;
    const fs::path canonical = fs::canonical(path, ec);
    return ec ? path : canonical;
}

// The FILE patched: its result, and unless --json or -q a line saying what was written.
ResultJson apply_one(const std::string& file, const patches::Bytes& patch,
                     const CliOptions& options) {
    // Every way out of apply_one fills note and files, so a failed FILE has the same keys in the
    // JSON as a patched one, with null and an empty array.
    const auto failed = [&file](const std::string& why) {
        report_failure(file, why);
        ResultJson result = standalone_result(file, why);
        result["note"] = nullptr;
        result["files"] = ResultJson::array();
        return result;
    };
    const bool says = !options.quiet && !options.json;
    const auto image = patches::read_image(file);
    if (!image) {
        return failed(image.error);
    }
    // insert looks up and records the image in one step; second is false when its first file is
    // already in the set. Such a FILE gets a result without an error and with no files written,
    // because patching the image twice would apply the patch to its own result.
    if (!patched_images.insert(identity(image.value->files[0].path)).second) {
        const std::string note =
            "a piece of " + image.value->files[0].path.string() + ", patched already";
        if (says) {
            std::cout << file << ": " << note << "\n";
        }
        ResultJson result = standalone_result(file, "");
        result["note"] = note;
        result["files"] = ResultJson::array();
        return result;
    }
    const auto applied =
        patches::apply_to_image(*image.value, patch, {options.force, options.patch_has_header});
    if (!applied) {
        return failed(applied.error);
    }
    // The changes go into a copy. The header is replaced only when applying the patch produced
    // one; otherwise the image keeps the header it was read with.
    patches::Image patched = *image.value;
    if (applied.value->header) {
        patched.files[0].header = *applied.value->header;
    }
    const fs::path dir =
        options.out_dir.empty() ? fs::path(file).parent_path() : fs::path(options.out_dir);
    const auto layout = patches::lay_out(patched, applied.value->rom, dir);
    if (!layout) {
        return failed(layout.error);
    }
    // In place only what changed is written; into another directory the whole image.
    const std::vector<patches::OutputFile> files =
        options.out_dir.empty() ? patches::changed_files(*layout.value) : layout.value->files;
    // Reading, patching and laying out have all succeeded by now, so a failure in any of them
    // returns before this call. It is made even when files is empty, since layout.value->gone is
    // handed over as well.
    const auto written =
        patches::write_whole(files, layout.value->gone, patch_write_hooks(options, dir.string()));
    if (!written) {
        return failed(written.error);
    }
    if (says) {
        std::cout << file << ": " << applied.value->note << "; written: " << listed(files) << "\n";
    }
    ResultJson result = standalone_result(file, "");
    result["note"] = applied.value->note;
    // Lists what was passed for writing, not the whole layout: a successful in-place run that
    // changes nothing gives an empty list.
    result["files"] = written_files_json(files);
    return result;
}

} // namespace

// Goes to stderr whatever --quiet or --json say, which keeps failures out of the text on stdout.
// It stands outside the unnamed namespace, so other files can call it too.
void report_failure(const std::string& what, const std::string& why) {
    std::cerr << "kestrova-cli: " << what << ": " << why << "\n";
}

ExitStatus run_patch_apply(CliRun& run) {
    const CliOptions& options = run.options;
    // The patch unusable ends the run before any FILE.
    const auto refused = [&run](const std::string& why) {
        report_failure(run.options.patch, why);
        if (run.options.json) {
            // The reason becomes the error of the whole run, with an empty array of results
            // because no FILE was tried.
            print_standalone_json(run, run.options.patch + ": " + why, ResultJson::array());
        }
        return ExitStatus::Failure;
    };
    patches::Bytes patch;
    if (!read_patch(options.patch, patch)) {
        return refused("the patch cannot be read");
    }
    // Checked once here, as the same bytes are then used for every FILE.
    if (!patches::patch_format(patch)) {
        return refused("not an IPS, BPS or UPS patch");
    }
    ResultJson results = ResultJson::array();
    int failed = 0;
    // A FILE that fails does not stop the ones after it; one failure is enough to make the exit
    // status Failure.
    for (const std::string& file : options.files) {
        results.push_back(apply_one(file, patch, options));
        // The result itself is the tally: anything but ok being true counts as failed. With three
        // FILEs and one failure the summary reads "2 patched, 1 failed".
        failed += results.back()["ok"] == true ? 0 : 1;
    }
    if (options.json) {
        print_standalone_json(run, "", results);
    }
    // On stderr, so the summary appears with --json too; a single FILE needs none.
    if (!options.quiet && options.files.size() > 1) {
        std::cerr << "kestrova-cli: " << options.files.size() - static_cast<std::size_t>(failed)
                  << " patched, " << failed << " failed\n";
    }
    return failed == 0 ? ExitStatus::Success : ExitStatus::Failure;
}
