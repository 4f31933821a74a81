#include "hosts/cli/cli_results.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "hosts/cli/info_output.h"

namespace {

const char* command_name(CliCommand command) {
    switch (command) {
    case CliCommand::Convert:
        return "convert";
    case CliCommand::Info:
        return "info";
    case CliCommand::Copy:
        return "copy";
    case CliCommand::MultiGd:
        return "multigd";
    case CliCommand::GoldCheck:
        return "gold check";
    case CliCommand::GoldApply:
        return "gold apply";
    }
    return "";
}

using Json = nlohmann::ordered_json;

// One FILE's outcome; for info, the object of its identification instead.
Json job_json(const CliRequest& request, const Job& job) {
    if (request.command == CliCommand::Info) {
        return info_json_fields(job);
    }
    Json result = {{"file", job.label}, {"ok", job.ok}};
    Json files = Json::array();
    for (const WrittenFile& file : job.files) {
        files.push_back({{"path", file.path}, {"bytes", file.bytes}, {"sha256", file.sha256}});
    }
    result["files"] = files;
    Json messages = Json::array();
    for (const ShownMessage& message : job.messages) {
        Json shown = {{"caption", message.caption}, {"text", message.text}};
        if (!message.answer.empty()) {
            shown["answer"] = message.answer;
        }
        messages.push_back(shown);
    }
    result["messages"] = messages;
    return result;
}

} // namespace

void print_result(const Job& job) {
    const CliRequest& request = cli_run().request;
    if (request.json) {
        return;
    }
    if (request.command == CliCommand::Info) {
        const std::string text = info_text_output(job);
        if (!text.empty()) {
            // A blank line between the FILEs, as between the lines of Get Info's text.
            std::cout << (cli_run().info_printed ? "\n" : "") << text << std::flush;
            cli_run().info_printed = true;
        }
    }
    if (request.command == CliCommand::GoldCheck) {
        for (const CodeOutcome& code : job.code_outcomes) {
            std::cout << code.code << ": "
                      << (code.added ? std::string("valid")
                                     : "invalid: " + (code.why.empty() ? "refused" : code.why))
                      << '\n';
        }
        std::cout << std::flush;
    }
}

void print_json(const CliRun& run) {
    Json results = Json::array();
    for (const Job& job : run.jobs) {
        results.push_back(job_json(run.request, job));
    }
    const Json document = {{"command", command_name(run.request.command)},
                           {"ok", run_status(run) == 0},
                           {"results", results}};
    // Host names may hold any bytes: those that are not UTF-8 show as U+FFFD rather than
    // making the document impossible to write.
    std::cout << document.dump(2, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
}

void print_summary(const CliRun& run) {
    const char* done = nullptr;
    switch (run.request.command) {
    case CliCommand::Convert:
        done = "converted";
        break;
    case CliCommand::Copy:
        done = "copied";
        break;
    case CliCommand::Info:
        done = "shown";
        break;
    default:
        return;
    }
    int ok = 0;
    int failed = 0;
    for (const Job& job : run.jobs) {
        (job.ok ? ok : failed) += 1;
    }
    std::cerr << "kestrova-cli: " << ok << ' ' << done << ", " << failed << " failed\n";
}

int run_status(const CliRun& run) {
    for (const Job& job : run.jobs) {
        if (!job.ok) {
            return 1;
        }
    }
    return 0;
}
