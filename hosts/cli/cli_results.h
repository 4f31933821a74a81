// SPDX-License-Identifier: GPL-3.0-or-later
// What kestrova-cli writes on standard output (results only), and the summary at the end: the
// report hooks that the command table's rows name.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "hosts/cli/cli_run.h"

// A job's object in the JSON document: result_head, then the files written.
nlohmann::ordered_json job_json(const Job& job);
// gold check's object: job_json, then for each code whether the program took it and, when
// not, why (codes: code, valid, why).
nlohmann::ordered_json code_check_json(const Job& job);
// info's object: the identification of the FILE's ROM data with Get Info's text.
nlohmann::ordered_json info_job_json(const Job& job);

// info: the FILE identified, then (unless --json) Get Info's text and the identification.
void finish_info_job(CliRun& run, Job& job);
// gold check: one line per code, unless --json.
void finish_code_check(CliRun& run, Job& job);

// The JSON document of the whole run (with --json).
void print_json(const CliRun& run);
// The document of a run that a usage error ended: command (nullptr when the command line named
// none), ok false, the error, no results.
void print_json_error(const char* command, const std::string& error);
// "3 converted, 1 failed" on standard error, for the commands whose row has a summary word.
void print_summary(const CliRun& run);
