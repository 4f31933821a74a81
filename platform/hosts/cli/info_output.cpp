/*
 * Gives a job's info text with a line end added, or as a JSON object.
 */
#include "platform/hosts/cli/info_output.h"

std::string info_text_output(const Job& job) {
    return job.info_text + "\n";
}

nlohmann::json info_json_fields(const Job& job) {
    // Without object() a job with no text would give null, not {}.
    nlohmann::json fields = nlohmann::json::object();
    if (!job.info_text.empty()) {
        fields["info"] = job.info_text;
    }
    return fields;
}
