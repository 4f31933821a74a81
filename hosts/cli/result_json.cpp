// SPDX-License-Identifier: GPL-3.0-or-later
// The keys every command's result starts with.
#include "hosts/cli/result_json.h"

#include <nlohmann/json.hpp>

#include <string>

#include "hosts/cli/cli_report.h"

using Json = nlohmann::ordered_json;

namespace {

// Why the job failed, "" when it did not: the reason it was refused or not identified, else
// the last box the program showed.
std::string job_error(const Job& job) {
    if (!job.refusal.empty()) {
        return job.refusal;
    }
    if (!job.identify_error.empty()) {
        return job.identify_error;
    }
    if (job.ok) {
        return "";
    }
    if (!job.messages.empty()) {
        const ShownMessage& last = job.messages.back();
        return shown_message(last.caption, last.text) +
               (last.answer.empty() ? "" : " -> " + last.answer);
    }
    return "failed";
}

} // namespace

Json result_head(const Job& job) {
    const std::string error = job_error(job);
    Json messages = Json::array();
    for (const ShownMessage& message : job.messages) {
        Json shown = {{"caption", message.caption}, {"text", message.text}};
        if (!message.answer.empty()) {
            shown["answer"] = message.answer;
        }
        messages.push_back(shown);
    }
    return {{"file", job.label},
            {"ok", job.ok},
            {"error", error.empty() ? Json(nullptr) : Json(error)},
            {"messages", messages}};
}
