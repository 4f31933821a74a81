// The whole program driven by a script, on scratch drives that hold a few small images. After
// any run every source is as it was, unless the run itself answered Yes to deleting or
// overwriting it or cracked Gold Finger codes into it; a program that returned by itself has
// closed every file.
#include <string>
#include <string_view>

#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/program_run.h"
#include "fuzz/support/program_sources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    restore_sources();
    const ScriptResult run =
        run_program_fresh(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string changed = unexplained_source_change(run);
    fuzz_check(changed.empty(), "source lost: " + changed + "\n" + run.transcript);
    if (run.program_ended) {
        fuzz_check(open_dos_files() == 0, "the program ended with files open");
    }
    fuzz_check(run.exit_code != 2 || !run.error.empty(), "a script error without its message");
    return 0;
}
