// SPDX-License-Identifier: GPL-3.0-or-later
// One line of a script as tokens: quoted texts with their escapes, entry indexes, comments.
#include "hosts/script/script_lexer.h"

#include <cctype>

namespace {

// Splits a script line into tokens and writes text back in quoted form. lex_script_line walks the
// line with one index and hands it to lex_quoted at an opening quote, which moves it past the
// closing one; other words run to the next blank. quote_text reverses the escapes, so a text
// copied from the transcript works as a script argument. A carriage return counts as blank, so
// CRLF scripts read the same.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// "#12" is an index; "#" alone and "#1a" are not, and so begin comments.
bool is_index_token(std::string_view token) {
    if (token.size() < 2 || token[0] != '#') {
        return false;
    }
    for (char c : token.substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Reads a quoted token starting at line[at] == '"'; at ends past the closing quote.
bool lex_quoted(std::string_view line, std::size_t& at, std::string* text, std::string* why) {
    ++at;
    while (at < line.size()) {
        const char c = line[at++];
        if (c == '"') {
            // Text such as "a"b is refused rather than split into two tokens.
            if (at < line.size() && !is_blank(line[at])) {
                *why = "malformed: text after a closing quote";
                return false;
            }
            return true;
        }
        if (c != '\\') {
            text->push_back(c);
            continue;
        }
        // A backslash ending the line has nothing to escape; leaving the loop here avoids reading
        // past the end and reports an unterminated quote.
        if (at == line.size()) {
            break;
        }
        switch (const char e = line[at++]) {
        case 'n':
            text->push_back('\n');
            break;
        case 't':
            text->push_back('\t');
            break;
        case '\\':
        case '"':
            text->push_back(e);
            break;
        default:
            *why = std::string("malformed: unknown escape \\") + e;
            return false;
        }
    }
    *why = "malformed: unterminated quote";
    return false;
}

} // namespace

bool lex_script_line(std::string_view line, std::vector<ScriptToken>* tokens, std::string* why) {
    // On failure tokens still holds those read before the error, so callers must go by the result.
    tokens->clear();
    std::size_t at = 0;
    while (at < line.size()) {
        if (is_blank(line[at])) {
            ++at;
            continue;
        }
        ScriptToken token;
        if (line[at] == '"') {
            token.quoted = true;
            if (!lex_quoted(line, at, &token.text, why)) {
                return false;
            }
            tokens->push_back(std::move(token));
            continue;
        }
        const std::size_t start = at;
        while (at < line.size() && !is_blank(line[at])) {
            if (line[at] == '"') {
                *why = "malformed: a quote inside a word";
                return false;
            }
            ++at;
        }
        token.text = std::string(line.substr(start, at - start));
        // This tests the start of a word, so a#b stays one token.
        if (token.text[0] == '#' && !is_index_token(token.text)) {
            break; // a comment runs to the end of the line
        }
        tokens->push_back(std::move(token));
    }
    return true;
}

std::string quote_text(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
        case '\n':
            quoted += "\\n";
            break;
        case '\t':
            quoted += "\\t";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '"':
            quoted += "\\\"";
            break;
        default:
            quoted.push_back(c);
        }
    }
    quoted.push_back('"');
    return quoted;
}
