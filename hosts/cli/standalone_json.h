// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON document of the commands that do their whole run themselves (patches, fix, gold
// convert, gold export): the same document and result keys as every other command's.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "patches/image_files.h"

struct CliRun;

using ResultJson = nlohmann::ordered_json;

// A result: "file", "ok", "error" (null when why is "") and "messages" (no program boxes:
// these commands show none), the keys every result starts with.
ResultJson standalone_result(const std::string& file, const std::string& why);
// The files written, as every command reports them: path, bytes, sha256.
ResultJson written_files_json(const std::vector<patches::OutputFile>& files);
// {"command", "ok", "error", "results"} on standard output; ok when why is "" and every result
// is ok.
void print_standalone_json(const CliRun& run, const std::string& why, const ResultJson& results);
