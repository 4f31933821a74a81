// SPDX-License-Identifier: GPL-3.0-or-later
// platform/host.h for the script host: fixed metrics, and every event the program shows goes
// to the transcript. Message boxes with more than an OK button take their answer from the
// script; when the program waits, the script's next action happens.
#include <cstdio>
#include <cstdlib>

#include "hosts/headless_metrics.h"
#include "hosts/script/script_session.h"
#include "platform/host.h"
#include "platform/view.h"

namespace {

// Puts a script in the place of the user: what the program shows becomes transcript lines, and
// what it waits for is read from the script. Both go through the session that current_session()
// returns. Without a session the notifications do nothing, while a message box or a wait aborts
// the process, since nobody could answer. Script lines are taken in order by two functions,
// host_wait_for_input() for actions and host_message_box() for answers, so each answer must stand
// exactly where its box appears.
ScriptSession& session() {
    ScriptSession* session = current_session();
    if (session == nullptr) {
        std::fputs("script host: the program waits for a user, but no script is running\n", stderr);
        std::abort();
    }
    return *session;
}

std::string colour(COLORREF c) {
    // Eight characters are just enough for '#', six hex digits and the terminating zero: red 255,
    // green 128 and blue 0 give #ff8000.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

const char* button_set(UINT style) {
    switch (style & MB_TYPEMASK) {
    case MB_OK:
        return "MB_OK";
    case MB_OKCANCEL:
        return "MB_OKCANCEL";
    case 2:
        return "MB_ABORTRETRYIGNORE";
    case 3:
        return "MB_YESNOCANCEL";
    case MB_YESNO:
        return "MB_YESNO";
    case 5:
        return "MB_RETRYCANCEL";
    // An unknown value is named MB_OK, in step with host_message_box(), which answers it with IDOK
    // because answers_for() lists nothing for it.
    default:
        return "MB_OK";
    }
}

const char* icon(UINT style) {
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND:
        return "MB_ICONHAND";
    case MB_ICONQUESTION:
        return "MB_ICONQUESTION";
    case MB_ICONEXCLAMATION:
        return "MB_ICONEXCLAMATION";
    case MB_ICONASTERISK:
        return "MB_ICONASTERISK";
    default:
        return nullptr;
    }
}

// The default button, when it is not the first.
const char* default_name(UINT style) {
    switch (style & MB_DEFMASK) {
    case MB_DEFBUTTON2:
        return "MB_DEFBUTTON2";
    case MB_DEFBUTTON3:
        return "MB_DEFBUTTON3";
    default:
        return nullptr;
    }
}

// The button set, then the icon, then a default button other than the first, joined by '|';
// an OK-only box with an icon shows the icon.
std::string style_name(UINT style) {
    // MB_YESNO with MB_ICONQUESTION and MB_DEFBUTTON2 gives
    // "MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2"; MB_OK with MB_ICONHAND gives just "MB_ICONHAND".
    std::string name = button_set(style);
    if (const char* shown_icon = icon(style)) {
        name = (style & MB_TYPEMASK) == MB_OK ? std::string(shown_icon) : name + "|" + shown_icon;
    }
    if (const char* default_button = default_name(style)) {
        name += std::string("|") + default_button;
    }
    return name;
}

// Pairs the word a script writes after "answer" with the button id that the program gets back for
// it.
struct Answer {
    const char* word;
    int id;
};

// The answers a box's buttons allow.
std::vector<Answer> answers_for(UINT style) {
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{"ok", IDOK}, {"cancel", IDCANCEL}};
    case 3:
        return {{"yes", IDYES}, {"no", IDNO}, {"cancel", IDCANCEL}};
    case MB_YESNO:
        return {{"yes", IDYES}, {"no", IDNO}};
    default:
        return {};
    }
}

} // namespace

HostMetrics host_metrics() {
    return headless_metrics();
}

DialogBaseUnits host_dialog_base_units(const char* face, int16_t points) {
    return headless_dialog_base_units(face, points);
}

