// SPDX-License-Identifier: GPL-3.0-or-later
// disk plan and disk make: the IMAGES converted as convert converts them, their pieces laid out
// over disks of one format, and (make) the disk images written with each disk's MULTI-GD index
// and, for a format an emulator cannot tell by size, its IMG.CFG.
#include <algorithm>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "disks/disk_plan.h"
#include "disks/fat_image.h"
#include "disks/geometry_file.h"
#include "hosts/cli/cli_commands.h"
#include "hosts/cli/cli_host.h"
#include "hosts/cli/cli_plan.h"
#include "hosts/cli/cli_report.h"
#include "hosts/cli/disk_commands.h"
#include "hosts/cli/disk_run.h"
#include "hosts/cli/run_drives.h"
#include "platform/ascii_case.h"
#include "platform/host_services.h"

namespace {

namespace fs = std::filesystem;

// Piece order: by base name, then by extension, shorter first (GAME.2 before GAME.10).
bool piece_before(const disks::PlanFile& a, const disks::PlanFile& b) {
    // The extension starts at the last dot and keeps it. A name without a dot has an empty
    // extension, so it sorts ahead of the same base name with one.
    const auto split = [](const std::string& name) {
        const size_t dot = name.rfind('.');
        return dot == std::string::npos ? std::make_pair(name, std::string())
                                        : std::make_pair(name.substr(0, dot), name.substr(dot));
    };
    const auto [base_a, ext_a] = split(a.name);
    const auto [base_b, ext_b] = split(b.name);
    if (base_a != base_b)
        return base_a < base_b;
    // Length decides before text: ".2" has two characters and ".10" has three, whereas comparing
    // the text alone would put ".10" first. Equal lengths fall through to the text, so ".048"
    // precedes ".078".
    if (ext_a.size() != ext_b.size())
        return ext_a.size() < ext_b.size();
    return ext_a < ext_b;
}

// One IMAGE converted into dir by the convert command's own run; its pieces in order.
bool convert_image(const CliRun& run, const std::string& image, const std::string& dir,
                   disks::PlanImage* converted) {
    // A fresh CliRun gives the conversion its own job list, position and user state, so nothing is
    // left over from the previous IMAGE. Only the options and stderr_terminal are carried over,
    // and the options are then narrowed to one file and one directory.
    CliRun convert;
    convert.options = run.options;
    for (const CliCommand& row : cli_commands()) {
        // The row's address is kept and used by command() below, so cli_commands() has to return a
        // table that outlives the loop.
        if (std::string(row.name) == "convert")
            convert.options.command = &row;
    }
    convert.options.files = {image};
    convert.options.out_dir = dir;
    // One name given for the whole command would otherwise be applied to each IMAGE in turn.
    convert.options.name.clear();
    // The outer command prints its own JSON document, so the inner run must not add another to
    // standard output.
    convert.options.json = false;
    convert.options.quiet = true;
    convert.options.overwrite = CliAnswer::Yes; // dir is its own, and empty
    convert.stderr_terminal = run.stderr_terminal;
    // The plan fills the job list from the options, so it comes after they are all set and before
    // cli_run_jobs.
    convert.command().plan(convert);
    if (cli_run_jobs(convert) != ExitStatus::Success)
        return false;
    converted->source = image;
    converted->pieces.clear();
    std::error_code error;
    // The pieces are taken from what is really in dir, with their sizes on the host. That holds
    // only because dir belongs to this IMAGE alone; a shared directory would mix in the pieces of
    // others.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
        if (entry.is_regular_file(error))
            converted->pieces.push_back(
                {entry.path().filename().string(), static_cast<int64_t>(entry.file_size(error))});
    }
    // Directory iteration has no defined order, so the sort is what makes the layout the same on
    // each run.
    std::sort(converted->pieces.begin(), converted->pieces.end(), piece_before);
    return !converted->pieces.empty();
}

// The two styles count differently. With dska_names, index 0 gives DSKA0000.IMG and 12 gives
// DSKA0012.IMG; otherwise numbering starts at one, so 0 gives disk01.img, 9 gives disk10.img and
// 99 gives disk100.img. Longer numbers are not cut.
std::string disk_name(const CliRun& run, size_t index) {
    if (run.options.dska_names) {
        std::string number = std::to_string(index);
        return "DSKA" + std::string(number.size() < 4 ? 4 - number.size() : 0, '0') + number +
               ".IMG";
    }
    const std::string number = std::to_string(index + 1);
    return "disk" + std::string(number.size() < 2 ? 1 : 0, '0') + number + ".img";
}

