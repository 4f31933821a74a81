// The one place where the output of `info` is put together, as text and as JSON. For now it is
// exactly the text that Get Info shows.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/hosts/cli/cli_job.h"

// The lines printed for one FILE, ending in a line end.
std::string info_text_output(const Job& job);
// The fields of one FILE in the JSON document.
nlohmann::json info_json_fields(const Job& job);
