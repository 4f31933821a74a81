// SPDX-License-Identifier: GPL-3.0-or-later
// disk new, disk list, disk add, disk extract: one disk image each.
#include <filesystem>

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "disks/disk_plan.h"
#include "disks/fat_image.h"
#include "hosts/cli/cli_report.h"
#include "hosts/cli/disk_commands.h"
#include "hosts/cli/disk_run.h"
#include "hosts/cli/run_drives.h"
#include "platform/drives.h"
#include "platform/host_services.h"

namespace {

namespace fs = std::filesystem;

// Ends a command: the JSON document or, on failure, the message; the exit status.
ExitStatus finish(const CliRun& run, const std::string& label, const std::string& error,
                  DiskJson result) {
    // The result goes out as an array of one, with ok true only for an empty error. In JSON mode a
    // failure still passes its message to report_line, so the document does not replace the
    // message.
    if (run.options.json) {
        print_disk_json(run, error.empty(), DiskJson::array({result}));
    }
    if (!error.empty()) {
        report_line(label, one_line(error));
        return ExitStatus::Failure;
    }
    return ExitStatus::Success;
}

// Staging directories are made in the directory this returns, so a bare file name must not give an
// empty path: "disk.img" yields "." and "out/disk.img" yields "out".
std::string parent_of(const std::string& file) {
    const fs::path parent = fs::path(file).parent_path();
    return parent.empty() ? "." : parent.string();
}

// The index on the disk against what the Multi-GD command writes for its files.
struct IndexState {
    bool present = false;
    // Means something only when present is true; for a disk without an index it stays false.
    bool matches = false;
};

IndexState index_state(const std::string& image, const disks::ImageListing& listing,
                       std::string* why) {
    IndexState state;
    std::vector<std::string> names;
    for (const disks::ImageEntry& entry : listing.entries) {
        // Only files in the root directory count towards the index, so directories and whatever
        // lies below one (a path with '/') are left out.
        if (entry.directory || entry.path.find('/') != std::string::npos)
            continue;
        names.push_back(entry.path);
        state.present = state.present || entry.path == "MULTI-GD";
    }
    if (!state.present)
        return state;
    // The index is read by copying it out of the image to a host file, which takes a staging
    // directory beside the image. Its text is held in memory before that directory is removed.
    const std::string staging = make_staging_dir(parent_of(image));
    const std::string copy = staging.empty() ? "" : staging + "/MULTI-GD";
    std::ostringstream content;
    if (!copy.empty() && disks::copy_from_image(image, "MULTI-GD", copy, why)) {
        content << std::ifstream(copy, std::ios::binary).rdbuf();
    }
    remove_tree(staging);
    const std::string text = content.str();
    // index_text gives a text for either value of its flag, and a disk carrying either one counts
    // as matching. The comparison is exact: one differing byte is a mismatch.
    state.matches =
        text == disks::index_text(names, false) || text == disks::index_text(names, true);
    return state;
}

} // namespace

// Builds the empty image in a staging directory beside the target and moves it there only once
// make_image has succeeded, so a failed attempt leaves no partial image under the target name.
// disk_format must already name a known format, because the result of the lookup is dereferenced
// untested.
ExitStatus run_disk_new(CliRun& run) {
    const std::string& file = run.options.disk;
    const disks::DiskFormat& format = *disks::find_disk_format(run.options.disk_format);
    DiskJson result = disk_result(file, "");
    std::string why;
    std::error_code error;
    // symlink_status looks at the name itself, so a dangling link counts as existing too. No
    // staging directory is made for a target that is going to be refused.
    const std::string staging =
        fs::exists(fs::symlink_status(file, error)) ? "" : make_staging_dir(parent_of(file));
    if (fs::exists(fs::symlink_status(file, error))) {
        why = "exists; not replaced";
    } else if (staging.empty()) {
        why = "cannot write in " + parent_of(file);
    } else if (disks::make_image(staging + "/new.img", format, &why)) {
        move_into_place({{staging + "/new.img", file}}, &why);
    }
    remove_tree(staging);
    // Built again now that why is settled; the format and the sizes are added on failure as well.
    result = disk_result(file, why);
    result["format"] = format.name;
    result["bytes"] = disks::image_bytes(format);
    result["free_bytes"] = disks::free_bytes_when_empty(format);
    if (why.empty() && !run.options.json && !run.options.quiet) {
        std::cout << file << ": " << format.name << ", " << disks::free_bytes_when_empty(format)
                  << " bytes free\n";
    }
    return finish(run, file, why, result);
}

// Text mode prints the entries while the loop builds the same list for JSON. Only an image that
// cannot be listed is a failure: a missing or differing index is reported as a state, and the
// command still succeeds.
ExitStatus run_disk_list(CliRun& run) {
    const std::string& file = run.options.disk;
    disks::ImageListing listing;
    std::string why;
    if (!disks::list_image(file, &listing, &why)) {
        why = "not a FAT disk image (" + one_line(why) + ")";
        return finish(run, file, why, disk_result(file, why));
    }
    const IndexState index = index_state(file, listing, &why);
    DiskJson files = DiskJson::array();
    for (const disks::ImageEntry& entry : listing.entries) {
        DiskJson item = {{"name", entry.path}, {"bytes", entry.size}};
        if (entry.directory)
            item["directory"] = true;
        files.push_back(item);
        if (!run.options.json) {
            std::cout << entry.path << (entry.directory ? "/" : "") << "  "
                      << (entry.directory ? std::string("-") : std::to_string(entry.size)) << '\n';
        }
    }
    // present is tested first, since matches is also false on a disk that has no index.
    const char* state = !index.present ? "missing" : index.matches ? "matches" : "does not match";
    if (!run.options.json) {
        std::cout << "free: " << listing.free_bytes << " bytes\nMULTI-GD: " << state << '\n';
    }
    DiskJson result = disk_result(file, "");
    result["files"] = files;
    result["free_bytes"] = listing.free_bytes;
    result["multigd"] = {{"present", index.present}, {"matches", index.matches}};
    return finish(run, file, "", result);
}

