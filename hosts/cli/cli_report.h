// SPDX-License-Identifier: GPL-3.0-or-later
// What kestrova-cli writes on standard error: one line per message, the progress line and the
// summary.
#pragma once

#include <string>

// The text on one line: every run of line ends becomes one space.
std::string one_line(const std::string& text);
// The message as a line shows it: the caption in front only when it names the kind of
// failure ("Reading Error: Can't read ..."), then the text on one line.
std::string shown_message(const std::string& caption, const std::string& text);
// "kestrova-cli: LABEL: TEXT" (or "kestrova-cli: TEXT" without a label) on standard error,
// after clearing the progress line.
void report_line(const std::string& label, const std::string& text);

// The progress line on a terminal: the status text of the operation and the share of the bar
// that is drawn. Shown at most ten times a second, only when enabled.
void progress_enable(bool enabled);
void progress_status(const std::string& text);
void progress_percent(int percent);
// Removes the line from the terminal, if one is shown.
void progress_clear();
