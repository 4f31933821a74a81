// SPDX-License-Identifier: GPL-3.0-or-later
// The one place where the output of `info` is put together, as text and as JSON: Get Info's own
// text first, then what the ROM identification finds in the FILE's ROM data.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "hosts/cli/cli_job.h"

// The lines printed for one FILE, ending in a line end: the text of each box the program showed
// (Get Info's report, or its refusal), then the identification; "" when there is nothing.
std::string info_text_output(const Job& job);
// The object of one FILE in the JSON document: the keys of every result (file, ok, error,
// messages), get_info (Get Info's text, null when the program showed none), then the
// identification's keys; of those only pieces (empty) when the FILE was not identified.
nlohmann::ordered_json info_json_fields(const Job& job);