void host_changed(HWND hwnd, Change what) {
    if (what != Change::Text || current_session() == nullptr) {
        return;
    }
    const WindowKind kind = view_kind(hwnd);
    // Caption changes of top-level windows and dialogs are not printed; a dialog's caption appears
    // in its "open" line instead.
    if (kind == WindowKind::None || kind == WindowKind::TopLevel || kind == WindowKind::Dialog) {
        return;
    }
    session().print("text " + window_name(hwnd) + " " + quote_text(view_text(hwnd)));
}

void host_beep() {
    if (current_session() != nullptr) {
        session().print("beep");
    }
}

void host_dialog_opened(HWND dialog) {
    if (current_session() != nullptr) {
        session().print("open " + window_name(dialog) + " " + quote_text(view_text(dialog)));
    }
}

void host_dialog_ended(HWND dialog, int result) {
    if (current_session() != nullptr) {
        session().print("end " + window_name(dialog) + " " + std::to_string(result));
    }
}

void host_drawn(HWND window, const DrawOp& op) {
    // Drawing is printed only when the session asks for it, unlike the other events.
    if (current_session() == nullptr || !session().draw()) {
        return;
    }
    const std::string numbers = std::to_string(op.left) + " " + std::to_string(op.top) + " " +
                                std::to_string(op.right) + " " + std::to_string(op.bottom);
    // A rectangle adds its brush colour and then its pen colour; any other kind is printed as
    // "blt" with its coordinates alone.
    if (op.kind == DrawOp::Rect) {
        session().print("rect " + window_name(window) + " " + numbers + " " + colour(op.brush) +
                        " " + colour(op.pen));
    } else {
        session().print("blt " + window_name(window) + " " + numbers);
    }
}

void host_cursor(CursorShape shape) {
    if (current_session() != nullptr) {
        session().print(shape == CursorShape::Wait ? "cursor wait" : "cursor arrow");
    }
}

// An OK-only box is answered at once; any other takes the next line, which must answer it.
int host_message_box(HWND /*owner*/, const char* text, const char* caption, UINT style) {
    ScriptSession& s = session();
    const std::string shown = "box " + quote_text(text == nullptr ? "" : text) + " " +
                              (caption == nullptr ? std::string("-") : quote_text(caption)) + " " +
                              style_name(style);
    const std::vector<Answer> answers = answers_for(style);
    if (answers.empty()) {
        s.print(shown + " -> ok");
        return IDOK;
    }
    const std::string needs =
        "message box " + quote_text(text == nullptr ? "" : text) + " needs an answer";
    const std::optional<ScriptLine> line = s.next_action();
    // At the end of the script there is no line to blame, so the error carries the number from
    // last_line().
    if (!line) {
        throw ScriptError{s.last_line(), needs};
    }
    // The line has already been taken from the script, so an action found here is an error and is
    // not kept for the next wait.
    if (line->tokens[0].text != "answer") {
        throw ScriptError{line->number, needs + ", not \"" + line->tokens[0].text + "\""};
    }
    if (line->tokens.size() != 2) {
        throw ScriptError{line->number, "malformed: expected \"answer yes\" or \"answer no\""};
    }
    // Only this box's own buttons match: "answer cancel" suits MB_OKCANCEL but is an error for
    // MB_YESNO. The box is printed once its answer is known, so a wrong answer leaves no "box"
    // line.
    for (const Answer& answer : answers) {
        if (line->tokens[1].text == answer.word) {
            s.print(shown + " -> " + answer.word);
            return answer.id;
        }
    }
    throw ScriptError{line->number,
                      "the message box has no \"" + line->tokens[1].text + "\" button"};
}

void host_wait_for_input() {
    const std::optional<ScriptLine> line = session().next_action();
    // run_out() must not return, because the line below reads the optional, which is empty here.
    if (!line) {
        session().run_out();
    }
    // Each wait performs one action; the next script line is taken when the program waits again or
    // shows a box that needs an answer.
    perform_action(*line);
}
