// SPDX-License-Identifier: GPL-3.0-or-later
// The run in progress: the script's lines, where the reading stands, and the transcript.
#include "hosts/script/script_session.h"

#include <utility>

#include "platform/view.h"

namespace {

// Keeps the script as lines, hands out actions one by one, and records which session is current.
// Lines are lexed when reached, so a malformed one throws after the actions before it have been
// handed out. SessionScope saves the shared slot's old pointer and puts it back, which lets scopes
// nest.
ScriptSession*& session_slot() {
    static ScriptSession* session = nullptr;
    return session;
}

} // namespace

ScriptSession::ScriptSession(std::string_view script, TranscriptWriter transcript, bool draw,
                             RunOutEnding ending)
    : transcript_(std::move(transcript)), draw_(draw), ending_(std::move(ending)) {
    std::size_t start = 0;
    // Empty lines are kept so numbering matches the script; a final newline adds no extra line.
    while (start < script.size()) {
        std::size_t end = script.find('\n', start);
        if (end == std::string_view::npos) {
            end = script.size();
        }
        lines_.emplace_back(script.substr(start, end - start));
        start = end + 1;
    }
}

std::optional<ScriptLine> ScriptSession::next_action() {
    while (next_ < lines_.size()) {
        ScriptLine line;
        // next_ moves on before lexing, which makes the number count from 1 and the current line
        // lines_[next_ - 1].
        line.number = static_cast<int>(++next_);
        last_line_ = line.number;
        std::string why;
        if (!lex_script_line(lines_[next_ - 1], &line.tokens, &why)) {
            throw ScriptError{line.number, why};
        }
        if (!line.tokens.empty()) {
            return line;
        }
    }
    return std::nullopt;
}

void ScriptSession::print(const std::string& line) {
    transcript_(line);
}

void ScriptSession::run_out() {
    if (ending_) {
        // The slot is cleared first so that code run by ending_ finds no current session.
        session_slot() = nullptr;
        ending_();
    }
    throw ScriptEnded{};
}

ScriptSession* current_session() {
    return session_slot();
}

SessionScope::SessionScope(ScriptSession* session) : previous_(session_slot()) {
    session_slot() = session;
}

SessionScope::~SessionScope() {
    session_slot() = previous_;
}

std::string window_name(HWND hwnd) {
    switch (view_kind(hwnd)) {
    case WindowKind::None:
        return "?";
    case WindowKind::TopLevel:
        return hwnd == view_main_window() ? "main" : "window";
    case WindowKind::Dialog:
        return std::to_string(view_id(hwnd));
    default:
        // Recurses up to a dialog or top-level window: control 5 of dialog 100 is "100.5".
        return window_name(view_parent(hwnd)) + "." + std::to_string(view_id(hwnd));
    }
}
