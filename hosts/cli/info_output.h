// The one place where the output of `info` is put together, as text and as JSON: Get Info's own
// text first, then what the ROM identification finds in the FILE's ROM data.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "hosts/cli/cli_job.h"

// The lines printed for one FILE, ending in a line end; "" when there is nothing to print.
std::string info_text_output(const Job& job);
// The object of one FILE in the JSON document: the identification's keys, get_info null when
// the program showed no Get Info text; {"path", "error"} when the FILE was not identified.
nlohmann::ordered_json info_json_fields(const Job& job);
