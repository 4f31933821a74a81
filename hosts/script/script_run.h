// SPDX-License-Identifier: GPL-3.0-or-later
// The common core of kestrova-script and of in-process runs.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "hosts/script/script_host.h"
#include "hosts/script/script_session.h"

// The program as the desktop starts it: WinMain(1, 0, "", SW_SHOWNORMAL).
int run_program();
// drives_set_defaults, then the options' drives, then the current drive from the start
// directory. False with why set for a drive that cannot be set.
bool prepare_drives(const ScriptOptions& options, std::string* why);
// Runs program with the script as its user (the drives already prepared), each line of the
// transcript handed to transcript. The result's transcript is left empty. Where the script runs
// out while the program waits, ending (when given) ends the run there.
ScriptResult run_session(std::string_view script, const std::function<int()>& program,
                         const ScriptOptions& options, const TranscriptWriter& transcript,
                         const RunOutEnding& ending = {});
// The same with the transcript written to a stream, which is flushed at the end.
ScriptResult run_session(std::string_view script, const std::function<int()>& program,
                         const ScriptOptions& options, std::ostream& transcript);
