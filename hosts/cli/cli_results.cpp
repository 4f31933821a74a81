// SPDX-License-Identifier: GPL-3.0-or-later
// Results on standard output, the JSON document and the summary of a kestrova-cli run.
#include "hosts/cli/cli_results.h"

#include <nlohmann/json.hpp>

#include <iostream>

#include "hosts/cli/info_identify.h"
#include "hosts/cli/info_output.h"
#include "hosts/cli/result_json.h"

using Json = nlohmann::ordered_json;

// The "files" array is present even when the job wrote nothing, so a reader finds an empty list
// instead of a missing key; "skipped" appears only when true.
Json job_json(const Job& job) {
    Json result = result_head(job);
    if (job.skipped) {
        result["skipped"] = true; // declined: nothing written, and no failure
    }
    Json files = Json::array();
    for (const WrittenFile& file : job.files) {
        files.push_back({{"path", file.path}, {"bytes", file.bytes}, {"sha256", file.sha256}});
    }
    result["files"] = files;
    return result;
}

Json code_check_json(const Job& job) {
    Json result = job_json(job);
    Json codes = Json::array();
    for (const CodeOutcome& code : job.code_outcomes) {
        // A code that was not added always gets a reason: an empty why becomes "refused", the same
        // word finish_code_check prints. An added code gets null instead.
        const std::string why = code.why.empty() ? "refused" : code.why;
        codes.push_back({{"code", code.code},
                         {"valid", code.added},
                         {"why", code.added ? Json(nullptr) : Json(why)}});
    }
    result["codes"] = codes;
    return result;
}

Json info_job_json(const Job& job) {
    return info_json_fields(job);
}

// Identification comes before the --json test because both modes need it: info_job_json builds its
// object from the same job later, when print_json runs.
void finish_info_job(CliRun& run, Job& job) {
    identify_job(run, job);
    if (run.options.json) {
        return;
    }
    const std::string text = info_text_output(job);
    if (!text.empty()) {
        // A blank line between the FILEs, as between the lines of Get Info's text.
        std::cout << (run.info_printed ? "\n" : "") << text << std::flush;
        // Set only once text has gone out, so a job with empty text adds no blank line: A, empty,
        // B prints A, one blank line, B.
        run.info_printed = true;
    }
}

void finish_code_check(CliRun& run, Job& job) {
    if (run.options.json) {
        return;
    }
    for (const CodeOutcome& code : job.code_outcomes) {
        std::cout << code.code << ": "
                  << (code.added ? std::string("valid")
                                 : "invalid: " + (code.why.empty() ? "refused" : code.why))
                  << '\n';
    }
    std::cout << std::flush;
}

void print_json(const CliRun& run) {
    Json results = Json::array();
    for (const Job& job : run.jobs) {
        results.push_back(run.command().json_result(job));
    }
    // Both tests are needed for "ok": run_status gives Success for a run without jobs, so an error
    // that stopped the run before any job would otherwise read as ok.
    const Json document = {{"command", run.command().name},
                           {"ok", run.error.empty() && run_status(run) == ExitStatus::Success},
                           {"error", run.error.empty() ? Json(nullptr) : Json(run.error)},
                           {"results", results}};
    // Host names may hold any bytes: those that are not UTF-8 show as U+FFFD rather than
    // making the document impossible to write.
    std::cout << document.dump(2, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
}

// Keeps the four keys of print_json in the same order, so a reader can parse either document the
// same way.
void print_json_error(const char* command, const std::string& error) {
    const Json document = {{"command", command != nullptr ? Json(command) : Json(nullptr)},
                           {"ok", false},
                           {"error", error},
                           {"results", Json::array()}};
    std::cout << document.dump(2, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
}

void print_summary(const CliRun& run) {
    const char* done = run.command().done_word;
    if (done == nullptr) {
        return;
    }
    int ok = 0;
    int skipped = 0;
    int failed = 0;
    // Failure is tested first, so each job lands in exactly one counter. Four jobs, one skipped
    // and one failed, give "2 converted, 1 skipped, 1 failed".
    for (const Job& job : run.jobs) {
        (!job.ok ? failed : job.skipped ? skipped : ok) += 1;
    }
    std::cerr << "kestrova-cli: " << ok << ' ' << done << ", ";
    if (skipped > 0) {
        std::cerr << skipped << " skipped, ";
    }
    std::cerr << failed << " failed\n";
}
