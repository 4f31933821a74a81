// SPDX-License-Identifier: GPL-3.0-or-later
// info's output for one FILE, as text and as JSON.
#include "hosts/cli/info_output.h"

#include <nlohmann/json.hpp>

#include "hosts/cli/result_json.h"
#include "romid/render.h"

std::string info_text_output(const Job& job) {
    // Get Info's report, or the box in which it refused the file.
    std::string out;
    for (const ShownMessage& message : job.messages) {
        out += (out.empty() ? "" : "\n") + message.text + "\n";
    }
    if (job.identification) {
        out += (out.empty() ? "" : "\n") + romid::to_text(*job.identification);
    }
    return out;
}

nlohmann::ordered_json info_json_fields(const Job& job) {
    using Json = nlohmann::ordered_json;
    Json fields = result_head(job);
    fields["get_info"] = job.info_text.empty() ? Json(nullptr) : Json(job.info_text);
    if (!job.identification) {
        fields["pieces"] = Json::array();
        return fields;
    }
    const Json identification = romid::to_json(*job.identification);
    for (const auto& [key, value] : identification.items()) {
        fields[key] = value;
    }
    return fields;
}
