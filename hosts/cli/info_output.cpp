// info's output for one FILE, as text and as JSON.
#include "hosts/cli/info_output.h"

#include "romid/render.h"

std::string info_text_output(const Job& job) {
    std::string out;
    if (!job.info_text.empty()) {
        out = job.info_text + "\n";
    }
    if (job.identification) {
        out += (out.empty() ? "" : "\n") + romid::to_text(*job.identification);
    }
    return out;
}

nlohmann::ordered_json info_json_fields(const Job& job) {
    if (!job.identification) {
        const std::string why = !job.identify_error.empty() ? job.identify_error
                                : !job.refusal.empty()      ? job.refusal
                                                            : "not done";
        return {{"path", job.label}, {"error", why}};
    }
    nlohmann::ordered_json fields = romid::to_json(*job.identification, job.info_text);
    if (job.info_text.empty()) {
        fields["get_info"] = nullptr;
    }
    return fields;
}
