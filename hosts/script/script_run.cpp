// SPDX-License-Identifier: GPL-3.0-or-later
// A run: the drives as the desktop sets them, then the program with the script as its user,
// until the program returns or the script runs out.
#include <filesystem>
#include <sstream>

#include "hosts/script/script_host.h"
#include "hosts/script/script_run.h"
#include "hosts/script/script_session.h"
#include "platform/canvas.h"
#include "platform/drives.h"
#include "platform/host_services.h"
#include "platform/win16.h"

namespace {

// Runs a program under a script and gathers the outcome. script_run prepares the drives, then
// run_session makes a ScriptSession current, calls the program, and turns its return, ScriptEnded
// or ScriptError into a ScriptResult. Drives have to be set before run_session, which does not
// touch them. The stream overload wraps the writer one, and script_run uses it to collect the
// transcript as a string.
std::string error_text(int line, const std::string& why) {
    return "script: line " + std::to_string(line) + ": " + why;
}

} // namespace

int run_program() {
    // WinMain takes a writable char pointer, which a string literal cannot supply.
    char command_line[] = "";
    return WinMain(1, 0, command_line, SW_SHOWNORMAL);
}

bool prepare_drives(const ScriptOptions& options, std::string* why) {
    // The defaults go first so that the options can replace them.
    drives_set_defaults();
    for (const auto& [letter, dir] : options.drives) {
        const bool letter_ok = (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z');
        // Anything but a directory is taken for a disk image file.
        hostfs::Status st;
        // A path that does not exist also lands here, so its error is the one from
        // drives_set_image. A bad letter skips this branch and is reported below.
        if (letter_ok && !(hostfs::status(dir, &st) && st.directory)) {
            std::string problem;
            if (!drives_set_image(letter, dir, &problem)) {
                *why = std::string("--drive ") + letter + "=" + dir + ": " + problem;
                return false;
            }
            continue;
        }
        if (!letter_ok || !drives_set(letter, dir)) {
            *why = std::string("--drive ") + letter + "=" + dir +
                   ": not a drive letter and a directory";
            return false;
        }
    }
    std::error_code error;
    // With an error_code, current_path returns an empty path on failure instead of throwing.
    const std::string start = options.start_dir.empty()
                                  ? std::filesystem::current_path(error).string()
                                  : options.start_dir;
    drives_choose_current(start);
    return true;
}

ScriptResult run_session(std::string_view script, const std::function<int()>& program,
                         const ScriptOptions& options, const TranscriptWriter& transcript,
                         const RunOutEnding& ending) {
    ScriptResult result;
    set_pixels_kept(options.pixels);
    ScriptSession session(script, transcript, options.draw, ending);
    {
        // The inner block ends the scope before model_reset, so the reset runs with the previous
        // session current again.
        SessionScope scope(&session);
        try {
            result.exit_code = program();
            result.program_ended = true;
            // Trailing comments and blank lines are fine, but an action left over is an error at
            // its own line. exit_code then becomes 2, while program_ended stays true.
            if (const std::optional<ScriptLine> left = session.next_action()) {
                throw ScriptError{left->number, "the program has ended"};
            }
        } catch (const ScriptEnded&) {
            result.exit_code = 0;
        } catch (const ScriptError& error) {
            result.exit_code = 2;
            result.error = error_text(error.line, error.why);
        }
    }
    // One call both clears the platform and tells what was still open, so it has to follow the
    // program's end, however that came about.
    result.left_open = model_reset().text();
    set_pixels_kept(true); // outside a run, as other hosts have them
    return result;
}

ScriptResult run_session(std::string_view script, const std::function<int()>& program,
                         const ScriptOptions& options, std::ostream& transcript) {
    const ScriptResult result = run_session(
        script, program, options, [&](std::string_view line) { transcript << line << '\n'; });
    transcript.flush();
    return result;
}

ScriptResult script_run(std::string_view script, const std::function<int()>& program,
                        const ScriptOptions& options) {
    std::string why;
    // The program does not start if a drive fails; the error then carries no script line number.
    if (!prepare_drives(options, &why)) {
        ScriptResult failed;
        failed.exit_code = 2;
        failed.error = why;
        return failed;
    }
    std::ostringstream transcript;
    ScriptResult result = run_session(script, program, options, transcript);
    result.transcript = transcript.str();
    return result;
}

ScriptResult script_run_program(std::string_view script, const ScriptOptions& options) {
    return script_run(script, run_program, options);
}
