// SPDX-License-Identifier: GPL-3.0-or-later
// The drives file on any text: every drive it leaves set stands for a directory, every line it
// skips is described with the file's name and line number.
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/fuzz_check.h"
#include "fuzz/support/scratch_drives.h"
#include "platform/drives.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path file = scratch_root() / "drives";
    scratch_write(file, text);
    drives_clear();
    std::vector<std::string> problems;
    fuzz_check(drives_load_file(file.string(), &problems), "a readable drives file refused");
    std::size_t lines = 0;
    for (const char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    fuzz_check(problems.size() <= lines + 1, "more problems than lines");
    for (const std::string& problem : problems) {
        fuzz_check(problem.rfind(file.string() + ":", 0) == 0 &&
                       std::isdigit(static_cast<unsigned char>(problem[file.string().size() + 1])),
                   "a problem that names no line: " + problem);
    }
    for (const char letter : drives_letters()) {
        fuzz_check(letter >= 'a' && letter <= 'z', "a drive that is no lower-case letter");
        std::error_code error;
        fuzz_check(std::filesystem::is_directory(drives_host_dir(letter), error),
                   std::string("drive ") + letter + " stands for no directory");
    }
    drives_set_defaults();
    return 0;
}