// What lay_out produces and the later steps read. images and piece_dirs run in parallel, one
// element per IMAGE in the order given; disks is filled last, from images.
struct Layout {
    std::vector<disks::PlanImage> images;
    std::vector<std::string> piece_dirs; // where each image's pieces were converted to
    std::vector<disks::PlannedDisk> disks;
};

// Converts every IMAGE under work and lays the pieces out; false (reported) when an image was
// not converted or a piece fits no disk.
bool lay_out(const CliRun& run, const disks::DiskFormat& format, const std::string& work,
             Layout* layout, std::string* why) {
    // The drives come first because the conversions below run with them. Problems in setting them
    // up are shown on standard error but do not stop the command.
    std::ostringstream problems;
    run_drives_setup(problems, run.options.drives);
    std::cerr << problems.str();
    for (size_t i = 0; i < run.options.files.size(); ++i) {
        // A directory per IMAGE (converted0, converted1, ...) keeps pieces of equal name from
        // overwriting each other.
        const std::string dir = work + "/converted" + std::to_string(i);
        std::error_code error;
        fs::create_directories(dir, error);
        disks::PlanImage image;
        if (!convert_image(run, run.options.files[i], dir, &image)) {
            *why = run.options.files[i] + ": not converted";
            return false;
        }
        // Checked before planning, because the pieces go onto the disks under these names, only
        // uppercased, and are not shortened to fit.
        for (disks::PlanFile& piece : image.pieces) {
            if (!dos_valid_83(piece.name)) {
                *why = run.options.files[i] + ": " + piece.name + " is not an 8.3 name";
                return false;
            }
        }
        layout->images.push_back(image);
        layout->piece_dirs.push_back(dir);
    }
    // Planning waits until each IMAGE is converted, since it works from the real piece sizes. When
    // it fails, why carries its reason.
    return disks::plan_disks(format, layout->images, &layout->disks, why);
}

DiskJson layout_json(const CliRun& run, const disks::DiskFormat& format, const Layout& layout) {
    DiskJson list = DiskJson::array();
    for (size_t i = 0; i < layout.disks.size(); ++i) {
        DiskJson files = DiskJson::array();
        for (const disks::PlanFile& file : layout.disks[i].files)
            files.push_back({{"name", ascii_uppered(file.name)}, {"bytes", file.size}});
        // Names appear as they will on the disk, in upper case. The free space is the empty
        // capacity of the format less what is used: a capacity of 1000 with 900 used would give
        // 100.
        list.push_back(
            {{"name", disk_name(run, i)},
             {"files", files},
             {"bytes_used", layout.disks[i].bytes_used},
             {"bytes_free", disks::free_bytes_when_empty(format) - layout.disks[i].bytes_used}});
    }
    return list;
}

void print_layout(const CliRun& run, const disks::DiskFormat& format, const Layout& layout) {
    for (size_t i = 0; i < layout.disks.size(); ++i) {
        std::cout << disk_name(run, i) << ':';
        for (const disks::PlanFile& file : layout.disks[i].files)
            std::cout << ' ' << ascii_uppered(file.name);
        std::cout << "  (" << layout.disks[i].bytes_used << " of "
                  << disks::free_bytes_when_empty(format) << " bytes, MULTI-GD included)\n";
    }
}

// is_answer: the layout is what the command was asked for (disk plan), shown with -q too; disk
// make's says what was written.
ExitStatus finish_layout(const CliRun& run, const disks::DiskFormat& format, const Layout& layout,
                         const std::string& why, bool is_answer) {
    // JSON is printed whatever quiet says, and on failure too, with an empty disks list so that a
    // half-built layout is not shown. The disks are planned together, so a failure is recorded
    // against every IMAGE.
    if (run.options.json) {
        DiskJson results = DiskJson::array();
        for (const std::string& image : run.options.files)
            results.push_back(disk_result(image, why));
        const DiskJson document = {
            {"command", run.command().name},
            {"ok", why.empty()},
            {"error", nullptr},
            {"format", format.name},
            {"results", results},
            {"disks", why.empty() ? layout_json(run, format, layout) : DiskJson::array()}};
        // File names can hold bytes that are not UTF-8. With the replace handler, dump substitutes
        // them; its default would throw.
        std::cout << document.dump(2, ' ', false, DiskJson::error_handler_t::replace) << '\n';
    } else if (why.empty() && (is_answer || !run.options.quiet)) {
        print_layout(run, format, layout);
    }
    if (!why.empty()) {
        report_line("", one_line(why));
        return ExitStatus::Failure;
    }
    return ExitStatus::Success;
}

