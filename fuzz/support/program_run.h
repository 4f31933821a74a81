// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the whole program with a script as its user on the scratch drives, each run starting
// from the same state: the program's shared globals as at start (the platform resets itself at
// the end of every run).
#pragma once

#include <functional>
#include <string_view>

#include "hosts/script/script_host.h"

// check runs while the run's state is still there: whenever a dialog has ended, and when the
// program returns by itself.
ScriptResult run_program_fresh(std::string_view script, const std::function<void()>& check);
