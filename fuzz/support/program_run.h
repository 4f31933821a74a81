// Runs the whole program with a script as its user on the scratch drives, each run starting
// from the same state: the program's shared globals as at start (the platform resets itself at
// the end of every run).
#pragma once

#include <functional>
#include <string_view>

#include "platform/hosts/script/script_host.h"

// check runs while the run's state is still there: whenever a dialog has ended, and when the
// program returns by itself.
ScriptResult run_program_fresh(std::string_view script, const std::function<void()>& check);
// The main window keeps a raster of its whole client area, so "resize 32767 32767" asks for
// 4 GiB and a quarter of a minute. That cost is known and left to the window model; the
// whole-program targets leave out scripts that resize beyond 4096 x 4096 pixels, so that they
// keep finding other faults.
bool asks_for_a_huge_window(std::string_view script);
