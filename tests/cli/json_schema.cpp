// SPDX-License-Identifier: GPL-3.0-or-later
// The schema read once and applied with valijson.
#include "tests/cli/json_schema.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <valijson/adapters/nlohmann_json_adapter.hpp>
#include <valijson/schema.hpp>
#include <valijson/schema_parser.hpp>
#include <valijson/validator.hpp>

namespace {

// Loads the schema on the first call and gives later calls the same object. ready exists for its
// initializer, which runs once and fills parsed; when it throws, the next call tries again.
const valijson::Schema& schema() {
    static valijson::Schema parsed;
    static const bool ready = [] {
        std::ifstream in(std::string(KESTROVA_SOURCE_DIR) + "/docs/kestrova-cli.schema.json");
        if (!in) {
            throw std::runtime_error("docs/kestrova-cli.schema.json cannot be read");
        }
        const nlohmann::json document = nlohmann::json::parse(in);
        valijson::SchemaParser parser;
        const valijson::adapters::NlohmannJsonAdapter adapter(document);
        parser.populateSchema(adapter, parsed);
        return true;
    }();
    static_cast<void>(ready);
    return parsed;
}

} // namespace

std::string schema_faults(const std::string& text) {
    // The whole text must be a single document: anything but white space after it makes the parse
    // fail, which is reported as a fault rather than thrown.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        return "not one JSON document: " + text.substr(0, 200);
    }
    valijson::Validator validator;
    valijson::ValidationResults results;
    const valijson::adapters::NlohmannJsonAdapter target(document);
    if (validator.validate(schema(), target, &results)) {
        return "";
    }
    std::ostringstream faults;
    valijson::ValidationResults::Error error;
    // popError hands over one fault at a time and returns false when none is left; the steps of
    // its context, joined, say where it is.
    while (results.popError(error)) {
        std::string where;
        for (const std::string& step : error.context) {
            where += step;
        }
        faults << where << ": " << error.description << '\n';
    }
    return faults.str();
}