// Each stage leaves its reason for failing in why, and only an empty why lets the finished copy
// replace the image at the end. The names are checked before the image is opened, so a bad IMAGE
// costs no copying.
ExitStatus run_disk_add(CliRun& run) {
    const std::string& file = run.options.disk;
    std::string why;
    // Each IMAGE must be a file whose name is a plain 8.3 name: the disk keeps it as it is.
    for (const std::string& image : run.options.files) {
        hostfs::Status st;
        const std::string name = fs::path(image).filename().string();
        if (!hostfs::status(image, &st) || !st.regular) {
            why = image + ": not a readable file";
        } else if (!dos_valid_83(name)) {
            why = image + ": not an 8.3 name (the disk keeps names as they are)";
        }
        if (!why.empty())
            return finish(run, file, why, disk_result(file, why));
    }
    disks::ImageListing listing;
    // Shows that the image can be read before anything is written, and keeps its free space for
    // the message given when the files do not fit.
    if (!disks::list_image(file, &listing, &why))
        return finish(run, file, why, disk_result(file, why));
    // The work is done on a copy, which replaces the image only when all of it went well.
    const std::string staging = make_staging_dir(parent_of(file));
    const std::string copy = staging + "/disk.img";
    std::error_code error;
    if (staging.empty() || !fs::copy_file(file, copy, error)) {
        why = "cannot write in " + parent_of(file);
    } else if (disks::copy_into_image(copy, run.options.files, "", &why)) {
        std::ostringstream problems;
        run_drives_setup(problems, run.options.drives);
        std::cerr << problems.str();
        // The copy is presented as drive a so that write_indexes can be given a host directory for
        // it, as it is given plain folders by disk make.
        if (!drives_set_image('a', copy, &why)) {
            why = "the disk cannot be used as a drive: " + why;
        } else if (!write_indexes(run, {drives_host_dir('a')}, {file})) {
            why = "the MULTI-GD index was not written";
        }
        drives_remove('a');
    } else if (why.find("full") != std::string::npos) {
        // Reached when copy_into_image failed with a reason containing "full"; other reasons pass
        // through unchanged. The figure is the free space listed before the files were added.
        why = "the files do not fit on the disk (" + std::to_string(listing.free_bytes) +
              " bytes free)";
    }
    if (why.empty()) {
        // The copy was staged beside the image, so the rename normally stays on one file system
        // and needs no second copy of the data.
        fs::rename(copy, file, error);
        if (error)
            why = file + ": " + error.message();
    }
    remove_tree(staging);
    DiskJson result = disk_result(file, why);
    DiskJson added = DiskJson::array();
    for (const std::string& image : run.options.files)
        added.push_back(fs::path(image).filename().string());
    result["added"] = added;
    if (why.empty() && !run.options.json && !run.options.quiet) {
        std::cout << file << ": " << run.options.files.size() << " added, MULTI-GD written\n";
    }
    return finish(run, file, why, result);
}

// Fills a staging directory inside the output directory first and moves the entries out of it
// afterwards. A file that cannot be copied ends the loop with why set, and then no move is made.
ExitStatus run_disk_extract(CliRun& run) {
    const std::string& file = run.options.disk;
    const std::string& out = run.options.out_dir;
    disks::ImageListing listing;
    std::string why;
    if (!disks::list_image(file, &listing, &why))
        return finish(run, file, why, disk_result(file, why));
    std::error_code error;
    if (!fs::is_directory(out, error)) {
        why = out + ": not a directory";
        return finish(run, file, why, disk_result(file, why));
    }
    const std::string staging = make_staging_dir(out);
    std::vector<std::pair<std::string, std::string>> moves;
    DiskJson files = DiskJson::array();
    for (const disks::ImageEntry& entry : listing.entries) {
        // Top-level entries move into place; what lies below a directory moves with it.
        const fs::path staged = fs::path(staging) / entry.path;
        // Here a directory is created only by its own entry, so the listing has to give it before
        // the files it holds.
        if (entry.directory) {
            fs::create_directories(staged, error);
        } else if (!disks::copy_from_image(file, entry.path, staged.string(), &why)) {
            break;
        }
        // With A.048, SUB and SUB/B.048 listed, moves gets A.048 and SUB, while files gets A.048
        // and SUB/B.048. A separate move for SUB/B.048 would find it already gone with SUB.
        if (entry.path.find('/') == std::string::npos)
            moves.emplace_back(staged.string(), (fs::path(out) / entry.path).string());
        if (!entry.directory)
            files.push_back(
                {{"path", (fs::path(out) / entry.path).string()}, {"bytes", entry.size}});
    }
    if (staging.empty())
        why = "cannot write in " + out;
    if (why.empty())
        move_into_place(moves, &why);
    remove_tree(staging);
    DiskJson result = disk_result(file, why);
    // The list was gathered before the moves, so it is reported only when they succeeded too.
    result["files"] = why.empty() ? files : DiskJson::array();
    if (why.empty() && !run.options.json && !run.options.quiet) {
        for (const auto& item : files)
            std::cout << item["path"].get<std::string>() << '\n';
    }
    return finish(run, file, why, result);
}
