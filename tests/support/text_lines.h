// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of a program's output, for tests that look at them one by one.
#pragma once

#include <string>
#include <vector>

// The lines of text without their '\n'; a last line without one still counts.
std::vector<std::string> lines_of(const std::string& text);
