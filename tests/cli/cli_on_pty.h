// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-cli started on a terminal of its own and left running, so that a test can look at the
// files while the program waits at a question, then answer it or end the program by a signal.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct CliOnPty {
    int master = -1; // the terminal's other end: what the program shows, what the user types
    pid_t pid = -1;
};

// kestrova-cli with args in cwd, its standard streams a new terminal, these variables set, and
// the three ending signals as a shell gives them to a program it starts in the foreground.
CliOnPty start_cli_on_pty(const std::filesystem::path& cwd, const std::vector<std::string>& args,
                          const std::vector<std::pair<std::string, std::string>>& environment);
// What the terminal shows, appended to shown, until it shows text (true), or until it has shown
// nothing new for ten seconds or the program ended (false).
bool wait_for_text(const CliOnPty& cli, const std::string& text, std::string* shown);
// Types text, reads the rest of what it shows into shown, and returns the wait status.
int type_and_wait(const CliOnPty& cli, const std::string& text, std::string* shown);
// Sends the signal and returns the wait status.
int signal_and_wait(const CliOnPty& cli, int number);
