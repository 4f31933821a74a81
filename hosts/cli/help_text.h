// SPDX-License-Identifier: GPL-3.0-or-later
// Help text laid out for a terminal of 80 columns.
#pragma once

#include <cstddef>
#include <string>

inline constexpr std::size_t HELP_COLUMNS = 80;

// help with every line longer than columns broken at spaces. The continuation of a line that
// names an option or a command ("  --pieces HOW   how two ...") starts under its description;
// that of any other line under its first word. A word longer than a whole line stays whole.
std::string fit_columns(const std::string& help, std::size_t columns = HELP_COLUMNS);
