// SPDX-License-Identifier: GPL-3.0-or-later
// One line of a script as tokens. A token in double quotes may hold spaces and the escapes
// \n \t \\ \"; a token beginning with '#' starts a comment, unless it is '#' and digits (an
// entry index).
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ScriptToken {
    std::string text;
    bool quoted = false;
};

// False with why set when the line is malformed.
bool lex_script_line(std::string_view line, std::vector<ScriptToken>* tokens, std::string* why);

// A text as the transcript prints it: in double quotes, with the same escapes.
std::string quote_text(std::string_view text);
