// The whole program driven by a script, on scratch drives that hold a few small images. After
// any run every source is as it was, unless the run itself answered Yes to deleting or
// overwriting it or cracked Gold Finger codes into it; the DOS layer's directory tables, kept
// up to date in place, name every entry as a fresh scan does; a program that returned by itself
// has closed every file.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/dir_tables.h"
#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/program_run.h"
#include "fuzz/support/program_sources.h"
#include "fuzz/support/scratch_drives.h"
#include "platform/hosts/script/script_lexer.h"

namespace {

// The main window keeps a raster of its whole client area, so "resize 32767 32767" asks for
// 4 GiB and a quarter of a minute. That cost is known and left to the window model; the
// target leaves such scripts out so that it keeps finding other faults.
constexpr int64_t largest_client_area = 4096 * 4096;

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    if (asks_for_a_huge_window(script)) {
        return 0;
    }
    restore_sources();
    settle_dirs(scratch_root());
    const ScriptResult run = run_program_fresh(script);
    const std::string changed = unexplained_source_change(run);
    fuzz_check(changed.empty(), "source lost: " + changed + "\n" + run.transcript);
    const std::string table = table_differs_from_scan(scratch_root());
    fuzz_check(table.empty(), "a directory table differs from a fresh scan: " + table);
    if (run.program_ended) {
        fuzz_check(open_dos_files() == 0, "the program ended with files open");
    }
    fuzz_check(run.exit_code != 2 || !run.error.empty(), "a script error without its message");
    return 0;
}
