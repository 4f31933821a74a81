// SPDX-License-Identifier: GPL-3.0-or-later
// Breaking long help lines at spaces, continuations under the description they continue.
#include "hosts/cli/help_text.h"

#include <sstream>
#include <vector>

namespace {

// Where the text that wraps starts: after the leading blanks, and for an indented line that
// names something ("  NAME   description"), after the first run of two or more blanks.
std::size_t wrap_column(const std::string& line) {
    const std::size_t indent = line.find_first_not_of(' ');
    if (indent == std::string::npos || indent == 0) {
        return indent == std::string::npos ? 0 : indent;
    }
    const std::size_t gap = line.find("  ", indent);
    if (gap == std::string::npos) {
        return indent;
    }
    const std::size_t description = line.find_first_not_of(' ', gap);
    return description == std::string::npos ? indent : description;
}

std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

void fit_line(const std::string& line, std::size_t columns, std::string& out) {
    if (line.size() <= columns) {
        out += line + '\n';
        return;
    }
    const std::size_t column = wrap_column(line);
    std::string current = line.substr(0, column);
    bool empty = true; // nothing of the wrapped text on current yet
    for (const std::string& word : words_of(line.substr(column))) {
        if (!empty && current.size() + 1 + word.size() > columns) {
            out += current + '\n';
            current = std::string(column, ' ');
            empty = true;
        }
        current += (empty ? "" : " ") + word;
        empty = false;
    }
    out += current + '\n';
}

} // namespace

std::string fit_columns(const std::string& help, std::size_t columns) {
    std::string out;
    std::size_t from = 0;
    while (from < help.size()) {
        std::size_t end = help.find('\n', from);
        const bool last = end == std::string::npos;
        end = last ? help.size() : end;
        fit_line(help.substr(from, end - from), columns, out);
        if (last) {
            out.pop_back(); // the text had no line end here
        }
        from = end + 1;
    }
    return out;
}
