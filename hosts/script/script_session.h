// SPDX-License-Identifier: GPL-3.0-or-later
// The run in progress: the script's lines, where the reading stands, and the transcript.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/script/script_lexer.h"
#include "platform/win16.h"

// Where the transcript goes, one line at a time, without its newline.
using TranscriptWriter = std::function<void(std::string_view line)>;
// What ends the run where the script runs out while the program waits, without returning (a
// process that ends there); an empty one has the run unwind to its start instead.
using RunOutEnding = std::function<void()>;

struct ScriptLine {
    int number = 0; // counted from 1, comments and blank lines included
    std::vector<ScriptToken> tokens;
};

// Thrown from inside the program's modal loops: the script ran out while the program
// waited, or the script went wrong. Both unwind to the start of the run.
struct ScriptEnded {};
struct ScriptError {
    int line;
    std::string why;
};

class ScriptSession {
  public:
    ScriptSession(std::string_view script, TranscriptWriter transcript, bool draw,
                  RunOutEnding ending = {});

    // The next line with an action; nullopt at the end. A malformed line throws.
    std::optional<ScriptLine> next_action();
    // The number of the last line read (0 before the first).
    int last_line() const { return last_line_; }
    bool draw() const { return draw_; }
    // One line of the transcript.
    void print(const std::string& line);
    // The script ran out while the program waits: the ending, outside the session (which
    // prints no more), else ScriptEnded thrown.
    [[noreturn]] void run_out();

  private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    int last_line_ = 0;
    TranscriptWriter transcript_;
    bool draw_;
    RunOutEnding ending_;
};

// The session the host functions serve; nullptr outside a run.
ScriptSession* current_session();
// Makes a session current for as long as the scope lasts.
class SessionScope {
  public:
    explicit SessionScope(ScriptSession* session);
    ~SessionScope();
    SessionScope(const SessionScope&) = delete;
    SessionScope& operator=(const SessionScope&) = delete;

  private:
    ScriptSession* previous_;
};

// Runs one action of the scripted user (every action but answer, which message boxes read).
void perform_action(const ScriptLine& line);
// Names in the transcript: "main" for the main window, the template id for a dialog,
// "D.C" for control C of window D.
std::string window_name(HWND hwnd);
