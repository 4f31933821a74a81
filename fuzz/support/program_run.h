// Runs the whole program with a script as its user on the scratch drives, each run starting
// from the same state: the program's shared globals as at start, no platform faults, no file
// left open by an earlier run.
#pragma once

#include <string_view>

#include "platform/hosts/script/script_host.h"

ScriptResult run_program_fresh(std::string_view script);
// Files that the DOS layer holds open.
int open_dos_files();
