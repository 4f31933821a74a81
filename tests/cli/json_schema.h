// SPDX-License-Identifier: GPL-3.0-or-later
// Checking kestrova-cli's JSON documents against the schema it ships
// (docs/kestrova-cli.schema.json).
#pragma once

#include <string>

// "" when text is one JSON document that the schema accepts; else what is wrong, one line per
// fault, each naming where in the document it is.
std::string schema_faults(const std::string& text);
