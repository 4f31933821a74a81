// SPDX-License-Identifier: GPL-3.0-or-later
// The part of a job's JSON object that every command's result has.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "hosts/cli/cli_job.h"

// The keys every command's result starts with, in this order: file (the FILE, DIR or command as
// given), ok, error (why the job failed, null when nothing did) and messages (every box the
// program showed: caption, text, and answer for a question).
nlohmann::ordered_json result_head(const Job& job);
