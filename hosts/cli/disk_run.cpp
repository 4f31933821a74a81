// SPDX-License-Identifier: GPL-3.0-or-later
// The disk commands' shared pieces.
#include "hosts/cli/disk_run.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <iostream>
#include <random>

#include "hosts/cli/cli_commands.h"
#include "hosts/cli/cli_host.h"
#include "hosts/cli/cli_plan.h"

namespace fs = std::filesystem;

// Gives the disk commands their JSON output, a staging directory with a move into final place, and
// index writing through the multigd command. Staging is meant to go in order: make_staging_dir,
// writing the files there, move_into_place, then remove_tree. The file system calls that change
// something take an error_code, so their failures come back as values and not as exceptions.
void print_disk_json(const CliRun& run, bool ok, const DiskJson& results) {
    const DiskJson document = {
        {"command", run.command().name}, {"ok", ok}, {"error", nullptr}, {"results", results}};
    // File names need not be valid UTF-8; the replace handler substitutes bad bytes where dump
    // would otherwise throw.
    std::cout << document.dump(2, ' ', false, DiskJson::error_handler_t::replace) << '\n'
              << std::flush;
}

DiskJson disk_result(const std::string& file, const std::string& error) {
    return {{"file", file},
            {"ok", error.empty()},
            {"error", error.empty() ? DiskJson(nullptr) : DiskJson(error)},
            {"messages", DiskJson::array()}};
}

std::string make_staging_dir(const std::string& dir) {
    std::random_device random;
    std::error_code error;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path made = fs::path(dir) / (".kestrova-disk-" + std::to_string(random()));
        // True only when this call created the directory, so a name already in use leads to
        // another random one.
        if (fs::create_directory(made, error))
            return made.string();
    }
    return "";
}

void remove_tree(const std::string& path) {
    std::error_code error;
    // make_staging_dir returns "" on failure, and passing that on here does nothing.
    if (!path.empty())
        fs::remove_all(path, error);
}

bool move_into_place(const std::vector<std::pair<std::string, std::string>>& moves,
                     std::string* why) {
    std::error_code error;
    for (const auto& [from, to] : moves) {
        // symlink_status does not follow links, so a dangling symlink at the target counts as
        // existing too.
        if (fs::exists(fs::symlink_status(to, error))) {
            *why = to + " exists";
            return false;
        }
    }
    std::vector<std::string> moved;
    // Every target is checked before the first rename, because a rename can replace an existing
    // file without an error.
    for (const auto& [from, to] : moves) {
        fs::rename(from, to, error);
        if (error) {
            *why = to + ": " + error.message();
            // The message is built before this loop because remove overwrites error. Files already
            // moved are deleted, not put back in staging.
            for (const std::string& done : moved)
                fs::remove(done, error);
            return false;
        }
        moved.push_back(to);
    }
    return true;
}

bool write_indexes(const CliRun& run, const std::vector<std::string>& dirs,
                   const std::vector<std::string>& labels) {
    CliRun index_run;
    for (const CliCommand& row : cli_commands()) {
        if (std::string(row.name) == "multigd")
            index_run.options.command = &row;
    }
    index_run.options.all = true;
    index_run.options.quiet = true;
    index_run.options.verbose = run.options.verbose;
    index_run.stdin_terminal = false;
    index_run.stderr_terminal = run.stderr_terminal;
    for (size_t i = 0; i < dirs.size(); ++i) {
        // labels[i] belongs to dirs[i], so labels needs at least as many entries as dirs.
        index_run.options.dir = dirs[i];
        plan_directory(index_run);
        index_run.jobs.back().label = labels[i];
    }
    return cli_run_jobs(index_run) == ExitStatus::Success;
}
