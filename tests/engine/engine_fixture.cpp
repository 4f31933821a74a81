// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/engine/engine_fixture.h"

#include "hosts/script/script_lexer.h"
#include "platform/seams.h"

void EngineTest::SetUp() {}

// What GlobalCompact reports when no test has said otherwise.
constexpr DWORD USUAL_LARGEST_FREE = 0xFFFF0;

// The faults belong to the platform and not to the fixture, so one left set would carry over into
// the next test.
void EngineTest::TearDown() {
    fault_alloc(0);
    fault_compact(USUAL_LARGEST_FREE);
    fault_disk(-1);
}

OperationRun EngineTest::run(Operation operation, const char* name, const std::string& script,
                             const std::function<void()>& before) {
    // Works on a copy, so the script and the fault hook last for one run, while changes a test
    // makes to setup_ itself persist.
    RunSetup setup = setup_;
    setup.script = script;
    setup.before = before;
    return run_operation(operation, name, dir_.path(), setup);
}

OperationRun EngineTest::run_body(const std::function<void(HWND)>& body) {
    return run_in_dialog(dir_.path(), setup_, body);
}

std::string box(const std::string& text, const char* caption, const char* style,
                const char* answer) {
    return "box " + quote_text(text) + " " + quote_text(caption) + " " + style + " -> " + answer;
}

std::vector<std::string> boxes(const std::string& transcript) {
    return lines_starting(transcript, "box ");
}

bool ends_with_clean_up(const std::string& transcript) {
    // The order matters: cursor restored, both status lines emptied, then the dialog ended with
    // result 0. Any output after the clean-up makes this false.
    return transcript.ends_with("cursor arrow\ntext 200.117 \"\"\ntext 200.119 \"\"\nend 200 0\n");
}

bool frame_never_started(const std::string& transcript) {
    // The prefix 200.11 covers both status lines, 117 and 119.
    return lines_starting(transcript, "cursor").empty() &&
           lines_starting(transcript, "rect").empty() &&
           lines_starting(transcript, "text 200.11").empty();
}
