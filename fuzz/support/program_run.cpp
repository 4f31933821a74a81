#include "fuzz/support/program_run.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/support/scratch_drives.h"
#include "platform/dos/handles.h"
#include "platform/hosts/script/script_lexer.h"
#include "platform/seams.h"
#include "shell/globals.h"

namespace {

// Handles run from 5 (after the standard devices) through the table's last one.
constexpr int first_file_handle = 5;
constexpr int last_file_handle = 255;

// What GlobalCompact reports when no test asked otherwise: the heap's own default.
constexpr DWORD default_compact_report = 0xFFFF0;

void reset_platform_faults() {
    fault_disk(-1);
    fault_alloc(0);
    fault_compact(default_compact_report);
}

// A run that the script ends inside a modal loop leaves the operation's files open.
void close_left_open() {
    for (int handle = first_file_handle; handle <= last_file_handle; ++handle) {
        if (handle_get(handle) != nullptr) {
            handle_close(handle);
        }
    }
}

constexpr int64_t largest_client_area = 4096 * 4096;

} // namespace

bool asks_for_a_huge_window(std::string_view script) {
    std::size_t at = 0;
    while (at < script.size()) {
        const std::size_t end = std::min(script.find('\n', at), script.size());
        std::vector<ScriptToken> tokens;
        std::string why;
        if (lex_script_line(script.substr(at, end - at), &tokens, &why) && tokens.size() == 3 &&
            tokens[0].text == "resize") {
            const int64_t width = std::strtoll(tokens[1].text.c_str(), nullptr, 10);
            const int64_t height = std::strtoll(tokens[2].text.c_str(), nullptr, 10);
            // Beyond 32767 the script host refuses the line itself.
            if (width > 0 && height > 0 && width <= 32767 && height <= 32767 &&
                width * height > largest_client_area) {
                return true;
            }
        }
        at = end + 1;
    }
    return false;
}

int open_dos_files() {
    int open = 0;
    for (int handle = first_file_handle; handle <= last_file_handle; ++handle) {
        if (handle_get(handle) != nullptr) {
            ++open;
        }
    }
    return open;
}

ScriptResult run_program_fresh(std::string_view script) {
    g_target_path.clear();
    g_file_type_filter = 0;
    g_selected_file_name.clear();
    reset_platform_faults();
    close_left_open();
    ScriptResult result = script_run_program(script, scratch_options());
    reset_platform_faults();
    return result;
}