// The disk images of the layout, staged under work; the moves that put them in place.
bool write_disks(const CliRun& run, const disks::DiskFormat& format, const Layout& layout,
                 const std::string& work, std::vector<std::pair<std::string, std::string>>* moves,
                 std::string* why) {
    std::error_code error;
    // Each disk's files in a folder of their own: the Multi-GD command writes its index there.
    std::vector<std::string> folders, labels;
    // Folders are named disk0, disk1 and so on, and the images made later share work with them.
    // The labels end in .img or .IMG, so the two cannot collide.
    for (size_t i = 0; i < layout.disks.size(); ++i) {
        const std::string folder = work + "/disk" + std::to_string(i);
        fs::create_directories(folder, error);
        for (const disks::PlanFile& file : layout.disks[i].files) {
            // The plan gives a piece's name but not its directory, so the directories are searched
            // in IMAGE order and the first that holds the name supplies it. Both places lie under
            // work, so a rename is enough.
            for (const std::string& dir : layout.piece_dirs) {
                const fs::path from = fs::path(dir) / file.name;
                if (fs::exists(from, error)) {
                    fs::rename(from, fs::path(folder) / ascii_uppered(file.name), error);
                    break;
                }
            }
        }
        folders.push_back(folder);
        labels.push_back(disk_name(run, i));
    }
    // Must follow the moves above and precede the images below: the index describes the files in
    // each folder and is then copied onto the disk with them.
    if (!write_indexes(run, folders, labels)) {
        *why = "the MULTI-GD index was not written";
        return false;
    }
    const std::string out = run.options.out_dir;
    for (size_t i = 0; i < folders.size(); ++i) {
        const std::string image = work + "/" + labels[i];
        std::vector<std::string> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folders[i], error))
            files.push_back(entry.path().string());
        // Sorted so that the order in which files enter the image does not depend on the host's
        // directory order.
        std::sort(files.begin(), files.end());
        if (!disks::make_image(image, format, why) ||
            !disks::copy_into_image(image, files, "", why)) {
            *why = labels[i] + ": " + *why;
            return false;
        }
        // Only noted here. The output directory gets nothing until the caller has every disk
        // ready.
        moves->emplace_back(image, (fs::path(out) / labels[i]).string());
    }
    // One file serves the whole set, because all its disks have the same format.
    if (disks::needs_geometry_file(format)) {
        const std::string cfg = work + "/IMG.CFG";
        std::ofstream(cfg) << disks::geometry_file_text(format);
        moves->emplace_back(cfg, (fs::path(out) / "IMG.CFG").string());
    }
    return true;
}

} // namespace

// The IMAGES are really converted, as the sizes of the pieces are not known otherwise, but under
// the system's temporary directory. The layout keeps names and sizes in memory, so the working
// directory can go before the result is printed.
ExitStatus run_disk_plan(CliRun& run) {
    const disks::DiskFormat& format = *disks::find_disk_format(run.options.disk_format);
    std::error_code error;
    const std::string work = make_staging_dir(fs::temp_directory_path(error).string());
    Layout layout;
    std::string why;
    if (work.empty())
        why = "cannot make a working directory";
    else
        lay_out(run, format, work, &layout, &why);
    remove_tree(work);
    return finish_layout(run, format, layout, why, true);
}

ExitStatus run_disk_make(CliRun& run) {
    const disks::DiskFormat& format = *disks::find_disk_format(run.options.disk_format);
    std::error_code error;
    Layout layout;
    std::string why;
    const std::string& out = run.options.out_dir;
    // Everything is made in a hidden directory inside DIR, then moved into place at once.
    const std::string work = fs::is_directory(out, error) ? make_staging_dir(out) : "";
    std::vector<std::pair<std::string, std::string>> moves;
    // Each step runs only if the one before succeeded, and a failing step leaves its reason in why
    // for finish_layout.
    if (work.empty())
        why = out + ": not a directory that can be written";
    else if (lay_out(run, format, work, &layout, &why) &&
             write_disks(run, format, layout, work, &moves, &why))
        move_into_place(moves, &why);
    // Comes after the moves, because their sources lie in work; on failure it also clears away
    // whatever was staged.
    remove_tree(work);
    return finish_layout(run, format, layout, why, false);
}
