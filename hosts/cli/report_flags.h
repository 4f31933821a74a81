// SPDX-License-Identifier: GPL-3.0-or-later
// --json, -q and -v: the options every command of kestrova-cli takes, with the same words.
#pragma once

namespace CLI {
class App;
}
struct CliOptions;

// --json (one JSON document of the results on standard output), -q (no progress line, no
// summary, no line saying what was written) and -v (every question and its answer), -q and -v
// exclusive.
void add_report_flags(CLI::App& command, CliOptions& options);
