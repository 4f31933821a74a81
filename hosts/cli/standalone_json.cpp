// SPDX-License-Identifier: GPL-3.0-or-later
// The document of the commands beside the program, built as print_json builds the others'.
#include "hosts/cli/standalone_json.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "hosts/cli/cli_run.h"
#include "hosts/cli/written_files.h"

ResultJson standalone_result(const std::string& file, const std::string& why) {
    return {{"file", file},
            {"ok", why.empty()},
            {"error", why.empty() ? ResultJson(nullptr) : ResultJson(why)},
            {"messages", ResultJson::array()}};
}

ResultJson written_files_json(const std::vector<patches::OutputFile>& files) {
    ResultJson list = ResultJson::array();
    for (const patches::OutputFile& file : files) {
        list.push_back({{"path", file.path.string()},
                        {"bytes", file.bytes.size()},
                        {"sha256", sha256_of_file(file.path.string())}});
    }
    return list;
}

void print_standalone_json(const CliRun& run, const std::string& why, const ResultJson& results) {
    bool ok = why.empty();
    for (const ResultJson& result : results) {
        ok = ok && result.value("ok", false);
    }
    const ResultJson document = {{"command", run.command().name},
                                 {"ok", ok},
                                 {"error", why.empty() ? ResultJson(nullptr) : ResultJson(why)},
                                 {"results", results}};
    // Host names may hold any bytes: those that are not UTF-8 show as U+FFFD.
    std::cout << document.dump(2, ' ', false, ResultJson::error_handler_t::replace) << '\n'
              << std::flush;
}
