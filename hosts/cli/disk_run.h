// SPDX-License-Identifier: GPL-3.0-or-later
// What the disk commands share: their JSON document and messages, staging files beside their
// final place (so outputs appear whole or not at all), and the program's own commands run on
// jobs of their making.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "hosts/cli/cli_run.h"

using DiskJson = nlohmann::ordered_json;

// Prints {"command": ..., "ok": ..., "error": null, "results": [...]} on standard output.
void print_disk_json(const CliRun& run, bool ok, const DiskJson& results);
// A result object: "file", "ok", "error" and "messages" first, as every command's results have
// them.
DiskJson disk_result(const std::string& file, const std::string& error);

// A fresh hidden directory inside dir for outputs in the making; "" when none can be made.
std::string make_staging_dir(const std::string& dir);
void remove_tree(const std::string& path);
// Moves each staged file to its final path, none when any final path exists already (named in
// why). On a failure midway the files moved so far are removed again.
bool move_into_place(const std::vector<std::pair<std::string, std::string>>& moves,
                     std::string* why);

// Writes the MULTI-GD index of each directory through the program's Multi-GD command (All
// files), the run's drives set up; labels name the directories in messages. False when a
// directory's index was not written.
bool write_indexes(const CliRun& run, const std::vector<std::string>& dirs,
                   const std::vector<std::string>& labels);
