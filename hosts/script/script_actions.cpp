// SPDX-License-Identifier: GPL-3.0-or-later
// The scripted user's actions. Each goes to the front window (the innermost open dialog, else
// the main window) and reaches the model through platform/input.h, as a real user's would.
// Anything the script asks that a user could not do is a script error.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <map>

#include "hosts/script/script_session.h"
#include "platform/input.h"
#include "platform/seams.h"
#include "platform/view.h"

namespace {

// Turns one tokenised script line into one user action. perform_action finds the handler by the
// line's first token; the handler checks its argument count, finds its window or control through
// the view_ functions, refuses what cannot be done, and then calls an input_ function. show prints
// to the current session instead, and fault arms platform faults. Refusals leave through fail,
// whose ScriptError unwinds out of the program to run_session, so a refused action has sent no
// input.
[[noreturn]] void fail(const ScriptLine& line, const std::string& why) {
    throw ScriptError{line.number, why};
}

// count leaves out the action word, so "resize 640 480" has three tokens for a count of 2. Call
// this before indexing line.tokens, which does no bounds check of its own.
void expect_arguments(const ScriptLine& line, std::size_t count, const char* usage) {
    if (line.tokens.size() != count + 1) {
        fail(line, std::string("malformed: expected \"") + usage + "\"");
    }
}

// A whole decimal number of the token within [low, high].
bool parse_number(const ScriptToken& token, int64_t low, int64_t high, int64_t* value) {
    const std::string& text = token.text;
    // from_chars accepts a leading minus but no plus sign or spaces. For "12x" it stops at the x,
    // so end falls short of the text's end and the token is refused; a number too large for
    // int64_t comes back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    // A quoted "5" is text, not a number. The range test stands last because *value means nothing
    // until the parse is known to have succeeded.
    return !token.quoted && error == std::errc() && end == text.data() + text.size() &&
           *value >= low && *value <= high;
}

// at indexes line.tokens directly, so 1 is the first argument and the caller must already have
// checked that it exists.
int64_t number_argument(const ScriptLine& line, std::size_t at, int64_t low, int64_t high,
                        const char* usage) {
    int64_t value = 0;
    if (!parse_number(line.tokens[at], low, high, &value)) {
        fail(line, std::string("malformed: expected \"") + usage + "\"");
    }
    return value;
}

HWND front_window(const ScriptLine& line) {
    const HWND front = view_front_window();
    if (front == 0) {
        fail(line, "no window is open");
    }
    return front;
}

// Control ID (the first argument) of the front window.
HWND control_argument(const ScriptLine& line, const char* usage) {
    // The window is looked up before the ID is parsed, so with nothing open the error is about the
    // window even if the ID is malformed too.
    const HWND front = front_window(line);
    // IDs are read as signed 16-bit values: -1 is accepted, while 65535 is malformed.
    const int id = static_cast<int>(number_argument(line, 1, -32768, 32767, usage));
    // The first child with the ID wins if several share it. The search covers what view_children
    // gives for the front window, so a control of a window behind a dialog is not found.
    for (HWND child : view_children(front)) {
        if (view_id(child) == id) {
            return child;
        }
    }
    fail(line, "no control " + std::to_string(id) + " in " + window_name(front));
}

bool is_list(HWND control) {
    const WindowKind kind = view_kind(control);
    return kind == WindowKind::ListBox || kind == WindowKind::ComboBox;
}

bool has_check_mark(HWND control) {
    if (view_kind(control) != WindowKind::Button) {
        return false;
    }
    // The button type is a number in the low style bits, not a set of flags, so it is masked and
    // compared whole. BS_AUTOCHECKBOX (3) contains the bit of BS_CHECKBOX (2), and a bit test
    // would confuse such types.
    const DWORD type = view_style(control) & BS_TYPEMASK;
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
           type == BS_AUTORADIOBUTTON;
}

void require_enabled(const ScriptLine& line, HWND control) {
    if (!view_enabled(control)) {
        fail(line, "control " + window_name(control) + " is disabled");
    }
}

void menu(const ScriptLine& line) {
    expect_arguments(line, 1, "menu ID");
    const int64_t id = number_argument(line, 1, 0, 65535, "menu ID");
    // Menus belong to the main window, so this action does not use front_window.
    const HWND main = view_main_window();
    if (main == 0) {
        fail(line, "there is no main window");
    }
    // A modal dialog normally disables its owner, so a menu choice behind one is refused here.
    if (!view_enabled(main)) {
        fail(line, "the main window is disabled");
    }
    bool found = false;
    // A window without a menu leaves found false and gets the same error as an unknown ID.
    if (const MenuTemplate* menu = view_menu(main)) {
        for (const MenuPopupTemplate& popup : menu->popups) {
            for (const MenuItemTemplate& item : popup.items) {
                // Entries without text cannot be chosen, even when their id matches.
                found = found || (item.text != nullptr && item.id == id);
            }
        }
    }
    if (!found) {
        fail(line, "no menu item " + std::to_string(id));
    }
    // The 0 to 65535 range checked above lets the ID fit a 16-bit UINT unchanged.
    input_menu(main, static_cast<UINT>(id));
}

void click(const ScriptLine& line) {
    expect_arguments(line, 1, "click ID");
    const HWND button = control_argument(line, "click ID");
    if (view_kind(button) != WindowKind::Button) {
        fail(line, "control " + window_name(button) + " is not a button");
    }
    require_enabled(line, button);
    input_click(button);
}

void select(const ScriptLine& line) {
    expect_arguments(line, 2, "select ID ENTRY");
    const HWND list = control_argument(line, "select ID ENTRY");
    if (!is_list(list)) {
        fail(line, "control " + window_name(list) + " is not a list");
    }
    require_enabled(line, list);
    const ScriptToken& entry = line.tokens[2];
    const std::vector<std::string> entries = view_entries(list);
    int index = -1;
    // -1 stands for no selection. Only the bare word means this; "none" in quotes is looked up as
    // an entry's text.
    if (!entry.quoted && entry.text == "none") {
        index = -1;
    } else if (!entry.quoted && entry.text[0] == '#') {
        // Indexes count from 0: with three entries, #2 is the last and #3 is refused.
        const std::string digits = entry.text.substr(1);
        int64_t n = 0;
        if (!parse_number(ScriptToken{digits, false}, 0, 32767, &n) ||
            n >= static_cast<int64_t>(entries.size())) {
            fail(line, "no entry " + entry.text + " in " + window_name(list));
        }
        index = static_cast<int>(n);
    } else {
        // The match is exact and case-sensitive, and the first of equal entries wins; a later
        // duplicate can be reached by its # index.
        std::size_t at = 0;
        while (at < entries.size() && entries[at] != entry.text) {
            ++at;
        }
        if (at == entries.size()) {
            fail(line, "no entry " + quote_text(entry.text) + " in " + window_name(list));
        }
        index = static_cast<int>(at);
    }
    input_select(list, index);
}

void double_click(const ScriptLine& line) {
    expect_arguments(line, 1, "dblclick ID");
    const HWND list = control_argument(line, "dblclick ID");
    if (!is_list(list)) {
        fail(line, "control " + window_name(list) + " is not a list");
    }
    require_enabled(line, list);
    // The double click carries no entry of its own and acts on the present selection, so a script
    // has to have something selected first.
    if (view_selection(list) < 0) {
        fail(line, "nothing is selected in " + window_name(list));
    }
    input_double_click(list);
}

void type(const ScriptLine& line) {
    expect_arguments(line, 2, "type ID TEXT");
    const HWND control = control_argument(line, "type ID TEXT");
    const WindowKind kind = view_kind(control);
    // A combo box passes here as well as in is_list, so it takes both select and type; a plain
    // list box takes no typing.
    if (kind != WindowKind::Edit && kind != WindowKind::ComboBox) {
        fail(line, "control " + window_name(control) + " takes no typing");
    }
    require_enabled(line, control);
    input_type(control, line.tokens[2].text.c_str());
}

// key enter, key escape, key tab, key backtab (Shift+Tab), or key alt+L: the mnemonic L (a
// letter or a digit).
void key(const ScriptLine& line) {
    expect_arguments(line, 1, "key enter|escape|tab|backtab|alt+L");
    const std::string& name = line.tokens[1].text;
    // rfind with position 0 tests for the prefix, and the size of 5 leaves exactly one character
    // after "alt+". The cast matters because isalnum is undefined for negative char values.
    const bool mnemonic = name.size() == 5 && name.rfind("alt+", 0) == 0 &&
                          std::isalnum(static_cast<unsigned char>(name[4])) != 0;
    static const std::map<std::string, Key> keys = {{"enter", Key::Enter},
                                                    {"escape", Key::Escape},
                                                    {"tab", Key::Tab},
                                                    {"backtab", Key::BackTab}};
    const auto named = keys.find(name);
    if (named == keys.end() && !mnemonic) {
        fail(line, "malformed: expected \"key enter\", \"key escape\", \"key tab\", "
                   "\"key backtab\" or \"key alt+L\"");
    }
    const HWND front = front_window(line);
    // Keys are for dialogs: with the main window in front, even a well-formed key is an error.
    if (view_kind(front) != WindowKind::Dialog) {
        fail(line, "no dialog is open");
    }
    if (mnemonic) {
        input_mnemonic(front, name[4]);
        return;
    }
    // named is valid here: a name missing from the map either failed above or was a mnemonic,
    // which has already returned.
    input_key(front, named->second);
}

void close(const ScriptLine& line) {
    expect_arguments(line, 0, "close");
    // The front window may be a dialog or the main window; whichever is innermost gets the close.
    input_close(front_window(line));
}

void resize(const ScriptLine& line) {
    expect_arguments(line, 2, "resize W H");
    // The upper bound is the largest int16_t, so the casts below lose nothing.
    const int64_t width = number_argument(line, 1, 0, 32767, "resize W H");
    const int64_t height = number_argument(line, 2, 0, 32767, "resize W H");
    const HWND main = view_main_window();
    if (main == 0) {
        fail(line, "there is no main window");
    }
    input_resize(main, static_cast<int16_t>(width), static_cast<int16_t>(height));
}

void show(const ScriptLine& line) {
    expect_arguments(line, 1, "show ID");
    const HWND control = control_argument(line, "show ID");
    // Needs a current session, so actions must run inside a SessionScope.
    ScriptSession& session = *current_session();
    if (is_list(control)) {
        // Nothing is changed, so a disabled control can be shown too. A list whose second entry is
        // selected prints as: list 100.5 sel=1 "A" "B", with the index counted from 0 as in
        // select.
        const int selection = view_selection(control);
        std::string shown = "list ";
        shown += window_name(control);
        shown += " sel=";
        shown += selection < 0 ? std::string("none") : std::to_string(selection);
        for (const std::string& entry : view_entries(control)) {
            shown += ' ';
            shown += quote_text(entry);
        }
        session.print(shown);
        return;
    }
    // Prints, for example: control 100.7 "Sound" checked. The last word appears just for the
    // button types has_check_mark accepts.
    std::string shown = "control " + window_name(control) + " " + quote_text(view_text(control));
    if (has_check_mark(control)) {
        shown += view_checked(control) ? " checked" : " unchecked";
    }
    session.print(shown);
}

void fault(const ScriptLine& line) {
    constexpr const char* usage = "fault alloc N|compact SIZE|disk BYTES|reads MOST|close N|"
                                  "open HOSTNAME eacces|eio TIMES";
    // Five tokens are the action and four arguments, as in "fault open a.txt eio 3". An open with
    // any other count falls through and ends as malformed.
    if (line.tokens.size() == 5 && line.tokens[1].text == "open") {
        const std::string& kind = line.tokens[3].text;
        if (kind != "eacces" && kind != "eio") {
            fail(line, std::string("malformed: expected \"") + usage + "\"");
        }
        fault_open_error(line.tokens[2].text.c_str(), kind == "eio" ? EIO : EACCES,
                         static_cast<int>(number_argument(line, 4, -1, 1000000, usage)));
        return;
    }
    expect_arguments(line, 2, usage);
    const std::string& what = line.tokens[1].text;
    if (what == "alloc") {
        fault_alloc(static_cast<int>(number_argument(line, 2, 0, 1000000, usage)));
    } else if (what == "compact") {
        // The upper bound is the largest DWORD, so the cast keeps the value.
        fault_compact(static_cast<DWORD>(number_argument(line, 2, 0, 0xFFFFFFFF, usage)));
    } else if (what == "disk") {
        fault_disk(number_argument(line, 2, -1, INT64_MAX, usage));
    } else if (what == "reads") {
        fault_short_reads(static_cast<uint64_t>(number_argument(line, 2, 0, INT64_MAX, usage)));
    } else if (what == "close") {
        fault_close_error(static_cast<int>(number_argument(line, 2, 0, 1000000, usage)));
    } else {
        fail(line, std::string("malformed: expected \"") + usage + "\"");
    }
}

// Being in the action table gives a misplaced answer its own message instead of "unknown action".
void stray_answer(const ScriptLine& line) {
    fail(line, "answer without a message box");
}

} // namespace

void perform_action(const ScriptLine& line) {
    static const std::map<std::string, void (*)(const ScriptLine&)> actions = {
        {"menu", menu}, {"click", click}, {"select", select},       {"dblclick", double_click},
        {"type", type}, {"key", key},     {"close", close},         {"resize", resize},
        {"show", show}, {"fault", fault}, {"answer", stray_answer},
    };
    // tokens must not be empty; next_action skips blank and comment lines, so its results meet
    // this.
    const ScriptToken& action = line.tokens[0];
    auto found = actions.find(action.text);
    // A quoted word is not an action, even if it spells one.
    if (action.quoted || found == actions.end()) {
        fail(line, "unknown action " + quote_text(action.text));
    }
    found->second(line);
}
